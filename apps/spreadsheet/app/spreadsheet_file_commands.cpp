/*
 * Carries out the sheet's File and Calc commands once a clicked signal has been matched to one of
 * them. The match runs through a table of window methods, then the wizard ids, then the run of
 * statistics ids, and a signal that fits none is handed back to the caller. The file methods work
 * on the window's document and its remembered file name and folder. The statistics methods record
 * the calculation type, its range and a link flag in the window. RefreshLinkedStatResult reads
 * these later to run the same calculation again after the sheet has changed.
 */
#include "apps/spreadsheet/app/spreadsheet_file_commands.h"

#include <cstring>
#include <string>

#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/dialogs/csv_format_dialog.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/files_screen.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "sheet/edit/sheet_csv_files.h"
#include "sheet/edit/sheet_dialog.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/edit/sheet_variable_commands.h"
#include "sheet/edit/sheet_variable_exchange.h"
#include "sheet/edit/sw_spreadsheet_services.h"
#include "sheet/edit/variable_dialogs.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/commands/app_services.h"
#include "storage/hooks/exchange_export.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

enum : int32_t {
  kTitleSpreadsheet = 1416, kNotFound = 370, kClearAllTitle = 1031, kAreYouSure = 161,
};
constexpr uint32_t kExchangeItemTag = 0x5F4D4353;
constexpr uint16_t kFilesCancel = 1003;
constexpr uint16_t kFilesOpened = 1002;
constexpr uint16_t kFilesSaved = 1006;

// The message type of a signal holds both the control's id and the kind of signal, so another
// signal from the same control does not match here.
bool FileCommandClicked(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

void ShowFileError(int32_t id, const char* fallback) {
  shell::ShowErrorText(id, fallback);
}

// The row count alone decides: a sheet whose extent has no rows counts as empty, and Open and New
// then skip the question.
bool SheetHasContent(const QVSpreadSheetDocument& sheet) {
  int32_t rows = 0, columns = 0;
  SheetContentExtent(sheet, &rows, &columns);
  return rows > 0;
}

}  // namespace

// Only the kSheetDialogOk answer counts as consent; with another result the callers leave the
// sheet as it is.
bool SheetClearAllConfirmed() {
  return shell::ShowMessageBox(shell::MessageTextOr(kClearAllTitle, "Clear All"),
                               shell::MessageTextOr(kAreYouSure, "Are you sure?"),
                               shell::kBoxStyleQuestion) == kSheetDialogOk;
}

// The comparison is exact and case-sensitive, so "System" would be accepted. A null folder is
// refused before strcmp could read it.
int SpreadSheetNameValidator::AcceptFolder(const char* folder) {
  return folder != nullptr && std::strcmp(folder, "system") != 0 ? 1 : 0;
}

int SpreadSheetNameValidator::AcceptItem(const char* folder, const char* item) {
  return ItemHasIdentification(folder, item, "Spreadsheet", "Sheet") ? 1 : 0;
}

// The two variable commands run against their ids: 1313 gives 1 and 1312 gives 2. The regressions
// follow in id order, so 1314 gives 3 and 1324 gives 13. An id outside these gives 0, which
// RefreshLinkedStatResult treats as no calculation.
int32_t CalcTypeOfCommand(uint16_t id) {
  if (id == kSheetCmdOneVariable) return 1;
  if (id == kSheetCmdTwoVariable) return 2;
  if (id >= kSheetCmdFirstRegression && id <= kSheetCmdLastRegression) return id - kSheetCmdFirstRegression + 3;
  return 0;
}

