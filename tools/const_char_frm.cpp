/*
 * A small tool window, a palette of common characters, that inserts a chosen entry through a
 * callback. On first show it reads the sections of a character file into tabs and lays out one
 * button for each entry of the current tab. Hovering over a button shows its entry in the preview
 * label, and a click or Insert passes that entry to the callback. While the palette is shown, an
 * application-wide filter lets Escape close it if the last click landed in it or the cursor is
 * over it. Closing drops the filter and the store, and the window deletes itself.
 */
#include "tools/const_char_frm.h"

#include "tools/logic/palette_layout.h"

#include "core/text/cp936.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using cp936::gbk;

namespace {

constexpr int kMinimumWidth = 470;
constexpr int kStartHeight = 260;
constexpr int kShowCharWidth = 231;
constexpr int kShowCharHeight = 35;
const char* const kPanelColour = "#FFEEE6"; // red FF, green EE, blue E6

// Hands the application's events to the palette's filter.
class ApplicationFilter : public QObject {
public:
    explicit ApplicationFilter(std::function<bool(QObject*, QEvent*)> filter) : filter_(std::move(filter)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

// A static QPointer that becomes null once the palette is deleted, so it never points to a freed
// window.
QPointer<TConstCharFrm>& OpenPalette()
{
    static QPointer<TConstCharFrm> palette;
    return palette;
}

} // namespace

// With the tool, stay-on-top and no-focus flags, plus NoFocus and ShowWithoutActivating below,
// keyboard focus stays in the owner's window while the palette is used.
TConstCharFrm::TConstCharFrm(QWidget* owner, InsertText insert)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      insert_(std::move(insert))
{
    setObjectName("ConstCharFrm");
    setWindowTitle(platform::fromGbk(gbk("常用字符")));
    // Closing deletes the window, which clears the QPointer returned by OpenPalette.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(kMinimumWidth);
    resize(kMinimumWidth, kStartHeight);
    // openFile is a replaceable member; by default it opens the character file with the system's
    // handler.
    openFile = [](const std::string& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(platform::fromPath(path))); };

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(0);
    tbcTitles = new QTabBar(this);
    tbcTitles->setObjectName("tbcTitles");
    tbcTitles->setFocusPolicy(Qt::NoFocus);
    tbcTitles->setExpanding(false);
    tbcTitles->setUsesScrollButtons(true);
    v->addWidget(tbcTitles);
    pnlChars = new QFrame(this);
    pnlChars->setObjectName("pnlChars");
    pnlChars->setFrameShape(QFrame::Panel);
    pnlChars->setFrameShadow(QFrame::Sunken);
    pnlChars->setAutoFillBackground(true);
    QPalette colours = pnlChars->palette();
    colours.setColor(QPalette::Window, QColor(kPanelColour));
    pnlChars->setPalette(colours);
    // The panel's filter rebuilds the buttons whenever the panel is resized, so they wrap to the
    // new width.
    pnlChars->installEventFilter(this);
    v->addWidget(pnlChars, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 4, 0, 0);
    shown_ = PaletteStartText();
    lbShowChar = new QLabel(platform::fromGbk(shown_), this);
    lbShowChar->setObjectName("lbShowChar");
    lbShowChar->setFixedSize(kShowCharWidth, kShowCharHeight);
    lbShowChar->setAlignment(Qt::AlignCenter);
    lbShowChar->setFrameShape(QFrame::Box);
    lbShowChar->setAutoFillBackground(true);
    QPalette white = lbShowChar->palette();
    white.setColor(QPalette::Window, Qt::white);
    lbShowChar->setPalette(white);
    bottom->addWidget(lbShowChar);
    btnInsert = new QPushButton(platform::fromGbk(gbk("插入(&I)")), this);
    btnInsert->setObjectName("btnInsert");
    btnCancel = new QPushButton(platform::fromGbk(gbk("取消(&C)")), this);
    btnCancel->setObjectName("btnCancel");
    for (QPushButton* b : {btnInsert, btnCancel}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        bottom->addWidget(b);
    }
    lbl1 = new QLabel(QStringLiteral("<u>%1</u>").arg(platform::fromGbk(gbk("编辑"))), this);
    lbl1->setObjectName("lbl1");
    lbl1->setCursor(Qt::PointingHandCursor);
    // lbl1 is filtered so that a mouse release on it opens the character file.
    lbl1->installEventFilter(this);
    bottom->addStretch();
    bottom->addWidget(lbl1);
    v->addLayout(bottom);

