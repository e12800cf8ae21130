#pragma once
// The symbol panel: flat buttons in rows whose captions are typed as text into the sheet's active editor.
// The buttons never take the focus, so the editor keeps it.

#include <QWidget>

#include <functional>
#include <string>

class QToolButton;

class TSymbolPanel : public QWidget {
    Q_OBJECT
public:
    // Receives a button's caption, code page 936.
    using InsertText = std::function<void(const std::string&)>;

    TSymbolPanel(QWidget* parent, InsertText insert);

    // The button with this caption (UTF-8), or null.
    QToolButton* Button(const char* caption) const;

private:
    void sbStringClick(QToolButton* button);

    InsertText insert_;
};
