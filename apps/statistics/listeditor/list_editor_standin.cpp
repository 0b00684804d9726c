// Stands in for the Statistics application's parts that later work builds:
// the statistics graph setup and preparation with the graph window
// (RunSetStatGraphs, ShowStatGraphs). Until then each does nothing: no
// graph is drawn.
#include "apps/statistics/listeditor/list_editor_standin.h"

void RunSetStatGraphs() {}
bool ShowStatGraphs() { return false; }