// Mode 0 opens, 1 saves, and another value shows the combined dialog. What happens afterwards
// depends on the dialog's result, not on the mode, because the combined dialog can end either way.
void SpreadSheetModuleWindow::FileDialog(int32_t mode) {
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr || grid_ == nullptr) return;
  // The dialog starts from the last file used, and the user's choice is read back from the same
  // two strings.
  QVString item(fileName_.c_str());
  QVString folder(fileFolder_.c_str());
  const int32_t kind = mode == 0 ? kFilesOpen : mode == 1 ? kFilesSave : kFilesOpenSave;
  const int32_t result = RunFilesScreen(item, folder, kind, kSheetItemType, new SpreadSheetNameValidator,
                                        static_cast<uint16_t>(kTitleSpreadsheet));
  if (result == kFilesCancel) return;
  QVMainFrame* frame = Frame();
  // The undo record goes for opening and saving alike, ahead of the checks below; after an open it
  // would refer to content that has been replaced.
  if (frame != nullptr) frame->SetUndoRecord(nullptr);
  const std::string chosenItem = item.Text(), chosenFolder = folder.Text();
  bool succeeded = false;
  if (result == kFilesOpened && !chosenItem.empty()) {
    QVReadMCSFile file(chosenItem.c_str(), chosenFolder.c_str(), kSheetItemType);
    // A missing item is reported before the question and before the grid is cleared, so the
    // current sheet is still whole when this returns.
    if (file.ItemExists() == 0) {
      ShowFileError(kNotFound, "Not Found");
      return;
    }
    if (SheetHasContent(*sheet) && !SheetClearAllConfirmed()) return;
    shell::BusyBegin();
    // The grid's ranges and view belong to the old content and are reset before the new sheet is
    // read in.
    grid_->ClearRanges(true, true);
    grid_->ResetView();
    ReadSheet(file);
    succeeded = file.IsOk() != 0;
  } else if (result == kFilesSaved) {
    QVWriteMCSFile file(chosenItem.c_str(), chosenFolder.c_str(), kSheetItemType);
    WriteSheet(file);
    if (file.GetError() == 0) {
      // The exchange copy is written only after the item itself was written without an error.
      ExportToExchangeFile(chosenItem.c_str(), chosenFolder.c_str(), kExchangeItemTag);
      succeeded = true;
    } else {
      file.ReportError();
    }
  }
  Invalidate();
  Draw();
  // The remembered name changes only after success, so after a failed read or write the next
  // dialog still starts from the earlier file.
  if (succeeded) {
    fileName_ = chosenItem;
    fileFolder_ = chosenFolder;
  }
}

// Puts a new document in place of the old one instead of emptying it. When the question is
// refused, only the grid is redrawn.
void SpreadSheetModuleWindow::NewSheet() {
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr || grid_ == nullptr) return;
  if (SheetHasContent(*sheet) && !SheetClearAllConfirmed()) {
    grid_->Invalidate();
    grid_->Draw();
    return;
  }
  shell::BusyBegin();
  DrawBracket bracket(this);
  // Editing is reset while the old document is still in place; SetDocument then hands the new one
  // to both the window and the grid.
  ResetEditing();
  SetDocument(new QVSpreadSheetDocument(1, 1));
  Refresh();
}

void SpreadSheetModuleWindow::ImportVariable() {
  if (grid_ == nullptr) return;
  CellAddress first{1, 1};
  // The cursor moves only when the import reports success; first is passed by address and starts
  // as the top left cell.
  if (SheetImportCommand(*grid_, kSheetRows, kSheetColumns, &first)) GoToCell(first);
}

void SpreadSheetModuleWindow::ExportVariable() {
  if (grid_ != nullptr) SheetExportCommand(*grid_);
}

void SpreadSheetModuleWindow::OpenCsv() {
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr || grid_ == nullptr) return;
  // The sheet is emptied without the question; Undo brings it back.
  bool readInPart = false;
  const int32_t code = OpenSheetCsv(sheet, [&] {
    grid_->TakeUndoSnapshot();
    shell::BusyBegin();
    DrawBracket bracket(this);
    ResetForDocument();
    sheet->Clear();
    // The document object stays and takes over the content of a blank one, so the pointers that
    // the window and the grid hold remain valid. The blank one is a local and ends with the
    // callback.
    QVSpreadSheetDocument fresh(1, 1);
    sheet->CopyFrom(fresh);
    Refresh();
  }, &readInPart);
  if (code == kSheetCsvCancelled) return;
  // Each outcome but cancelling marks the sheet changed, failures included.
  sheet->MarkChanged();
  // A nonzero code up to and including kSheetCsvBreak ends without a box.
  if (code > kSheetCsvBreak) {
    shell::ShowErrorBox(code, 0);
  } else if (code == 0 && readInPart) {
    // Read up to the NUL byte, as the reading of fields has it; the user
    // is told that the rest of the file was not.
    shell::ShowMessageBox(shell::MessageTextOr(kCsvOpenTitleMessage, "Open CSV"), kCsvReadInPartText,
                          shell::kBoxStyleError);
  }
  grid_->SelectCell({1, 1});
  Refresh();
}

