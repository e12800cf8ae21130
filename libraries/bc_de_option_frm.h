#pragma once
// The supplementary editor's node-property dialog (caption "属性设置"): a node's name and the first and last
// quota number of its range.

#include "libraries/logic/dek_dialogs.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrmBcDeOption : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBcDeOption(QWidget* parent = nullptr);
    QLineEdit* EdtMc;
    QLineEdit* EdtBeginBh;
    QLineEdit* EdtEndBH;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

// Made for one use and freed: true on "确定" with the three fields copied back; params unchanged otherwise.
bool ShowBcDeOption(TDHNodeParams& params, QWidget* parent);
