#pragma once
// The supplementary-quota dialog (caption "补充定额输入"): number, name, unit, stone type and chapter of a
// quota the user files in the supplementary library. A thin form over add_bc_de.h.

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class TGGOb;
class TSectionList;

namespace ports {
class Prompts;
}

class TfrmAddBcDek : public QDialog {
    Q_OBJECT
public:
    TfrmAddBcDek(const std::string& deBh, const std::string& deMc, TSectionList* list, TGGOb* item,
                 ports::Prompts& prompts, QWidget* parent = nullptr);

    QLineEdit* edtDeBH;
    QLineEdit* edtDeMc;
    QComboBox* cbDW;
    QComboBox* cbSX;
    QComboBox* cbSecName;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

private:
    void FormShow(const std::string& deBh, const std::string& deMc);
    void BitBtn1Click();

    TSectionList* list_;
    TGGOb* item_;
    ports::Prompts& prompts_;
};

// Shows "补充定额输入" modally; true when closed with "确定" (also when the overwrite question got Cancel).
// Strings are code page 936. The library is changed in memory only; its owner saves it.
bool AddBcDe(const std::string& deBh, const std::string& deMc, TSectionList* list, TGGOb* item,
             ports::Prompts& prompts, QWidget* parent = nullptr);
