/*
 * TFrmProgress builds a fixed-size, always-on-top tool dialog with a label and a progress bar
 * running 0 to 100, centred on the primary screen. QtProgressPort hands out QtProgressDisplay
 * objects, each owning one such dialog and passing the store's calls on to it. SetLabel converts
 * code page 936 text to a QString, SetMaximum resets range and value, Show shows and paints at
 * once, and StepIt advances by one. Painting goes through repaint(), which paints synchronously,
 * so the window changes even while the caller's work keeps the event loop busy.
 */
#include "core/ui/frm_progress.h"

#include "core/text/cp936.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

QString fromCp936(std::string_view text) { return QString::fromStdString(cp936::toUtf8Lossy(text)); }

void centreOnScreen(QWidget& w)
{
    // With no primary screen the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), w.size());
        frame.moveCenter(screen->availableGeometry().center());
        w.move(frame.topLeft());
    }
}

} // namespace

TFrmProgress::TFrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("进度条"));
    setFixedSize(304, 67);
    lblInfo = new QLabel(QStringLiteral("正在存盘"), this);
    lblInfo->move(13, 16);
    lblInfo->resize(280, 16);
    Gauge = new QProgressBar(this);
    Gauge->setGeometry(14, 39, 278, 17);
    Gauge->setTextVisible(false);
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: blue; }"));
    centreOnScreen(*this);
}

void TFrmProgress::SetLabelText(const QString& text)
{
    lblInfo->setText(text);
    if (isVisible())
        lblInfo->repaint();
}

void TFrmProgress::StepIt()
{
    const int before = Gauge->value();
    // A full bar takes no further steps, so the value never passes the maximum.
    if (before >= Gauge->maximum())
        return;
    // A save or load steps once per object; repainting for every one of 100 000 items would cost more
    // than the work it shows, so repaint when the bar grows by a visible pixel.
    const int width = Gauge->width();
    // At least 1, so a range of 0 to 0 from SetMaximum(0) cannot divide by zero.
    const qint64 span = qMax(1, Gauge->maximum() - Gauge->minimum());
    // Maps a value to a pixel column: with width 278 and maximum 100000, pixel(v) is v*278/100000,
    // so a repaint comes about every 360 steps.
    const auto pixel = [&](int v) { return (qint64(v - Gauge->minimum()) * width) / span; };
    Gauge->setValue(before + 1);
    if (isVisible() && pixel(before + 1) != pixel(before))
        Gauge->repaint();
}

namespace {

class QtProgressDisplay final : public TProgressDisplay {
public:
    void SetLabel(std::string_view text) override { form_.SetLabelText(fromCp936(text)); }
    void SetMaximum(int maximum) override
    {
        // A negative maximum becomes 0; resetting the value lets a display be reused from empty.
        form_.Gauge->setRange(0, qMax(0, maximum));
        form_.Gauge->setValue(0);
    }
    void Show() override
    {
        form_.show();
        form_.repaint();
    }
    void StepIt() override { form_.StepIt(); }

private:
    // Owned by value, so the window goes away with the display.
    TFrmProgress form_;
};

} // namespace

std::unique_ptr<TProgressDisplay> QtProgressPort::CreateProgress() { return std::make_unique<QtProgressDisplay>(); }
