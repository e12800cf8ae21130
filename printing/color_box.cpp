/*
 * Fills a combo box from the settings' colour tables, each item holding a drawn swatch, a shown
 * name and the colour value as item data. The item data is the only link from an entry back to its
 * colour: indexOf and Selected read it, and addColour keeps the optional custom entry, which has
 * no data, as the last item by inserting before it. lastIndex_ remembers the last real colour
 * chosen so the custom entry can fall back to it.
 */
#include "printing/color_box.h"

#include "ground/display_settings.h"
#include "platform/qt_text.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <string_view>

namespace {

constexpr int kSwatch = 14;

QIcon Swatch(TColor colour)
{
    QPixmap pixmap(kSwatch, kSwatch);
    pixmap.fill(platform::toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The outline ends at kSwatch - 1 because a drawn rectangle covers one pixel past its width
    // and height, so it stays within the 0 to 13 edge pixels.
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return QIcon(pixmap);
}

struct ChineseName {
    const char* name;
    const char* shown;
};

// How the colours of the settings are named on screen.
constexpr ChineseName kShownNames[] = {
    {"clBlack", "黑色"},
    {"clMaroon", "栗色"},
    {"clGreen", "绿色"},
    {"clOlive", "橄榄色"},
    {"clNavy", "海军蓝"},
    {"clPurple", "紫色"},
    {"clTeal", "蓝绿色"},
    {"clGray", "灰色"},
    {"clSilver", "银色"},
    {"clRed", "红色"},
    {"clLime", "酸橙绿"},
    {"clYellow", "黄色"},
    {"clBlue", "蓝色"},
    {"clFuchsia", "紫红色"},
    {"clAqua", "水绿色"},
    {"clWhite", "白色"},
    {"clMoneyGreen", "美元绿"},
    {"clSkyBlue", "天蓝色"},
    {"clCream", "奶油色"},
    {"clMedGray", "中灰色"},
    {"clScrollBar", "滚动条"},
    {"clBackground", "桌面背景"},
    {"clActiveCaption", "活动标题栏"},
    {"clInactiveCaption", "非活动标题栏"},
    {"clMenu", "菜单背景"},
    {"clWindow", "窗口背景"},
    {"clWindowFrame", "窗口边框"},
    {"clMenuText", "菜单文字"},
    {"clWindowText", "窗口文字"},
    {"clCaptionText", "标题栏文字"},
    {"clActiveBorder", "活动边框"},
    {"clInactiveBorder", "非活动边框"},
    {"clAppWorkSpace", "应用程序工作区"},
    {"clHighlight", "选中背景"},
    {"clHighlightText", "选中文字"},
    {"clBtnFace", "按钮表面"},
    {"clBtnShadow", "按钮阴影"},
    {"clGrayText", "灰色文字"},
    {"clBtnText", "按钮文字"},
    {"clInactiveCaptionText", "非活动标题栏文字"},
    {"clBtnHighlight", "按钮高光"},
    {"cl3DDkShadow", "立体深阴影"},
    {"cl3DLight", "立体浅色"},
    {"clInfoText", "提示文字"},
    {"clInfoBk", "提示背景"},
    {"clHotLight", "热点"},
    {"clGradientActiveCaption", "活动标题栏渐变"},
    {"clGradientInactiveCaption", "非活动标题栏渐变"},
    {"clMenuHighlight", "菜单选中"},
    {"clMenuBar", "菜单栏"},
};

QString ShownName(const char* name)
{
    for (const ChineseName& n : kShownNames)
        if (std::string_view(n.name) == name)
            return QString::fromUtf8(n.shown);
    return QString::fromLatin1(name).mid(2); // "clXxx" shows as "Xxx"
}

} // namespace

TColorBox::TColorBox(QWidget* parent, bool noneAndCustom) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Standard colours come first and system colours after them, each in table order, and they are
    // appended while customIndex_ is still -1.
    for (const mainwin::NamedColour& named : mainwin::ColourNames())
        if (mainwin::ColorToString(named.value) == named.name) // aliases of a named colour once
            addColour(named.value, ShownName(named.name));
    for (const mainwin::NamedColour& named : mainwin::SystemColourNames())
        addColour(named.value, ShownName(named.name));
    // The none entry is added before customIndex_ is set, so it is appended, and the custom entry,
    // which has no item data, becomes the last item.
    if (noneAndCustom) {
        addColour(kNoColour, QString::fromUtf8("无"));
        addItem(QString::fromUtf8("自定义…"));
        customIndex_ = count() - 1;
        connect(this, &QComboBox::activated, this, &TColorBox::pickCustom);
    }
}

int TColorBox::addColour(TColor colour, const QString& name)
{
    // With the custom entry at 60, a new colour lands at 60 and the custom entry moves to 61, so
    // it stays last.
    const int at = customIndex_ >= 0 ? customIndex_ : count();
    insertItem(at, Swatch(colour), name, QVariant::fromValue(static_cast<uint>(colour)));
    if (customIndex_ >= 0)
        ++customIndex_;
    return at;
}

int TColorBox::indexOf(TColor colour) const
{
    // The custom entry is skipped because its empty data reads as 0 and would match a colour of
    // value 0; the first match wins when values repeat.
    for (int i = 0; i < count(); ++i)
        if (i != customIndex_ && itemData(i).toUInt() == colour)
            return i;
    return -1;
}

TColor TColorBox::Selected() const
{
    // While the custom entry is current, as while its dialog is open, the last real choice stands
    // in; with no current item 0 is returned.
    const int i = currentIndex() == customIndex_ ? lastIndex_ : currentIndex();
    return i >= 0 ? static_cast<TColor>(itemData(i).toUInt()) : 0;
}

void TColorBox::Select(TColor colour)
{
    int i = indexOf(colour);
    // A colour not listed gets an entry of its own and stays in the box for later lookups.
    if (i < 0)
        i = addColour(colour, QString::fromStdString(mainwin::ColorToString(colour)));
    setCurrentIndex(i);
    lastIndex_ = i;
}

void TColorBox::pickCustom(int index)
{
    // activated is emitted only for user choices, so Select never lands here; any other entry just
    // becomes the fallback.
    if (index != customIndex_) {
        lastIndex_ = index;
        return;
    }
    const QColor chosen = QColorDialog::getColor(platform::toQColor(Selected()), this);
    if (!chosen.isValid()) {
        // Cancelling restores the previous choice rather than leaving the custom entry shown.
        setCurrentIndex(lastIndex_);
        return;
    }
    // Red fills the low byte, green the next and blue the one above: red 255, green 128, blue 0
    // gives 0x0080FF.
    Select(static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16)));
}
