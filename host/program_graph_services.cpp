#include "host/program_graph_services.h"

#include <cmath>
#include <cstring>
#include <string>

#include "apps/graphtable/dialogs/view_window_rules.h"
#include "apps/graphtable/records/graph_memory.h"
#include "apps/graphtable/table/hidden_table_build.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "algebra/core/input/keyword_table.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "numbers/engine/host_double.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/memory/main_memory.h"
#include "numbers/obcd_values.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"
#include "plot/graphwindow/sketch/graph_program_graphs.h"
#include "plot/graphwindow/sketch/graph_program_windows.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/applications.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace {

OBCD Number(double value) {
  OBCD out = ObcdZero();
  BcdObcdFromDouble(value, &out);
  return out;
}

int32_t Whole(double value) { return static_cast<int32_t>(std::lround(value)); }

uint16_t Code(uint32_t code) { return static_cast<uint16_t>(code); }

// The drawing primitives with the values the interpreter checked.
uint16_t Sketch(uint8_t primitive, const double* v, uint32_t count, uint16_t colour) {
  auto at = [&](uint32_t i) { return Number(i < count ? v[i] : 0); };
  auto pixel = [&](uint32_t i) { return Whole(i < count ? v[i] : 0); };
  switch (primitive) {
    case prog::kSketchCircle: return Code(ProgramCircle(at(0), at(1), at(2), colour));
    case prog::kSketchPlot: return Code(ProgramSketchPlot(at(0), at(1), colour));
    case prog::kSketchPlotOn: return Code(ProgramSketchPlotOn(at(0), at(1), colour));
    case prog::kSketchPlotOff: return Code(ProgramSketchPlotOff(at(0), at(1)));
    case prog::kSketchPlotChange: return Code(ProgramSketchPlotChange(at(0), at(1), colour));
    case prog::kSketchLine: return Code(ProgramLine(at(0), at(1), at(2), at(3), colour));
    case prog::kSketchDistance: return Code(ProgramDistance(at(0), at(1), at(2), at(3)));
    case prog::kSketchHorizontal: return Code(ProgramHorizontal(at(0), colour));
    case prog::kSketchVertical: return Code(ProgramVertical(at(0), colour));
    case prog::kSketchPixelOn: return Code(ProgramSketchPixelOn(pixel(0), pixel(1), colour));
    case prog::kSketchPixelOff: return Code(ProgramSketchPixelOff(pixel(0), pixel(1)));
    case prog::kSketchPixelChange: return Code(ProgramSketchPixelChange(pixel(0), pixel(1), colour));
    case prog::kSketchInverse: return Code(ProgramInverse(pixel(0), colour));
    case prog::kSketchTangentLine: return Code(ProgramTangentOrNormal(pixel(0), at(1), colour, true));
    case prog::kSketchNormalLine: return Code(ProgramTangentOrNormal(pixel(0), at(1), colour, false));
    default: return prog::kErrWindowFailed;
  }
}

// DrawGraph: an expression's token text, list1 to list6 as a list-defined
// function, or the selected functions.
uint16_t DrawGraph(const char* expression, uint8_t list, uint16_t colour, bool ownColours) {
  if (list != 0) {
    const uint16_t token = KeywordToken(("list" + std::to_string(list)).c_str());
    const char text[3] = {static_cast<char>(token >> 8), static_cast<char>(token & 0xFF), 0};
    return Code(DrawGraphsForProgram(reinterpret_cast<const uint8_t*>(text), true, colour, false));
  }
  return Code(DrawGraphsForProgram(reinterpret_cast<const uint8_t*>(expression), false, colour, ownColours));
}

uint16_t Text(int32_t x, int32_t y, const char* text, uint16_t colour) {
  return Code(ProgramTextCommand(x, y, text, colour));
}

int32_t PixelState(int32_t x, int32_t y) { return ColorIndexAtScreenPoint(x, y); }

int32_t PointState(double x, double y) {
  OBCD wx = Number(x), wy = Number(y);
  return ColorIndexAtWorldPoint(wx, wy);
}

uint16_t Shade(const char* listText, const double* bounds, uint8_t count, uint8_t, uint16_t colour) {
  const OBCD low = Number(count >= 1 ? bounds[0] : 0), high = Number(count >= 2 ? bounds[1] : 0);
  return Code(ProgramDrawShade(listText, count >= 1 ? &low : nullptr, count >= 2 ? &high : nullptr, colour));
}

// The window's id: the graph window's kind (204, 3000 or 3002).
uint16_t WindowId(GraphWindow* window, uint32_t* out) {
  if (window == nullptr) return prog::kErrWindowFailed;
  *out = window->WindowKind();
  return 0;
}

uint16_t OnScreen(uint32_t* out) { return WindowId(ShownGraphWindow(), out); }

uint16_t Current(uint32_t* out) {
  GraphWindow* shown = ShownGraphWindow();
  return WindowId(shown != nullptr ? shown : GetOrCreateGraphWindow(), out);
}

