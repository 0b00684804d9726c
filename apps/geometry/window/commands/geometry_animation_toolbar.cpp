// The animation controls of the Geometry toolbar ("Animation UI"): in the
// measurement box's place, a drop-down of the Animate commands, the step
// control (its position the list's step) and the button that puts the
// measurement box back. A toolbar that shows one of its panels at a time
// turns to the row's panel when the controls come and when the box comes
// back.
#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/measurement/geometry_measurement_box.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/sliders/toolbar_scroll.h"

namespace geomapp {
namespace {

constexpr uint16_t kAnimationUiCommand = 2122;
constexpr uint16_t kStepControlId = 2015;
constexpr uint16_t kControlStyle = 0x8000;
constexpr uint8_t kControlType = 12;

struct AnimationTool {
  uint16_t id;
  const char* label;
};
constexpr AnimationTool kAnimationTools[] = {{2009, "ADD"}, {2013, "REPL"}, {2124, "TRCE"}, {2010, "GO1"},
                                             {2011, "GOR"}, {2012, "GO2"},  {2014, "STOP"}};

const QVDropDownItem* AnimationItems() {
  constexpr size_t n = sizeof kAnimationTools / sizeof kAnimationTools[0];
  static QVDropDownItem items[n + 1] = {};
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < n; ++i) items[i] = {ToolbarLabelPicture(kAnimationTools[i].label), kAnimationTools[i].id};
    items[n] = {nullptr, 0};
  }
  return items;
}

// Takes the thing out of its parent (kept).
void Detach(PegThing* thing) {
  if (thing != nullptr && thing->parent != nullptr) thing->parent->RemoveChild(thing, false);
}

// Whether the focus is on the control or one of its children.
bool HoldsFocus(const PegThing* control) {
  PegPresentationManager* manager = PegGetPresentationManager();
  return control != nullptr && manager != nullptr && control->IsAncestorOf(manager->GetFocus());
}

// A toolbar that shows one panel at a time turns to the measurement row's
// panel, where the controls or the box just came.
void TurnToPanel(PegThing* toolbar, PegThing* panel) {
  auto* panels = dynamic_cast<QVTabbedWindow*>(toolbar);
  if (panels != nullptr && panel != nullptr && panel == panels->SecondPanel() && panel->parent != panels)
    panels->ShowSecondPanel();
}

}  // namespace

bool GeometryModuleWindow::HandleAnimationUiCommand(uint16_t type) {
  if (type != PegSignalType(kAnimationUiCommand, kSignalClicked)) return false;
  ClearStatusField1();
  if (animationControlsShown != 0) {
    HideAnimationToolbar();
  } else {
    CloseSlider();
    ShowAnimationToolbar();
  }
  return true;
}

void GeometryModuleWindow::DeleteAnimationControls() {
  for (PegThing* control : {static_cast<PegThing*>(animationDropDown), static_cast<PegThing*>(animationUiButton),
                            static_cast<PegThing*>(animationScroll)}) {
    Detach(control);
    delete control;
  }
  animationDropDown = nullptr;
  animationUiButton = nullptr;
  animationScroll = nullptr;
  stepControl = nullptr;
}

void GeometryModuleWindow::ShowAnimationToolbar() {
  PegThing* box = measurement.measurementBox;
  PegThing* panel = box != nullptr ? box->parent : nullptr;
  if (animationControlsShown != 0 || panel == nullptr) return;
  if (measurement.Box() != nullptr) measurement.Box()->textKeyFlag = 0;
  measurement.RemoveTextKeys();
  measurement.SetMeasurementKindButton(nullptr);
  animationControlsShown = 1;
  // The controls take the box's place on the row; the keys the box held
  // go to the drawing.
  if (HoldsFocus(box)) PegSetFocus(this);
  Detach(box);
  Detach(measurement.measurementToggle);
  if (tableButton != nullptr) {
    Detach(tableButton);
    delete tableButton;
    tableButton = nullptr;
  }
  DeleteAnimationControls();
  const PegRect& row = panel->client;
  PegRect dropRect = PegRect::Make(row.left, row.top, row.left + 44, row.bottom);
  animationDropDown = new QVDropDownButton(dropRect, AnimationItems(), 2, 1, 1, kControlStyle);
  animationUiButton = new PegBitmapButton(PegRect::Make(row.left, row.top, row.left + 41, row.bottom),
                                          ToolbarLabelPicture("ANIM"), kAnimationUiCommand, kControlStyle, kControlType,
                                          true);
  const GeometryAnimationList& list = Drawing()->animationList;
  int32_t position = list.stepIndex;
  if (position > list.stepCount - 1) position = list.stepCount - 1;
  if (position < 0) position = 0;
  PegScrollInfo info;
  info.minimum = 0;
  info.maximum = static_cast<int16_t>(list.stepCount);
  info.current = static_cast<int16_t>(position);
  info.step = 1;
  info.visible = 1;
  animationScroll = new QVToolbarScroll(PegRect::Make(row.left, row.top + 2, row.left + 149, row.top + 33), info,
                                        kStepControlId);
  stepControl = animationScroll->Bar();
  for (PegThing* control : {static_cast<PegThing*>(animationDropDown), static_cast<PegThing*>(animationScroll),
                            static_cast<PegThing*>(animationUiButton)})
    panel->AddChild(control, false);
  measurement.PlaceMeasurementRow();
  TurnToPanel(Toolbar(), panel);
  if (PegThing* bar = Toolbar()) {
    bar->Invalidate();
    bar->Draw();
  }
}

void GeometryModuleWindow::HideAnimationToolbar() {
  if (Toolbar() == nullptr || animationControlsShown == 0) return;
  PegThing* panel = animationDropDown != nullptr ? animationDropDown->parent : nullptr;
  for (PegThing* control : {static_cast<PegThing*>(animationDropDown), static_cast<PegThing*>(animationUiButton),
                            static_cast<PegThing*>(animationScroll)}) {
    // The keys a control held (the step slider's) go to the drawing.
    if (HoldsFocus(control)) PegSetFocus(this);
    Detach(control);
  }
  if (panel != nullptr) {
    if (measurement.measurementBox != nullptr) panel->AddChild(measurement.measurementBox, false);
    if (measurement.measurementToggle != nullptr) panel->AddChild(measurement.measurementToggle, false);
  }
  animationControlsShown = 0;
  measurement.PlaceMeasurementRow();
  UpdateTableButton();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  TurnToPanel(Toolbar(), panel);
  if (PegThing* bar = Toolbar()) {
    bar->Invalidate();
    bar->Draw();
  }
}

void GeometryModuleWindow::DropOrphanToolbarControls() {
  // What is not on the toolbar now is the window's own to delete.
  if (animationControlsShown != 0) {
    for (PegThing** orphan : {&measurement.measurementBox, reinterpret_cast<PegThing**>(&measurement.measurementToggle)}) {
      if (*orphan != nullptr && (*orphan)->parent == nullptr) delete *orphan;
      *orphan = nullptr;
    }
  }
  for (PegThing* control : {static_cast<PegThing*>(animationDropDown), static_cast<PegThing*>(animationUiButton),
                            static_cast<PegThing*>(animationScroll)})
    if (control != nullptr && control->parent == nullptr) delete control;
  animationDropDown = nullptr;
  animationUiButton = nullptr;
  animationScroll = nullptr;
  stepControl = nullptr;
  animationControlsShown = 0;
}

}  // namespace geomapp
