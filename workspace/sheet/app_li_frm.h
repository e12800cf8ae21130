#pragma once
// The calculation sheet: the one window in which the open project's parts and items are edited. At most
// one exists, held in AppLiFrm; the main window creates it on CurAppList and CurGcOb and reaches it only
// through the operations below and the program-wide globals.

#include <QWidget>

#include <string>

class TZqParser;

class TAppLiFrm : public QWidget {
    Q_OBJECT
public:
    // Creates the sheet on CurAppList (with its evaluator CalcParser) and sets SaveOnExit; AppLiFrm is set
    // by the caller.
    explicit TAppLiFrm(QWidget* owner);
    ~TAppLiFrm() override;

    // Fills the parts tree from CurAppList: node 0 is the project, nodes 1.. its parts.
    void DispTv();
    int TreeNodeCount() const;
    void SelectTreeNode(int absoluteIndex);
    // Clears the item grid's rows below the header row.
    void ClearGridRows();
    // Hides the three in-place editors.
    void HideEditors();
    // The sheet's close: saves the project (with a "bak" backup) when SaveOnExit is set, frees what the
    // sheet owns, sets CurGcOb and AppLiFrm to nil and deletes the window later.
    void CloseSheet();

    void SetAutoSaveTime();
    void SetGrid(bool firstLayout);
    void SetGridFontSize(const std::string& sizeText);
    // Header of the name column after a change of the calculation mode.
    void SetNameHeaders();
    void SetProjectNodeText(const std::string& text); // code page 936
    void sbRefushClick();
    void EvaluateAllItems();
    void RecalculateAll();
    void RunExpressionWizard();
    void pmiGetTotalClick();
    // Reloads the project's quota-library list and the current library.
    void ReloadLibraries();
    void LoadSupplementaryLibrary();
};

extern TAppLiFrm* AppLiFrm;
extern TZqParser* CalcParser;
