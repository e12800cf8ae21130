// Until the project model is in place the sheet shows no items: these keep the window usable.
#include "workspace/sheet/sheet_controller.h"

namespace sheet {

void TSheetController::CreateOwned() {}
void TSheetController::FreeOwned() {}
int TSheetController::CurItemState() const { return 0; }
int TSheetController::CurItemBeRow() const { return 0; }
void TSheetController::DispTv() {}
void TSheetController::MyTvChange(TMyTreeNode*) {}
void TSheetController::RedisplayPart(bool) {}
void TSheetController::ShowItemsPage(bool) {}
void TSheetController::SwitchItem(int) {}
void TSheetController::LoadItemLines(TGGOb*) {}
void TSheetController::ShowItemResult(TGGOb*) {}
void TSheetController::RefreshVisibleResults() {}
void TSheetController::HideCollapsedItemRows() {}
void TSheetController::StoreWidthsInProject() {}
void TSheetController::sgCalcClickCell(int, int, int) {}
void TSheetController::sgCalcKeyPress(char&) {}
void TSheetController::FormDeactivate() { AutoSaveTimer.enabled = false; }
std::string TSheetController::ProjectFilePath() const { return {}; }
void TSheetController::ReportSaveFailure(const std::string&) {}
bool TSheetController::SaveProject(const std::string&) { return true; }
void TSheetController::timerAutoSaveTimer() {}
bool TSheetController::FormClose() { return true; }

} // namespace sheet
