#pragma once
// TMainFrm: the main window. It holds the menus, the tool bar and the status bar, hosts the calculation
// sheet, and forwards every project-level command to the main controller.

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QToolBar;

namespace ports {
class Prompts;
}

namespace mainwin {
class TMainController;
class QtSheetPort;
} // namespace mainwin

namespace ground {
class Session;
}

class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    // The session holds what the window's commands open; it outlives the window and its sheet.
    TMainFrm(ports::Prompts& prompts, ground::Session& session, QWidget* parent = nullptr);
    ~TMainFrm() override;

    mainwin::TMainController& controller() { return *controller_; }
    // The ledger at the first activation; off for tools that only look at the window.
    void setShowLedgerOnActivate(bool on) { ledgerOnActivate_ = on; }

    QToolBar* ToolBar1;
    QMdiArea* MdiArea;
    QProgressBar* ProgressBar1;
    QLabel* StatusPanels[4];
    QComboBox* cbbGoldFontSize;

    QAction *Newtbt, *Savetbt, *Opentbt, *Optbt, *Printbt, *tbtExit, *btnJsFsSet, *btnPageSet, *btnDekWh,
        *tbtJssXD, *tbtCreateHzFb, *tbtCalcAll, *Helptbt, *Aboutbt;
    QAction *mmiNewGc, *mmiSaveGc, *mmiGcTZ, *mmiOptGc, *mmiPrint, *mmiClearBak, *mmiExit, *mmiExitWithOutSave,
        *mmiDefJsFs, *mmiPageSet, *mmiDekWh, *mmiBcDek, *mmiJssXD, *mmiHzFb, *mmiHelp, *mmiAbout;

    // Status panel 0 hosts the progress bar while the sheet fills its grid.
    void ShowProgressInPanel(bool show);
    void SetStatusText(int panel, const QString& text);

    void OpentbtClick();
    void NewtbtClick();
    void SavetbtClick();
    void OptbtClick();
    void tbtExitClick();
    void mmiExitWithOutSaveClick();
    void mmiClearBakClick();
    // "定额库维护": the maintenance window, then the supplementary library read again.
    void mmiDekWhClick();
    void tbtCalcAllClick();
    void btnJsFsSetClick();
    void mmiPageSetClick();
    void PrinttbtClick();
    void tbtJssXDClick();
    void tbtCreateHzFbClick();
    void HelptbtClick();
    void AboutbtClick();
    void cbbGoldFontSizeClick(int index);

    // Puts a new sheet into the window's document area.
    void AdoptSheet(QWidget* sheet);
    // Takes a closed sheet out of the document area at once, so that nothing of it shows while it waits
    // for its deletion (behind the ledger that an open shows next, say).
    void ReleaseSheet(QWidget* sheet);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();

    std::unique_ptr<mainwin::QtSheetPort> sheetPort_;
    std::unique_ptr<mainwin::TMainController> controller_;
    ports::Prompts& prompts_;
    ground::Session& session_;
    bool activated_ = false;
    bool ledgerOnActivate_ = true;
};
