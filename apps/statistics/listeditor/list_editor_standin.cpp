// Stands in for the Statistics application's parts that later work builds:
// the statistics graph setup and preparation
// with the graph window (RunSetStatGraphs, ShowStatGraphs), the CSV format
// dialog (RunCsvFormatDialog) and the hidden converter (RunHexEditor). Until then
// each does nothing: no graph is drawn and the lists stay as they are.
#include "apps/statistics/listeditor/list_editor_standin.h"

void RunSetStatGraphs() {}
bool ShowStatGraphs() { return false; }
void RunCsvFormatDialog() {}
void RunHexEditor() {}
