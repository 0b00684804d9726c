// Stands in for the Statistics application's parts that later work builds:
// the Set Calculation dialog and its runner (RunSetCalculation), the result
// dialog (RunCalcResultDisp), the statistics graph setup and preparation
// with the graph window (RunSetStatGraphs, ShowStatGraphs), the sort
// dialogs (RunSortDialog), the CSV import and export (SaveLists, LoadLists,
// RunCsvFormatDialog) and the hidden converter (RunHexEditor). Until then
// each does nothing: no calculation runs (the result code stays 18), no
// results are shown, no graph is drawn and the lists stay as they are.
#include "apps/statistics/listeditor/list_editor_standin.h"

int32_t RunSetCalculation(uint32_t) { return 18; }
bool RunCalcResultDisp() { return false; }
void RunSetStatGraphs() {}
bool ShowStatGraphs() { return false; }
void RunSortDialog(bool) {}
void SaveLists() {}
void LoadLists() {}
void RunCsvFormatDialog() {}
void RunHexEditor() {}
