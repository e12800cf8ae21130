#include "printing/color_box.h"

#include "platform/qt_text.h"
#include "workspace/ground/display_settings.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSwatch = 14;

QIcon Swatch(TColor colour)
{
    QPixmap pixmap(kSwatch, kSwatch);
    pixmap.fill(platform::toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return QIcon(pixmap);
}

// "clMoneyGreen" shows as "MoneyGreen".
QString ShownName(const char* name) { return QString::fromLatin1(name).mid(2); }

} // namespace

TColorBox::TColorBox(QWidget* parent, bool customEntry) : QComboBox(parent)
{
    for (const mainwin::NamedColour& named : mainwin::ColourNames())
        if (mainwin::ColorToString(named.value) == named.name) // aliases of a named colour once
            addColour(named.value, ShownName(named.name));
    if (customEntry) {
        addItem(QString::fromUtf8("自定义…"));
        customIndex_ = count() - 1;
        connect(this, &QComboBox::activated, this, &TColorBox::pickCustom);
    }
}

int TColorBox::addColour(TColor colour, const QString& name)
{
    const int at = customIndex_ >= 0 ? customIndex_ : count();
    insertItem(at, Swatch(colour), name, QVariant::fromValue(static_cast<uint>(colour)));
    if (customIndex_ >= 0)
        ++customIndex_;
    return at;
}

int TColorBox::indexOf(TColor colour) const
{
    for (int i = 0; i < count(); ++i)
        if (i != customIndex_ && itemData(i).toUInt() == colour)
            return i;
    return -1;
}

TColor TColorBox::Selected() const
{
    const int i = currentIndex() == customIndex_ ? lastIndex_ : currentIndex();
    return i >= 0 ? static_cast<TColor>(itemData(i).toUInt()) : 0;
}

void TColorBox::Select(TColor colour)
{
    int i = indexOf(colour);
    if (i < 0)
        i = addColour(colour, QString::fromStdString(mainwin::ColorToString(colour)));
    setCurrentIndex(i);
    lastIndex_ = i;
}

void TColorBox::pickCustom(int index)
{
    if (index != customIndex_) {
        lastIndex_ = index;
        return;
    }
    const QColor chosen = QColorDialog::getColor(platform::toQColor(Selected()), this);
    if (!chosen.isValid()) {
        setCurrentIndex(lastIndex_);
        return;
    }
    Select(static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16)));
}