bool IsGraphWindowId(uint32_t window) {
  return window == kGraphWindowKind || window == kSequenceGraphVariant ||
         window == kConicsGraphVariant || window == kStatisticsGraphVariant;
}

// A table window of the frame (205, 218 or 3003) by its kind, the id cut to
// a byte as its type code; null when it is not shown.
QVModuleWindow* ShownTableWindow(uint32_t window) {
  QVMainFrame* frame = GetMainFrame();
  return frame != nullptr ? frame->FindWindowByKind(static_cast<uint8_t>(window)) : nullptr;
}

// Opens a window of the graph applications as from its command: the change
// flag of the kind tested and cleared, the window made or brought forward
// with the focus, its queued messages purged.
uint16_t Open(uint32_t window, uint32_t changeKind) {
  shell::TestAndClearChangeFlag(changeKind);
  if (IsGraphWindowId(window)) return GetOrCreateGraphWindowOfKind(window) != nullptr ? 0 : prog::kErrWindowFailed;
  QVModuleWindow* made = shell::CreateModuleWindow(static_cast<uint16_t>(window), nullptr, true, 0);
  if (made == nullptr || made != ShownTableWindow(window)) return prog::kErrWindowFailed;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(made);
  return 0;
}

uint16_t Prepare(uint32_t window, bool withSetup) { return Code(PrepareGraphWindowOfKind(window, withSetup)); }

uint16_t Send(uint32_t window, uint16_t command) {
  if (IsGraphWindowId(window)) return Code(SendGraphWindowCommand(window, command));
  QVModuleWindow* shown = ShownTableWindow(window);
  if (shown == nullptr) return prog::kErrWindowFailed;
  PegMessage message(PegSignalType(command, kSignalClicked), shown, nullptr);
  message.iData = command;
  return static_cast<uint16_t>(shown->HandleMessage(message));
}

uint16_t HiddenTable(uint32_t window, uint16_t command) {
  return Code(static_cast<uint32_t>(graphtable::BuildTableInHiddenWindow(window, command)));
}

uint16_t TableGraph(uint32_t window, uint8_t connect) { return Code(DrawTableGraphOfKind(window, connect)); }

uint16_t RecursionGraph(uint32_t window, uint8_t displayKind, uint8_t entry, uint8_t connect) {
  return Code(DrawRecursionGraphOfKind(window, displayKind, entry, connect));
}

uint16_t Zoom(uint32_t window, uint16_t command) { return Code(ZoomGraphWindowOfKind(window, command)); }

// A memory named without its folder lies in the current folder.
struct Folder {
  char name[9] = {};
  explicit Folder(const char* given) {
    if (given != nullptr && given[0] != 0) {
      std::strncpy(name, given, 8);
    } else if (McsGetCurrentFolder(name, nullptr, nullptr) != 0 || name[0] == 0) {
      std::strcpy(name, "main");
    }
  }
};

uint16_t StoreViewWindow(const char* folder, const char* name) {
  return Code(StoreViewWindowForProgram(Folder(folder).name, name));
}

uint16_t RecallViewWindow(const char* folder, const char* name) {
  return Code(RecallViewWindowForProgram(Folder(folder).name, name));
}

uint16_t StoreGraphMemory(const char* folder, const char* name) {
  return static_cast<uint16_t>(graphtable::StoreGraphMemory(Folder(folder).name, name));
}

uint16_t RecallGraphMemory(const char* folder, const char* name) {
  return static_cast<uint16_t>(graphtable::RecallGraphMemory(Folder(folder).name, name));
}

// A checked picture path "folder\\file.q2p" (or only the file, in the root
// folder) split at its last backslash for the picture routines.
struct PicturePath {
  std::string folder, file;
  explicit PicturePath(const char* path) : file(path != nullptr ? path : "") {
    const size_t slash = file.rfind('\\');
    if (slash == std::string::npos) return;
    folder = file.substr(0, slash);
    file.erase(0, slash + 1);
  }
};

// StoPict, RclPict, ClrPict and SetBG on the shown graph window.
uint16_t LoadPicture(const char* path) {
  const PicturePath p(path);
  return Code(LoadGraphPictureForProgram(p.folder.c_str(), p.file.c_str(), ShownGraphWindow()));
}

uint16_t SavePicture(const char* path) {
  const PicturePath p(path);
  return Code(static_cast<uint32_t>(StorePictureForProgram(p.folder.c_str(), p.file.c_str(), ShownGraphWindow())));
}

// The sketch commands' colour: the Sketch Color setting (setup byte 52,
// green by default) SetSketchColor writes.
uint16_t SketchColour() { return GetSketchColor(); }

// ViewWindow's arguments 0 to 8 (xmin, xmax, xscl, ymin, ymax, yscl and the
// parameter range) as rows of the View Window record.
constexpr int kProgramViewRows[] = {graphtable::kRowXMin,  graphtable::kRowXMax, graphtable::kRowXScale,
                                    graphtable::kRowYMin,  graphtable::kRowYMax, graphtable::kRowYScale,
                                    graphtable::kRowTMin,  graphtable::kRowTMax, graphtable::kRowTStep};

