#pragma once
// TfrmPageSet: the layout dialog "界面设置". It shows the settings in force, loads a named layout scheme, and
// saves the shown values under a name, which applies them to the program and the open project at once
// (layoutscheme::TSchemeStore). OK saves under the chosen scheme when "将当前配置保存到界面配置文件中" is
// ticked; "方案另存为(&A)" saves under a new name at once, whatever button closes the dialog afterwards.

#include "printing/settings/scheme_store.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class TAppAttob;
class TColorBox;

namespace ports {
class Prompts;
}

class TfrmPageSet : public QDialog {
    Q_OBJECT
public:
    // settingsFile is the settings file's path (UTF-8); att the open project's attributes (may be nil).
    TfrmPageSet(QWidget* owner, ports::Prompts& prompts, std::string settingsFile, TAppAttob* att,
                int pixelsPerInch);

    QComboBox* cboSolution;
    QDoubleSpinBox *spinNumCol, *spinTypeCol, *spinPartCol, *spinCalcCol, *spinUnitCol, *spinSLCol;
    TColorBox *eDefClr, *eErrorClr, *eRightClr, *eMemoBKClr, *eCalcBKClr, *eFoundClr, *eQdClr;
    QSpinBox *spinMax, *spinMin, *spinAutoSaveTime;
    QCheckBox* chbSave;
    QPushButton *btnSave, *btnOK, *btnCancel;

    void LoadSolutionList();
    // A scheme's values, or with no name the settings in force.
    void LoadSolution(const std::optional<std::string>& name);
    void SetDefaults();
    void SaveSolution(const std::string& name);

    void cboSolutionChange(int index);
    void btnSaveClick();

    // The values the controls show.
    layoutscheme::TSchemeValues Shown() const;

protected:
    // Closing with OK saves first (FormClose).
    void done(int result) override;

private:
    void Show(const layoutscheme::TSchemeValues& values);
    std::string chosenScheme() const;

    ports::Prompts& prompts_;
    std::string settingsFile_;
    layoutscheme::TSchemeStore store_;
    TAppAttob* att_;
    int ppi_;
};
