#pragma once
// TSetJsfsFrm: the calculation-method dialog "计算方式设定". It sets the program-wide calculation mode and,
// when "我要更改计算符号" is ticked, the open project's comment and bracket pairs (calcmethod).

#include "printing/settings/calc_method.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TAppAttob;

namespace ports {
class Prompts;
}

class TSetJsfsFrm : public QDialog {
    Q_OBJECT
public:
    // settingsFile is the settings file's path (UTF-8); att the project's attributes (may be nil).
    TSetJsfsFrm(QWidget* owner, ports::Prompts& prompts, std::string settingsFile, TAppAttob* att);

    QGroupBox* Jsfs;
    QRadioButton *rbKlxm, *rbZtde; // "开列项目", "直套定额"
    QCheckBox* cbNeeSetJsFH;
    QGroupBox* pnlJsFH;
    QComboBox *cbKua1, *cbKua2, *cbMem;
    QLabel* Label3;
    QCheckBox* ChkShow;
    QPushButton *btnOK, *btnCancel;

    void cbNeeSetJsFHClick(bool checked);
    void cbChange();
    void btnOKClick();

    // True after OK with changed delimiters.
    bool DelimitersChanged() const { return result_; }

private:
    ports::Prompts& prompts_;
    TIniFile settings_;
    TAppAttob* att_;
    bool changed_ = false;
    bool result_ = false;
};

// Shows the dialog modally for the project's attributes (nil: the mode only). True only when it closed with
// OK and the delimiters were changed.
bool SetJsfs(QWidget* owner, ports::Prompts& prompts, TAppAttob* att);