    // Adding the first tab fires currentChanged; filling_ holds back the build until every tab
    // exists.
    connect(tbcTitles, &QTabBar::currentChanged, this, [this] {
        if (!filling_)
            BuildButtons();
    });
    connect(btnInsert, &QPushButton::clicked, this, [this] { Send(shown_); });
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TConstCharFrm::~TConstCharFrm()
{
    // Removes the filter if the window is destroyed without passing through closeEvent.
    if (escapeFilter_)
        qApp->removeEventFilter(escapeFilter_.get());
}

void TConstCharFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Installed once per open: closeEvent resets escapeFilter_, so a palette shown again installs
    // a new one.
    if (!escapeFilter_) {
        escapeFilter_ = std::make_unique<ApplicationFilter>(
            [this](QObject* watched, QEvent* e) { return FilterApplicationEvent(watched, e); });
        qApp->installEventFilter(escapeFilter_.get());
    }
    // The store is read only once per open; showing the palette again without closing it keeps its
    // tabs.
    if (store_)
        return;
    store_ = std::make_unique<TConstChar>(kConstCharFile);
    filling_ = true;
    for (const std::string& section : store_->GetSections())
        tbcTitles->addTab(platform::fromGbk(section));
    filling_ = false;
    // Activating the layout gives pnlChars its real width before LayoutPalette wraps the buttons
    // to it.
    layout()->activate();
    BuildButtons();
}

void TConstCharFrm::closeEvent(QCloseEvent* event)
{
    if (escapeFilter_)
        qApp->removeEventFilter(escapeFilter_.get());
    escapeFilter_.reset();
    store_.reset();
    QWidget::closeEvent(event);
}

void TConstCharFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool TConstCharFrm::OwnsEscape() const
{
    // The palette owns Escape if the last mouse press was in one of its widgets or the cursor is
    // inside it now.
    return pointedLast_ || rect().contains(mapFromGlobal(QCursor::pos()));
}

bool TConstCharFrm::FilterApplicationEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Each mouse press records whether it landed in this window; any key press other than a
        // handled Escape clears the record.
        if (widget && widget->isWidgetType())
            pointedLast_ = widget->window() == this;
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Escape closes the palette; returning true consumes it, so the window under
        // it never sees that key.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && OwnsEscape()) {
            close();
            return true;
        }
        pointedLast_ = false;
        break;
    }
    default:
        break;
    }
    return false;
}

bool TConstCharFrm::eventFilter(QObject* watched, QEvent* event)
{
    // store_ is null before the first show and after close, so a resize then builds nothing and a
    // click opens no file.
    if (watched == pnlChars && event->type() == QEvent::Resize && store_)
        BuildButtons();
    else if (watched == lbl1 && event->type() == QEvent::MouseButtonRelease && store_)
        openFile(store_->FileName());
    else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            // The button keeps the full GBK entry as a property, and the preview shows that entry
            // rather than the possibly shorter PaletteCaption.
            shown_ = button->property("entry").toByteArray().toStdString();
            lbShowChar->setText(platform::fromGbk(shown_));
        }
    }
    // The event is always passed on; this filter only watches.
    return QWidget::eventFilter(watched, event);
}

void TConstCharFrm::BuildButtons()
{
    // Buttons of the previous tab or width are deleted before the new set is laid out, so nothing
    // is shown twice.
    for (QToolButton* b : buttons_)
        delete b;
    buttons_.clear();
    const int tab = tbcTitles->currentIndex();
    if (!store_ || tab < 0)
        return;
    const std::vector<std::string> entries = store_->GetChars(platform::toGbk(tbcTitles->tabText(tab)));
    const QFontMetrics metrics(font());
    // LayoutPalette receives the panel width and a measure of each entry's text width, and returns
    // placements that index into entries.
    const auto placed = LayoutPalette(entries, pnlChars->width(),
                                      [&metrics](const std::string& entry) {
                                          return metrics.horizontalAdvance(platform::fromGbk(entry));
                                      });
    for (const PaletteButton& p : placed) {
        const std::string& entry = entries[p.entry];
        auto* b = new QToolButton(pnlChars);
        b->setText(platform::fromGbk(PaletteCaption(entry)));
        b->setProperty("entry", QByteArray::fromStdString(entry));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(p.x, p.y, p.width, p.height);
        b->installEventFilter(this);
        // entry is captured by copy, because entries is a local vector that is gone when the
        // button is clicked.
        connect(b, &QToolButton::clicked, this, [this, entry] { Send(entry); });
        b->show();
        buttons_.push_back(b);
    }
}

void TConstCharFrm::Send(const std::string& text)
{
    // Nothing is sent without a callback or for an empty entry.
    if (insert_ && !text.empty())
        insert_(text);
}

TConstCharFrm* ConstCharFrm()
{
    // A closed palette is gone for good even before its deletion has run.
    TConstCharFrm* palette = OpenPalette().data();
    return palette && palette->isVisible() ? palette : nullptr;
}

void ToggleConstChar(QWidget* owner, TConstCharFrm::InsertText insert)
{
    // A second toggle closes the open palette instead of opening another one.
    if (TConstCharFrm* open = ConstCharFrm()) {
        open->close();
        return;
    }
    auto* palette = new TConstCharFrm(owner, std::move(insert));
    // The new palette is recorded so that later toggles find it, until it is closed.
    OpenPalette() = palette;
    palette->show();
}