void SpreadSheetModuleWindow::SaveCsv() {
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr) return;
  shell::BusyBegin();
  // Pending formulas are computed first, or the file would receive out-of-date values.
  if (sheet->NeedsRecalculation()) RecalculateSheet(sheet);
  SaveSheetCsv(*sheet);
  shell::IdleNotify();
}

void SpreadSheetModuleWindow::CsvFormat() { RunCsvFormatDialog(); }

void SpreadSheetModuleWindow::RecalculateAll() {
  // Every cell Dirty first: a formula whose referenced cells did not
  // change (a variable's value, rand) is computed again too.
  if (QVSpreadSheetDocument* sheet = Sheet()) sheet->SetRecalcAll(true);
  if (grid_ != nullptr) grid_->RecalculateAndDraw();
  UpdateStatus(false);
}

// Returns the error code instead of showing it, so each caller decides what a failure means. The
// result window is opened only for code 0, and the busy state ends before the code is tested, so
// it ends after a failure too.
int32_t SpreadSheetModuleWindow::ExportToStatLists(const SheetRange& range, int32_t type) {
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr) return kSheetStatBadDimension;
  shell::BusyBegin();
  if (sheet->NeedsRecalculation()) RecalculateSheet(sheet);
  StatCalcSetup results;
  const int32_t code = RunSheetStatistics(*sheet, range, type, &results);
  shell::IdleNotify();
  if (code != 0) return code;
  DrawBracket bracket(this);
  ShowSheetStatResults(kSheetStatResultWindowId, results);
  return 0;
}

// Only records the calculation; nothing runs until RefreshLinkedStatResult finds statLink_ at 1.
void SpreadSheetModuleWindow::SetLastStatCalculation(int32_t type) {
  statType_ = type;
  // The range the result follows is the chart's: a chart made from the
  // menus stored no statistics range, and a later change of the sheet
  // would run the calculation over whatever range an earlier one left.
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet != nullptr && sheet->ChartSettings()) statRange_ = sheet->ChartSettings()->definition.source.Range();
}

void SpreadSheetModuleWindow::RunCalcCommand(int32_t type) {
  if (grid_ == nullptr) return;
  const SheetRange selection = grid_->GetSelectionRange();
  // Selections of mode 2 and above are refused before the remembered type and range are touched,
  // so an earlier linked calculation keeps its data.
  if (selection.mode >= 2) {
    shell::ShowErrorBox(kSheetStatBadDimension, 0);
    return;
  }
  statType_ = type;
  statRange_ = selection;
  statLink_ = 1;
  if (const int32_t code = ExportToStatLists(statRange_, statType_)) shell::ShowErrorBox(code, 0);
}

// Refresh calls this after a change to the sheet. It acts only while the link is on and a
// statistics result window stands beside the sheet.
void SpreadSheetModuleWindow::RefreshLinkedStatResult(bool force) {
  QVMainFrame* frame = Frame();
  if (statLink_ != 1 || frame == nullptr) return;
  QVModuleWindow* beside = frame->GetOtherWindow(this);
  if (beside == nullptr || beside->type_code != kSheetStatResultWindowKind) return;
  // With no calculation recorded there is nothing to run again, so the result window is asked to
  // refresh itself.
  if (statType_ == 0) {
    SheetStatResultServicesTable().refreshResultWindow(beside);
    return;
  }
  QVModuleWindow* active = frame->ActiveWindow();
  // While the chart is the active window the calculation waits, unless the caller forces it.
  if (active != nullptr && active->type_code == kChartWindowKind && !force) return;
  if (const int32_t code = ExportToStatLists(statRange_, statType_)) {
    shell::ShowErrorBox(code, 0);
    // The box runs its own message loop: the result window may have been
    // closed (or the calculator shut down) while it was in front, so it is
    // looked up again rather than closed through the pointer held before.
    beside = frame->GetOtherWindow(this);
    if (beside != nullptr && beside->type_code == kSheetStatResultWindowKind) frame->CloseModuleWindow(beside);
    // Dropping the link stops the failing calculation, and its error box, from coming back at each
    // later refresh.
    statLink_ = 0;
    // The result window beside is gone and this one takes its room: what
    // stays on the screen is redrawn.
    if (QVModuleWindow* other = frame->GetOtherWindow(this)) other->Invalidate();
    PostRedraw();
  }
}

