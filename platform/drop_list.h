#pragma once
// A list that drops down under an edit box while the user types in it. It shows every entry as given (no
// filtering, no completing) and never takes the keyboard focus or the keys, so the typing goes on in the
// edit; a click on an entry chooses it. It closes when the edit loses the focus, on Esc or Enter in the
// edit, and when its window moves or hides.

#include <QListWidget>

namespace platform {

class TDropList : public QListWidget {
    Q_OBJECT
public:
    // anchor: the widget the list drops under; edit: the edit box whose keys and focus it follows (the
    // anchor's keys and focus are followed too).
    TDropList(QWidget* anchor, QWidget* edit);
    ~TDropList() override;

    // Shows the entries under the anchor; an empty list closes it.
    void Drop(const QStringList& entries);

signals:
    void chosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* anchor_;
    QWidget* edit_;
};

} // namespace platform
