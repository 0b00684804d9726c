#include "host/calculator_run.h"

#include <cstdio>
#include <string>

#include "apps/geometry/window/geometry_module_window.h"
#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/program/interpreter/prog_define.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "exchange/reexport.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "host/ambrel_screen.h"
#include "host/lcd_keyboard_factory.h"
#include "host/scripted_pump.h"
#include "host/setup_dialog_dump.h"
#include "host/storage_hooks.h"
#include "mathobjects/interchange/clipboard_normalize.h"
#include "mathobjects/interchange/geometry_classification.h"
#include "mathobjects/linear_math_object.h"
#include "mathml/export/mathml_exporter.h"
#include "mathml/import/mathml_parser.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "plot/sliders/install_slider_window_services.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/flash/screens/progress_popup.h"
#include "system/application/shift_key_assign_dialog.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "host/host_break.h"
#include "host/program_graph_services.h"
#include "matheditor/keyboards/keypad_pages.h"
#include "matheditor/keyboards/shift_key_translator.h"
#include "system/window_kinds.h"

namespace {

// The keyboards' Shift-key assignments as the System application's dialog
// edits them.
void InstallShiftKeyAssignServices() {
  static const shell::ShiftKeyServices kServices{
      ShiftKeyCodeAt,
      [](int index) {
        QVString shown;
        GetShiftKeyAssignmentShown(index, shown);
        return std::string(shown.Text());
      },
      SetShiftKeyAssignmentShown,
      SetShiftKeyAssignmentsOn,
      [] { TheShiftKeyTranslator().Load(); },
  };
  shell::SetShiftKeyServices(&kServices);
}

// The floating panel a scroll draws again, when it is shown: the graph
// window's Dynamic Graph slider window, Picture Plot's variable sliders over
// its x-y graph window, Geometry's measurement slider bar.
PegThing* FloatingPanelOf(QVModuleWindow* window) {
  if (window == nullptr) return nullptr;
  // The kind alone does not tell: a window may take another window's kind
  // while it is not one (Main's work area as it opens another window, the
  // t-x/t-y view beside the x-y graph window).
  PegThing* panel = nullptr;
  if (window->type_code == kGraphWindowKind) {
    if (auto* graph = dynamic_cast<GraphWindow*>(window)) panel = graph->SliderWindow();
  } else if (window->type_code == kPicturePlotGraphWindowKind) {
    if (auto* graph = dynamic_cast<PicturePlotGraphModuleWindow*>(window)) panel = graph->SliderWindow();
  } else if (window->type_code == kGeometryWindowKind) {
    if (auto* geometry = dynamic_cast<geomapp::GeometryModuleWindow*>(window)) panel = geometry->sliderBar;
  }
  return panel != nullptr && panel->IsVisible() ? panel : nullptr;
}

// Where long storage work shows its progress pop-up: over the application
// frame's client area, else by the LCD's orientation and the soft keyboard.
ProgressPlacement ProgressPopupPlacement() {
  ProgressPlacement placement;
  if (QVMainFrame* frame = GetMainFrame()) {
    placement.hasFrame = true;
    placement.frameClient = {frame->client.left, frame->client.top, frame->client.right, frame->client.bottom};
  }
  placement.screenWidth = platform::LcdWidth();
  placement.screenHeight = platform::LcdHeight();
  placement.landscape = placement.screenWidth > placement.screenHeight;
  placement.keyboardShown = QVMainFrame::IsSoftKeyboardShown() != 0;
  return placement;
}

}  // namespace

