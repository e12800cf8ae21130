#pragma once
// The quota-library maintenance window (caption "定额库维护"): a thin form over TDekWh with the group list,
// the libraries of the chosen group and a column of command buttons. DekWh opens it modally.

#include "libraries/logic/dek_wh.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ports {
class Prompts;
}

class TfrmDekWh : public QDialog {
    Q_OBJECT
public:
    TfrmDekWh(ports::Prompts& prompts, QWidget* parent = nullptr);

    TDekWh& logic() { return logic_; }

    QComboBox* cbbDek;
    QListWidget* lstDek;
    QLabel* lblNoGroup; // why add, import and delete are off, while there is no group file
    QPushButton *btnAddDek, *btnDeleteDek, *btnEditDek, *btnCheckInDek, *btnExportDek, *btnOpenDekFile, *btnClose;

private:
    // Shows the logic's state after each command.
    void applyState();
    void run(void (TDekWh::*command)());

    TDekWh logic_;
    bool applying_ = false;
};

// Shows the maintenance window modally and returns when it has closed.
void DekWh(ports::Prompts& prompts, QWidget* parent = nullptr);
