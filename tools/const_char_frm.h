#pragma once
// The palette "常用字符": a small stay-on-top tool window of buttons, one per entry of "ConstChar.ini", a tab per
// section. A button hands its text to the window that opened the palette (which types it into its editor);
// the palette never takes the keyboard focus, so the editor keeps it. Only one palette exists at a time.
//
// Esc closes the palette although its keys never reach it: while it is shown, an application-wide filter
// takes an Esc pressed right after the user worked in the palette (the last mouse press was on it, no key was
// typed since) or with the mouse over it. Any other Esc goes on to the focused control as before.

#include "tools/logic/const_char.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QToolButton;

class TConstCharFrm : public QWidget {
    Q_OBJECT
public:
    // Receives the text of a button, code page 936.
    using InsertText = std::function<void(const std::string&)>;

    TConstCharFrm(QWidget* owner, InsertText insert);
    ~TConstCharFrm() override;

    QTabBar* tbcTitles;
    QFrame* pnlChars;
    QLabel* lbShowChar;
    QPushButton* btnInsert;
    QPushButton* btnCancel;
    QLabel* lbl1;

    // Opens the character file for editing; by default through the desktop's handler of text files.
    std::function<void(const std::string& path)> openFile;

    // The character buttons of the shown tab, in layout order.
    const std::vector<QToolButton*>& CharButtons() const { return buttons_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildButtons();
    void Send(const std::string& text);
    // The application-wide filter of the Esc rule above.
    bool FilterApplicationEvent(QObject* watched, QEvent* event);
    bool OwnsEscape() const;

    InsertText insert_;
    std::unique_ptr<TConstChar> store_; // from showing to closing
    std::vector<QToolButton*> buttons_;
    std::string shown_; // the text of lbShowChar, code page 936
    bool filling_ = false;
    std::unique_ptr<QObject> escapeFilter_; // installed on the application while shown
    bool pointedLast_ = false;             // the last mouse press was on the palette, no key since
};

// The palette when one is open, else null.
TConstCharFrm* ConstCharFrm();
// Opens the palette above owner, or closes it when one is open.
void ToggleConstChar(QWidget* owner, TConstCharFrm::InsertText insert);