void InstallCalculatorServices() {
  InstallStatisticsEngine();
  prog::InstallProgramInterpreter();
  InstallProgramGraphServices();
  InstallStorageHooks();
  SetProgressPlacementHook(ProgressPopupPlacement);
  InstallMathObjectClipboardServices();
  // The math objects classify geometry in the angle unit of the geometry
  // setting (setup byte 39, else the system's).
  SetGeometryAngleCodeHook(shell::GetColorMode);
  // The math objects' clipboard hooks (linear text, picture, stored form):
  // without them a copy of a formula puts no text on the host clipboard.
  InstallMathObjectServices();
  InstallFrameworkServices();
  FrameworkHooks().FloatingPanelOf = FloatingPanelOf;
  InstallMathMLExport();
  InstallMathMLImport();
  shell::InstallSystemShell();
  RegisterSetupDialogDump();
  InstallGraphWindowServices();
  InstallSliderWindowServices();
  graphtable::InstallGraphTableServices();
  // A program or a Main line that changed the graph functions tells the
  // open editors and graph window.
  prog::SetGraphChangedNotifier(graphtable::NotifyProgramChangedGraphs);
  // A function a program defines under a graph-function name becomes Graph &
  // Table's function of that number.
  prog::SetGraphFunctionBookkeeping(graphtable::KeepBooksOfDefinedFunction);
  InstallShiftKeyTranslator();
  InstallShiftKeyAssignServices();
  InstallKeypadPages();
  InstallLcdKeyboardFactory();
  exchange::InstallExportedDataReexport();
}

void RunCalculator(AmbrelScreen* screen, platform::HostPump* pump, ApplicationLauncher launcher) {
  InstallCalculatorServices();
  InstallHostBreakPoll();
  PegSetScreen(screen);
  PegMessageQueue* queue = new PegMessageQueue;
  PegSetMessageQueue(queue);
  const PegRect lcd = PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1);
  PegPresentationManager* manager = new PegPresentationManager(lcd);
  PegSetPresentationManager(manager);
  platform::SetHostPump(pump);

  manager->Resize(lcd);
  if (launcher != nullptr) {
    shell::ForgetLastLaunch();
    launcher(manager);
  } else {
    shell::LaunchCurrentApplication(manager);
  }
  screen->Invalidate(lcd);
  screen->BeginDraw(manager);
  manager->Draw();
  screen->EndDraw();
  manager->Execute();

  platform::SetHostPump(nullptr);
  delete manager;
  PegDeleteParkedObjects();
  PegSetPresentationManager(nullptr);
  delete queue;
  PegSetMessageQueue(nullptr);
  PegSetScreen(nullptr);
  PegResetRestartState();
  platform::SetBreakPoll(nullptr);
  shell::ForgetLastLaunch();
}

namespace {

AmbrelScreen* prepared_screen = nullptr;

}  // namespace

void PrepareHeadlessScreen() {
  if (prepared_screen == nullptr) prepared_screen = new AmbrelScreen;
}

void DiscardPreparedHeadlessScreen() {
  delete prepared_screen;
  prepared_screen = nullptr;
}

HeadlessResult RunHeadlessScript(const std::vector<std::string>& lines, const std::string& out_dir,
                                 ApplicationLauncher launcher, std::FILE* report, const ScriptBranch* branch) {
  platform::VirtualTickClock clock;
  platform::SetTickClock(&clock);
  AmbrelScreen* screen = prepared_screen != nullptr ? prepared_screen : new AmbrelScreen;
  prepared_screen = nullptr;
  LcdViewImage view;
  const bool snapshots = ScriptHasSnapshotLine(lines) || (branch != nullptr && branch->tail_snapshots);
  if (snapshots) screen->AddView(&view);
  ScriptedPump pump(lines, out_dir, screen, &view, &clock, report);
  if (branch != nullptr) pump.SetBranch(branch->at, branch->tail, branch->again);
  RunCalculator(screen, &pump, launcher);
  if (snapshots) screen->RemoveView(&view);
  delete screen;
  platform::SetTickClock(nullptr);
  return HeadlessResult{pump.WatchdogFired(), pump.Errors(), pump.Snapshots()};
}

std::string RunHeadlessScriptText(const std::vector<std::string>& lines, HeadlessResult* result) {
  std::FILE* out = std::tmpfile();
  const HeadlessResult run = RunHeadlessScript(lines, "", nullptr, out);
  if (result != nullptr) *result = run;
  std::string text;
  if (out == nullptr) return text;
  std::rewind(out);
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  return text;
}
