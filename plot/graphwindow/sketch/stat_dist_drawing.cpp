#include "plot/graphwindow/sketch/stat_dist_drawing.h"

#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/sketch/graph_draw_from_texts.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"
#include "plot/graphwindow/sketch/graph_program_windows.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint32_t kDensityGraphFlags = 0x108;
constexpr uint16_t kRedrawMessage = 48344;
constexpr uint16_t kPointColour = 0x633F;

// The labels written since the graph function was set: the first two go
// into value fields 1 and 2, the next two into the raised fields 3 and 4.
int g_labelSlot = 0;

// The longest token text of a distribution formula.
constexpr size_t kDistTokenLimit = 4096;

bool TokensOf(const char* text, std::string* out) {
  return text != nullptr && TokeniseTextToString(text, out) == 0 && out->size() < kDistTokenLimit;
}

// A result's display text as a number: the calculator's exponent mark
// (0xEE 0x03, or the token 0xE4 0x04) read as "E" and its negation sign
// (0xEC 0xEB) as "-"; undefined when it is no number.
OBCD ValueOfText(const char* text) {
  OBCD value = ObcdFromClass(kBcdClassUndefined);
  if (text == nullptr) return value;
  std::string plain;
  for (const char* p = text; *p != 0; ++p) {
    const uint8_t c = static_cast<uint8_t>(p[0]), next = static_cast<uint8_t>(p[1]);
    if ((c == 0xEE && next == 0x03) || (c == 0xE4 && next == 0x04)) {
      plain += 'E';
      ++p;
    } else if (c == 0xEC && next == 0xEB) {
      plain += '-';
      ++p;
    } else {
      plain += static_cast<char>(c);
    }
  }
  OBCD parsed{};
  if (BcdFromText(plain, &parsed)) value = parsed;
  return value;
}

void ClearWindow(GraphWindow& window) {
  PegMessage cls(PegSignalType(kCmdCls, kSignalClicked), &window, nullptr);
  cls.iData = kCmdCls;
  window.HandleMessage(cls);
}

void SetDensityGraph(const char* formula, uint16_t colour) {
  g_labelSlot = 0;
  GraphWindow* window = GetOrCreateGraphWindow();
  if (window == nullptr || window->Engine() == nullptr) return;
  // The previous distribution's graphs and figures go with the clearing.
  RemoveGraphWindowFigures(kGraphWindowKind);
  if (RedrawIfSettingsChanged(*window) == 0) ClearWindow(*window);
  std::string tokens;
  if (!TokensOf(formula, &tokens)) return;
  DrawGraphFromTexts(reinterpret_cast<const uint8_t*>(tokens.c_str()), nullptr, kDensityGraphFlags, 0, *window,
                     colour, 0, true);
}

void AddShadedRegion(const char* region, const OBCD& lower, const OBCD& upper, uint16_t colour) {
  std::string tokens;
  if (!TokensOf(region, &tokens)) return;
  ProgramDrawShade(tokens.c_str(), &lower, &upper, colour);
}

void PlotPoint(const OBCD& x, const OBCD& y) { ProgramSketchPlotOn(x, y, kPointColour); }

std::vector<OBCD> SystemList(const char* name) {
  std::vector<OBCD> values;
  uint16_t count = 0;
  if (McsGetListSize("system", name, nullptr, nullptr, nullptr, &count) != 0) return values;
  for (uint16_t i = 0; i < count; ++i) {
    OBCD v{};
    uint8_t type = 0;
    if (McsReadListElement("system", name, sizeof v, i, &type, &v) != 0) break;
    values.push_back(v);
  }
  return values;
}

// Each pair of the two lists plotted as a point of the graph window.
void DrawPointGraph(const char* xList, const char* yList) {
  const std::vector<OBCD> xs = SystemList(xList), ys = SystemList(yList);
  for (size_t i = 0; i < xs.size() && i < ys.size(); ++i)
    if (ProgramSketchPlotOn(xs[i], ys[i], kPointColour) == kGraphSettingsRedrawn) break;
}

// The first label brings the window up to date as the distribution
// windows' values do; the later ones are added beside it (bringing the
// window up again would take the earlier fields away).
void WriteLabel(const char* label, const char* value) {
  const int slot = g_labelSlot++;
  if (slot > 3 || label == nullptr) return;
  const OBCD v = ValueOfText(value);
  if (slot == 0) {
    ShowDistributionValues(kGraphWindowKind, v, label, v, nullptr, false);
    return;
  }
  GraphWindow* window = FindShownGraphWindow(kGraphWindowKind);
  if (window == nullptr) return;
  const bool first = slot % 2 == 0;
  if (slot >= 2) ShowPlotCoordinatesRaised(*window, v, v, first ? label : nullptr, first ? nullptr : label);
  else ShowPlotCoordinates(*window, v, v, nullptr, label);
}

// The redraw message goes straight to the graph window's handler, any
// other is queued for it; nothing when the graph window is not shown.
void SendWindowMessage(uint16_t type) {
  GraphWindow* window = FindShownGraphWindow(kGraphWindowKind);
  if (window == nullptr) return;
  PegMessage message(type, window, window);
  if (type == kRedrawMessage) {
    g_labelSlot = 0;
    message.iData = kCmdCls;
    window->HandleMessage(message);
  } else if (PegMessageQueue* queue = PegGetMessageQueue()) {
    queue->Push(message);
  }
}

}  // namespace

void InstallStatDistDrawing() {
  StatGraphServices s{};
  s.setDistGraphFunction = SetDensityGraph;
  s.addDistShadedRegion = AddShadedRegion;
  s.plotDistPoint = PlotPoint;
  s.drawDistPointGraph = DrawPointGraph;
  s.writeDistLabel = WriteLabel;
  s.sendDistWindowMessage = SendWindowMessage;
  SetStatDistServices(&s);
}
