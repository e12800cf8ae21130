/*
 * Builds the symbol panel as one row of flat tool buttons for each row of screen_keys::SymbolRows,
 * each row ending in a stretch. A click hands the button's caption, converted from UTF-8 to code
 * page 936, to the insert callback given at construction. Button lets callers look a button up by
 * its caption.
 */
#include "tools/symbol_panel_frm.h"

#include "tools/logic/screen_keys.h"

#include "core/text/cp936.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TSymbolPanel::TSymbolPanel(QWidget* parent, InsertText insert) : QWidget(parent), insert_(std::move(insert))
{
    setObjectName("SymbolPanel");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(1);
    for (std::span<const screen_keys::SymbolButton> row : screen_keys::SymbolRows()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(1);
        for (const screen_keys::SymbolButton& s : row) {
            auto* b = new QToolButton(this);
            b->setText(QString::fromUtf8(s.caption));
            b->setAutoRaise(true);
            b->setFocusPolicy(Qt::NoFocus);
            if (s.hint)
                b->setToolTip(QString::fromUtf8(s.hint));
            // Only the button is captured, so the caption is read from the button when it is
            // clicked, not from the table.
            connect(b, &QToolButton::clicked, this, [this, b] { sbStringClick(b); });
            line->addWidget(b);
        }
        line->addStretch();
        rows->addLayout(line);
    }
    rows->addStretch();
}

// Compares the text of every child tool button in findChildren order; with duplicate captions the
// first one found is returned.
QToolButton* TSymbolPanel::Button(const char* caption) const
{
    for (QToolButton* b : findChildren<QToolButton*>())
        if (b->text() == QString::fromUtf8(caption))
            return b;
    return nullptr;
}

void TSymbolPanel::sbStringClick(QToolButton* button)
{
    const QString caption = button->text();
    // An empty caption or a missing callback ends the click with nothing inserted.
    if (caption.isEmpty() || !insert_)
        return;
    // When the conversion gives no value, nothing is inserted.
    if (const auto text = cp936::fromUtf8(caption.toStdString()))
        insert_(*text);
}
