#pragma once
// TGcTzFrm: the project ledger dialog ("工程台帐"): a command bar on the left, the ledger grid on the right.
// Every command runs in the controller; the form refills the grid afterwards.

#include "workspace/ledger/gc_tz.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QTableWidget;

namespace ledger {

class TGcTzFrm : public QDialog {
    Q_OBJECT
public:
    TGcTzFrm(QWidget* parent, ports::Prompts& prompts);
    ~TGcTzFrm() override;

    TGcTzController& controller() { return controller_; }
    // The grid's current row after the dialog closed (1 = first entry).
    int currentRow() const { return controller_.currentRow(); }

    QListWidget* fcOutlookBar1OutlookList1;
    QTableWidget* sgFileList;

    void FillGrid();
    void runItem(int index);

    void fcOutlookBar1OutlookList1Items0Click(); // 打开工程
    void fcOutlookBar1OutlookList1Items1Click(); // 新建工程
    void fcOutlookBar1OutlookList1Items2Click(); // 删除工程
    void fcOutlookBar1OutlookList1Items3Click(); // 工程导出
    void fcOutlookBar1OutlookList1Items4Click(); // 导入工程
    void fcOutlookBar1OutlookList1Items5Click(); // 更改名称
    void fcOutlookBar1OutlookList1Items6Click(); // 退出台帐
    void fcOutlookBar1OutlookList1Items7Click(); // 导入备份
    void fcOutlookBar1OutlookList1Items8Click(); // 导入02工程

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void syncRow();

    ports::Prompts& prompts_;
    TGcTzController controller_;
    bool filling_ = false;
};

} // namespace ledger
