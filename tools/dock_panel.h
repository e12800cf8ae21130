#pragma once
// A panel under a title bar. Double-clicking the title bar floats the panel as a small tool window that never
// takes the keyboard focus, and docks it back where it came from. Docked, a click on the panel leaves the
// keyboard focus where it is: the panel's buttons act on the control that has it.

#include <QWidget>

class QLabel;

class TDockPanel : public QWidget {
    Q_OBJECT
public:
    TDockPanel(QWidget* home, const QString& title, QWidget* content);
    ~TDockPanel() override;

    bool IsFloating() const { return isWindow(); }
    void ToggleFloating();
    QLabel* TitleBar() const { return title_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // While the mouse is over the docked panel it stands in for the control with the focus.
    void StandInFor(QWidget* focused);

    QWidget* home_;
    QLabel* title_;
    int homeIndex_ = -1;  // place in the home's layout while floating
    int homeStretch_ = 0;
    QMetaObject::Connection focusFollow_;
};
