/*
 * Shows the setup state in a bar whose fields are exchanged as the window's mode changes. The
 * bar's id is the mode: 0 for the setup fields, with or without the slider symbol, and 2580 for
 * the coordinate read-out; methods that belong to one mode return at once in the other. Fields are
 * rebuilt by removing the old prompts and adding new ones, and UpdateFields then fills the setup
 * fields that exist. Clicks change the angle unit or the complex mode in the kernel, and
 * CommonUpdate spreads the change.
 */
#include "plot/table/graph_status_bar.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint16_t kAngleField = 2, kComplexField = 3, kAutoField = 4, kReadoutField = 5, kSliderField = 6;
constexpr uint16_t kSetupChangedCommand = 1911;
constexpr int32_t kRangeHintMessage = 1544;
constexpr const char* kSliderSymbol = "\xee\xc0";

const char* AngleText(int unit) {
  switch (unit) {
    case 0: return shell::MessageTextOr(67, "Deg");
    case 1: return shell::MessageTextOr(68, "Rad");
    default: return shell::MessageTextOr(1526, "Gra");
  }
}

}  // namespace

GraphStatusBar::GraphStatusBar(uint32_t statisticsLayout) : statistics_layout_(statisticsLayout) {
  AddSetupFields();
  UpdateFields();
}

void GraphStatusBar::AddSetupFields() {
  AddTextField(50, kAngleField, "");
  if (statistics_layout_ != 0) AddTextField(60, kAutoField, "");
  else AddTextField(52, kComplexField, "");
}

void GraphStatusBar::RemoveFields() {
  // Gathered first, because removing and deleting a child during the walk would lose its next
  // pointer.
  std::vector<PegThing*> fields;
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (child->type_code == kTypePrompt) fields.push_back(child);
  for (PegThing* field : fields) {
    RemoveChild(field, false);
    delete field;
  }
  // Cleared because the field it may point at has just been deleted.
  last_field_ = nullptr;
}

const char* GraphStatusBar::FieldText(uint16_t id) {
  PegPrompt* field = FindField(id);
  return field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
}

void GraphStatusBar::UpdateFields() {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // Each field is looked up before it is written, since the slider and coordinate layouts lack
  // some of them.
  if (FindField(kAngleField) != nullptr) SetFieldText(kAngleField, AngleText(shell::GetSetupFlag(2)));
  if (statistics_layout_ != 0) {
    if (FindField(kAutoField) != nullptr)
      SetFieldText(kAutoField, shell::GetSetupFlag(24) == 0 ? shell::MessageTextOr(114, "Auto") : "");
  } else if (FindField(kComplexField) != nullptr) {
    SetFieldText(kComplexField, shell::GetSetupFlag(3) == 2 ? shell::MessageTextOr(75, "Cplx")
                                                             : shell::MessageTextOr(76, "Real"));
  }
  if (screen != nullptr) {
    screen->Invalidate(outer);
    // The constructor gets here before the bar has a parent, when there is nothing to draw into.
    if (parent != nullptr) Draw();
    screen->EndDraw();
  }
}

void GraphStatusBar::EnterCoordinateLayout() {
  // Also entered from the slider layout, whose id is 0 too; RestoreSetupFields then returns to the
  // plain setup fields without the symbol.
  if (id != 0) return;
  id = kGraphStatusCoordinateId;
  RemoveFields();
  AddTextField(180, kReadoutField, "");
}

void GraphStatusBar::RestoreSetupFields() {
  if (id != kGraphStatusCoordinateId) return;
  id = 0;
  RemoveFields();
  AddSetupFields();
  UpdateFields();
}

void GraphStatusBar::ShowSliderField(bool show) {
  if (id != 0) return;
  if (show) {
    RemoveFields();
    AddTextField(50, kAngleField, "");
    AddTextField(152, kComplexField, "");
    AddTextField(60, kSliderField, kSliderSymbol);
  } else if (FindField(kSliderField) != nullptr) {
    // Hiding only blanks the symbol; the field and the wider layout stay until the fields are next
    // rebuilt.
    SetFieldText(kSliderField, "");
  }
  UpdateFields();
}

