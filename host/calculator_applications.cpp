/*
 * Gathers the register functions of the calculator's application modules into one call, so that a
 * host program needs no knowledge of the single modules. The work of each registration is done in
 * the module's own function.
 */
#include "host/calculator_applications.h"

#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/graphtable/conics/conics_application.h"
#include "apps/graphtable/graph3d/graph3d_application.h"
#include "apps/graphtable/graph_table_application.h"
#include "apps/graphtable/sequence/sequence_application.h"
#include "apps/main/main_application.h"
#include "apps/main/notebook/notebook_frame.h"
#include "apps/more/bitmapeditor/bitmap_editor_application.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/financial/financial_application.h"
#include "apps/more/solvaro/solvaro_module.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/program/link/link_main_module.h"
#include "apps/program/program_application.h"
#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "apps/statistics/numsolve/numsolve_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/storage/storage_screens.h"
#include "system/application/system_application.h"

// RunCalculator has no call to this, so a host makes it before starting a run that launches an
// application. No call passes a position or returns a result: keep the order unless the register
// functions are known not to depend on it. A new application needs its header above and a call
// here.
void RegisterCalculatorApplications() {
  RegisterMainApplication();
  RegisterWorksheafApplication();
  elemora::RegisterElemoraApplication();
  RegisterFieldApplication();
  solvaro::RegisterSolvaroApplication();
  RegisterFinancialApplication();
  RegisterStatisticsApplication();
  RegisterNumSolveApplication();
  geomapp::RegisterGeometryApplication();
  RegisterBitmapEditor();
  RegisterSpreadsheetApplication();
  RegisterPicturePlotApplication();
  RegisterProgramApplication();
  RegisterCommunicationApplication();
  RegisterStorageScreens();
  // Graph & Table, 3D graphs, sequences and conics register separately, though they share a
  // namespace.
  graphtable::RegisterGraphTableApplication();
  graphtable::Register3DGraphApplication();
  graphtable::RegisterSequenceApplication();
  graphtable::RegisterConicsApplication();
  diffcalc::RegisterDiffCalcApplication();
  RegisterSystemApplication();
}
