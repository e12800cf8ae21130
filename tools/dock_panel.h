#pragma once
// A panel under a title bar. Double-clicking the title bar floats the panel as a small tool window that never
// takes the keyboard focus, and docks it back where it came from.

#include <QWidget>

class QLabel;

class TDockPanel : public QWidget {
    Q_OBJECT
public:
    TDockPanel(QWidget* home, const QString& title, QWidget* content);

    bool IsFloating() const { return isWindow(); }
    void ToggleFloating();
    QLabel* TitleBar() const { return title_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* home_;
    QLabel* title_;
    int homeIndex_ = -1;  // place in the home's layout while floating
    int homeStretch_ = 0;
};