void GraphStatusBar::ShowPointerCoordinates(int16_t x, int16_t y, GraphWindow* window) {
  if (id != kGraphStatusCoordinateId || window == nullptr || window->Engine() == nullptr) return;
  const GraphPlotEngine& engine = *window->Engine();
  const PlotArea& area = engine.Area();
  // The column is held within the plot area and the row between 0 and the area's bottom. A pointer
  // at y -3 reads as row 0; cast to unsigned without the limit it would be 65533.
  const int16_t column = std::clamp(x, area.left, area.right);
  const int16_t row = std::min(y, area.bottom);
  OBCD wx, wy;
  engine.PixelToWorldX(&wx, static_cast<uint16_t>(column));
  engine.PixelToWorldY(&wy, static_cast<uint16_t>(std::max<int16_t>(row, 0)));
  char tx[64] = {}, ty[64] = {};
  ObcdToTextFormatted(&wx, tx, 9, 2, 0);
  ObcdToTextFormatted(&wy, ty, 9, 2, 0);
  const std::string text = std::string("(") + tx + ", " + ty + ")";
  SetFieldText(kReadoutField, text.c_str());
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  if (parent != nullptr) Draw();
}

void GraphStatusBar::ShowRangeHint(bool show) {
  if (id != kGraphStatusCoordinateId || !show) return;
  SetFieldText(kReadoutField, shell::MessageTextOr(kRangeHintMessage, "{lower,upper}|L<x<R"));
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  if (parent != nullptr) Draw();
}

void GraphStatusBar::CommonUpdate() {
  // The new unit or mode must be set before this runs, as UpdateFields reads both back from setup
  // bytes 2 and 3.
  PostCommandMessage(kSetupChangedCommand);
  UpdateFields();
  PostRedraw();
}

int32_t GraphStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kAngleField, kSignalClicked)) {
    static constexpr int kNext[3] = {2, 0, 1};  // degree → grad, radian → degree, grad → radian
    const int unit = CasGetAngleUnit();
    // A unit outside 0 to 2 is treated as radian, which keeps the index in range and leads to
    // degree.
    CasSetAngleUnit(kNext[unit >= 0 && unit <= 2 ? unit : 1]);
    // The angle-range variables follow the unit when the recorded one
    // differed; the windows learn of the change either way.
    CasConvertAngleRangeVariables();
    CommonUpdate();
    return 0;
  }
  if (message.type == PegSignalType(kComplexField, kSignalClicked)) {
    const int mode = CasGetComplexMode();
    CasSetComplexMode(mode == 1 ? 2 : mode == 2 ? 1 : mode);
    CommonUpdate();
    return 0;
  }
  if (message.type == PegSignalType(kSliderField, kSignalClicked)) {
    QVMainFrame* frame = GetMainFrame();
    QVModuleWindow* graph = frame != nullptr ? frame->FindWindowByKind(kGraphWindowKind) : nullptr;
    if (graph == nullptr) return 0;
    // The symbol is cleared on the graph window's bar, which need not be this one. A graph window
    // with another kind of bar, or with the coordinate read-out up, only gets the focus.
    if (auto* bar = dynamic_cast<GraphStatusBar*>(graph->StatusBar()); bar != nullptr && bar->id == 0) {
      if (bar->FindField(kSliderField) != nullptr) bar->SetFieldText(kSliderField, "");
      bar->UpdateFields();
    }
    PegSetFocus(graph);
    return 0;
  }
  return PegButtonStatusBar::HandleMessage(message);
}

// The statistics graph window (kind 3002) shows the Statistics layout.
PegStatusBar* CreateGraphTableStatusBar(GraphWindow* window) {
  // A null window gets the normal layout, and nullptr is returned when memory runs out.
  const bool statistics = window != nullptr && window->WindowKind() == kStatisticsGraphVariant;
  return new (std::nothrow) GraphStatusBar(statistics ? 1 : 0);
}

}  // namespace graphtable
