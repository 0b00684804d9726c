// The Spreadsheet's File and Calc commands as its module window receives
// them: New, Open and Save of sheet items, Import and Export of variables,
// Open CSV, Save CSV and CSV Format, the statistics of the selection
// (One-Variable, Two-Variable, the regressions, DispStat), the statistics
// wizards on the sheet's cells, and the validator of the File dialog.
#pragma once

#include <cstdint>

#include "storage/flash/screens/storage_manager_services.h"

class SpreadSheetModuleWindow;
struct PegMessage;

enum : uint16_t {
  kSheetCmdFileDialog = 1038, kSheetCmdNew = 1039, kSheetCmdOpen = 1040, kSheetCmdSave = 1041,
  kSheetCmdImport = 2636, kSheetCmdExport = 2638, kSheetCmdRecalculate = 2639, kSheetCmdOpenCsv = 2655, kSheetCmdSaveCsv = 2656,
  kSheetCmdCsvFormat = 2657, kSheetCmdTwoVariable = 1312, kSheetCmdOneVariable = 1313,
  kSheetCmdFirstRegression = 1314, kSheetCmdLastRegression = 1324, kSheetCmdDispStat = 1300,
  kSheetCmdScatterResults = 2640, kSheetCmdTestWizard = 3200, kSheetCmdIntervalWizard = 3201,
  kSheetCmdDistributionWizard = 3202, kSheetCmdInvDistributionWizard = 3211,
};

// The File dialog's validator: every folder but "system"; only items that
// are sheets (their signature names "Spreadsheet" and "Sheet").
class SpreadSheetNameValidator : public FileValidater {
 public:
  int AcceptFolder(const char* folder) override;
  int AcceptItem(const char* folder, const char* item) override;
};

// The "Clear All" question ("Are you sure?") of Clear All and New: true when
// it is answered Yes.
bool SheetClearAllConfirmed();

// The calculation type of a Calc command (1 .. 13), else 0.
int32_t CalcTypeOfCommand(uint16_t id);

// True when the message was one of these commands (it is then consumed).
bool HandleSheetFileCommand(SpreadSheetModuleWindow& window, const PegMessage& message);
