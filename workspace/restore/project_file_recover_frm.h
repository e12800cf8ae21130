#pragma once
// TfrmProjectFileRecover: the restore dialog ("工程文件恢复"). It shows the controller's rows and forwards
// every command to it; ExecuteProjectFileRecover runs one dialog.

#include "workspace/restore/project_file_recover.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace restore {

// Draws a path, shortened in the middle when it does not fit.
class TPathBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPath(const QString& path);
    const QString& path() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
};

class TfrmProjectFileRecover : public QDialog {
    Q_OBJECT
public:
    TfrmProjectFileRecover(QWidget* parent, ports::Prompts& prompts, std::unique_ptr<TProjectFileRecover> recover);
    ~TfrmProjectFileRecover() override;

    TProjectFileRecover& controller() { return *recover_; }

    QLabel* lblHint;
    QLabel* lblPath;
    TPathBox* pbPath;
    QComboBox* cbbFilter;
    QTreeWidget* lvPrjectList;
    QPushButton* btnRecoverTo;
    QPushButton* btnSelectFileToRecover;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QAction* actDoRecover;
    QAction* actRecoverTo;
    QTimer* tmrLocalTo;

    void FillList();
    void LocateProject();
    int selectedRow() const;

    void actDoRecoverExecute();
    void actRecoverToExecute();
    void btnSelectFileToRecoverClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cbbFilterChange(const QString& text);
    void showRows();
    void markSelection();
    void finish(RecoverOutcome outcome);

    ports::Prompts& prompts_;
    std::unique_ptr<TProjectFileRecover> recover_;
    bool firstShow_ = true;
};

// Runs the dialog modally: True when a copy was restored and the dialog closed with OK. restored (may be
// null) receives the path of each restored file.
bool ExecuteProjectFileRecover(QWidget* parent, ports::Prompts& prompts, const std::string& folder,
                               const std::string& ext, const std::string& bakExt, std::vector<std::string>* restored,
                               bool useFilter, const std::string& projectName);

} // namespace restore