// The eleven variables as they are stored (not recentred).
ViewWindowRecord StoredViewWindow() {
  ViewWindowRecord record{};
  for (int i = 0; i < kViewWindowFieldCount; ++i) {
    OBCD& field = record.*kViewWindowFields[i];
    if (shell::ReadSystemValue(kViewWindowTokens[i], field.b) != 0) BcdSetUndefined(&field);
  }
  return record;
}

// ViewWindow without arguments: the Initial View Window, linear axes.
uint16_t ViewWindowDefault() {
  ResetGraphWindowViewWindow(kGraphWindowKind);
  ResetViewWindowToInitial();
  return 0;
}

// One value checked as the View Window dialog checks a typed one (84 out of
// range) and written; the dots follow in RecomputeDots.
uint16_t SetViewWindowValue(uint32_t index, double value) {
  if (index >= sizeof kProgramViewRows / sizeof kProgramViewRows[0]) return 8;
  const int row = kProgramViewRows[index];
  const OBCD number = Number(value);
  ViewWindowRecord record = StoredViewWindow();
  if (uint32_t code = graphtable::ApplyViewWindowEdit(record, number, row, false)) return Code(code);
  record.*kViewWindowFields[row] = number;
  StoreViewWindowVariables(record);
  return 0;
}

uint16_t SetViewWindowLog(bool xLog, bool yLog) {
  if (xLog) SetViewWindowXLog(1);
  if (yLog) SetViewWindowYLog(1);
  return 0;
}

// CallUndef leaves the View Window as it is.
uint16_t ViewWindowCallUndef() { return 0; }

// xdot and ydot from the ranges and the pixels of the graph.
void RecomputeDots() {
  ViewWindowRecord record = StoredViewWindow();
  if (graphtable::ApplyViewWindowEdit(record, record.xmin, graphtable::kRowXMin, false) != 0) return;
  if (graphtable::ApplyViewWindowEdit(record, record.ymin, graphtable::kRowYMin, false) != 0) return;
  StoreViewWindowVariables(record);
}

// DrawConics: the equation read into the conics graph window's conic, then
// drawn there.
std::string& ConicText() {
  static std::string text;
  return text;
}

uint16_t LoadConics(uint32_t window, const char* text) {
  if (window != kConicsGraphVariant || text == nullptr) return prog::kErrWindowFailed;
  // ConicsEq holds the equation as a string: its text without the quotes.
  std::string equation = text;
  if (equation.size() >= 2 && equation.front() == '"' && equation.back() == '"')
    equation = equation.substr(1, equation.size() - 2);
  ConicText() = equation;
  return 0;
}

uint16_t DrawConics(uint32_t window) {
  GraphWindow* graph = FindShownGraphWindow(window);
  if (graph == nullptr || ConicText().empty()) return prog::kErrWindowFailed;
  return graph->DrawConicGraph(ConicText().c_str()) == 0 ? 0 : prog::kErrWindowFailed;
}

}  // namespace

void InstallProgramGraphServices() {
  prog::ProgGraphServices services = prog::ProgGraph();
  services.sketch = Sketch;
  services.drawText = Text;
  services.drawGraph = DrawGraph;
  services.pixelState = PixelState;
  services.pointState = PointState;
  services.drawShade = Shade;
  services.graphWindowOnScreen = OnScreen;
  services.currentGraphWindow = Current;
  services.openWindow = Open;
  services.prepareGraphWindow = Prepare;
  services.sendWindowCommand = Send;
  services.buildHiddenTable = HiddenTable;
  services.drawTableGraph = TableGraph;
  services.drawRecursionGraph = RecursionGraph;
  services.modeWord = GraphWindowDrawCommand;
  services.setModeWord = SetGraphWindowDrawCommand;
  services.redraw = RedrawGraphWindowOfKind;
  services.zoom = Zoom;
  services.removeFigures = RemoveGraphWindowFigures;
  services.resetViewWindow = ResetGraphWindowViewWindow;
  services.storeViewWindowMemory = StoreViewWindow;
  services.loadViewWindowMemory = RecallViewWindow;
  services.storeGraphMemory = StoreGraphMemory;
  services.loadGraphMemory = RecallGraphMemory;
  services.loadPicture = LoadPicture;
  services.savePicture = SavePicture;
  services.clearPicture = ClearGraphPictureForProgram;
  services.sketchColour = SketchColour;
  services.viewWindowDefault = ViewWindowDefault;
  services.setViewWindowValue = SetViewWindowValue;
  services.setViewWindowLog = SetViewWindowLog;
  services.viewWindowCallUndef = ViewWindowCallUndef;
  services.recomputeDots = RecomputeDots;
  services.loadConics = LoadConics;
  services.drawConics = DrawConics;
  prog::SetProgGraphServices(&services);
}