// Shows results that have already been collected instead of computing them from the selection.
void SpreadSheetModuleWindow::DispStat(uint16_t windowId) {
  StatCalcSetup results;
  if (CollectStatResults(&results) != 0) {
    shell::ShowErrorBox(kSheetStatNoResults, 0);
    return;
  }
  DrawBracket bracket(this);
  ShowSheetStatResults(windowId, results);
}

SheetRange SpreadSheetModuleWindow::GetSelectionForWizard() const {
  // While typed text is held, its cell stands for the selection: a held cell in row 4, column 2
  // gives the range 4, 2 to 4, 2 with mode 0, whatever the grid has selected.
  if (entryHeld_ != 0) return {heldCell_.row, heldCell_.column, heldCell_.row, heldCell_.column, 0, 0};
  return grid_ != nullptr ? grid_->GetSelectionRange() : SheetRange{};
}

SheetRange SpreadSheetModuleWindow::GetPreviousRangeForWizard() const {
  if (entryHeld_ != 0) return {heldCell_.row, heldCell_.column, heldCell_.row, heldCell_.column, 0, 0};
  return grid_ != nullptr ? grid_->GetPreviousRange() : SheetRange{};
}

bool HandleSheetFileCommand(SpreadSheetModuleWindow& window, const PegMessage& message) {
  const uint16_t type = message.type;
  // Messages below the first signal number cannot be commands, so they leave before the table is
  // searched.
  if (type < kMsgFirstSignal) return false;
  const struct {
    uint16_t id;
    void (*run)(SpreadSheetModuleWindow&);
  } commands[] = {
      {kSheetCmdOpen, [](SpreadSheetModuleWindow& w) { w.FileDialog(0); }},
      {kSheetCmdSave, [](SpreadSheetModuleWindow& w) { w.FileDialog(1); }},
      {kSheetCmdFileDialog, [](SpreadSheetModuleWindow& w) { w.FileDialog(2); }},
      {kSheetCmdNew, [](SpreadSheetModuleWindow& w) { w.NewSheet(); }},
      {kSheetCmdImport, [](SpreadSheetModuleWindow& w) { w.ImportVariable(); }},
      {kSheetCmdExport, [](SpreadSheetModuleWindow& w) { w.ExportVariable(); }},
      {kSheetCmdOpenCsv, [](SpreadSheetModuleWindow& w) { w.OpenCsv(); }},
      {kSheetCmdSaveCsv, [](SpreadSheetModuleWindow& w) { w.SaveCsv(); }},
      {kSheetCmdCsvFormat, [](SpreadSheetModuleWindow& w) { w.CsvFormat(); }},
      {kSheetCmdRecalculate, [](SpreadSheetModuleWindow& w) { w.RecalculateAll(); }},
      {kSheetCmdDispStat, [](SpreadSheetModuleWindow& w) { w.DispStat(kDispStatWindowId); }},
  };
  for (const auto& command : commands) {
    if (!FileCommandClicked(type, command.id)) continue;
    command.run(window);
    return true;
  }
  // The command id doubles as the id of the wizard window to create.
  for (uint16_t id : {kSheetCmdTestWizard, kSheetCmdIntervalWizard, kSheetCmdDistributionWizard,
                      kSheetCmdInvDistributionWizard}) {
    if (!FileCommandClicked(type, id)) continue;
    shell::CreateModuleWindow(id, window.Frame(), true, kWizardFromSheetArgument);
    return true;
  }
  // This loop relies on the ids 1312 to 1324 being consecutive; 1320, for example, runs
  // calculation type 9.
  for (uint16_t id = kSheetCmdTwoVariable; id <= kSheetCmdLastRegression; ++id) {
    if (!FileCommandClicked(type, id)) continue;
    window.RunCalcCommand(CalcTypeOfCommand(id));
    return true;
  }
  return false;
}
