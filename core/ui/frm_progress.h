#pragma once
// TFrmProgress: the store's progress window ("进度条"), and the progress port that shows it. Install the
// port at program start: InstallProgressPort(&port) with a QtProgressPort that outlives every save/load.

#include "core/ports/progress_port.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TFrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProgress(QWidget* parent = nullptr);

    QLabel* lblInfo;      // "正在存盘" until the store sets it
    QProgressBar* Gauge;  // 0 to the maximum the store sets, blue bar

    void SetLabelText(const QString& text); // repainted at once while shown
    void StepIt();                          // repaints only when the bar would look different
};

class QtProgressPort final : public TProgressPort {
public:
    std::unique_ptr<TProgressDisplay> CreateProgress() override;
};
