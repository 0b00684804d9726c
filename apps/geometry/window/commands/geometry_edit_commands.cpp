// The Geometry window's Edit menu: delete, cut, copy, paste and select all,
// hide and show, names, pins, thickness, number formats, the style dialog,
// drawing order and clearing the constraints. Each command that changes the
// drawing makes the window the frame's undo record afterwards.
#include <cstdint>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/dialogs/geometry_style_collection.h"
#include "apps/geometry/window/dialogs/geometry_style_values.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/single_selections.h"
#include "geometry/objects/geometry_selection.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"

namespace geomapp {
namespace {

enum : uint16_t {
  kCutCommand = 1026,
  kCopyCommand = 1027,
  kPasteCommand = 1028,
  kDeleteCommand = 1029,
  kSelectAllCommand = 1030,
  kShowAllCommand = 2036,
  kClearConstraintsCommand = 2017,
  kStyleCommand = 2138,
  kHideCommand = 2105,
  kShowNameCommand = 2098,
  kHideNameCommand = 2099,
  kPinCommand = 2101,
  kThickerCommand = 2102,
  kThinnerCommand = 2103,
  kUnpinCommand = 2104,
  kNumberFormatCommand = 2100,
  kToFrontCommand = 2139,
  kToBackCommand = 2140,
  kAllTextCommand = 2141,
};
// The heap the order and style commands need.
constexpr uint64_t kEditHeapNeed = 17408;
// The paste's step without a grid, in pixels.
constexpr int32_t kPastePixels = 10;
// A current selection of several polygons names every object.
constexpr uint32_t kSeveralPolygons = 21;
// The number-format dialog's value for formats that differ.
constexpr int32_t kFormatsDiffer = -999;
// The answer that confirms a dialog.
constexpr uint32_t kConfirmed = 1002;
// The style dialog's levels: the line style alone, with the colour, with
// the fill.
constexpr uint32_t kLineStyleLevel = 2;
constexpr uint32_t kLineAndColourStyleLevel = 3;
constexpr uint32_t kFillStyleLevel = 5;

// An object's fill colour, or 254 when it is not filled.
uint16_t FillOf(const gobject* o) {
  const bool filled = (o->optionFlags & GeometryDocument::kFilledBit) != 0 && o->attrC != kStyleUnseen;
  return filled ? o->attrC : kStyleNoFill;
}

// The kit's text fields take cut, copy, paste and Select All themselves.
bool FocusIsTextField() {
  PegPresentationManager* manager = PegGetPresentationManager();
  const PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr) return false;
  const uint8_t code = focus->type_code;
  return code == 22 || code == 88 || code == 154 || code == 165;
}

std::vector<gobject*> SelectedObjects(const GeometryDocument& d) {
  std::vector<gobject*> out;
  d.ForEachSelected([&out](gobject* o) { out.push_back(o); });
  return out;
}

// The polygon's fill after the dialog: no fill removes the polygon the
// drawing holds for the selection (a polygon selected itself only loses
// its fill), any other fill makes that polygon when the drawing has none
// and gives it the colour and level.
void ApplyPolygonFill(GeometryDocument& d, geomsel::PolygonGeometrySelection* selection, gobject* fillObject,
                      const StyleCollection& values) {
  if (values.fill == kStyleMixed || values.fill == kStyleUnseen) return;
  if (values.fill == kStyleNoFill) {
    if (fillObject == nullptr) return;
    if (selection->chosenDirectly != 0) fillObject->optionFlags &= static_cast<uint16_t>(~GeometryDocument::kFilledBit);
    else d.engine.RemoveWithDependents(fillObject);
    return;
  }
  if (fillObject == nullptr) {
    gob_list selected;
    for (gobject* o : SelectedObjects(d)) selected.Append(o);
    fillObject = gpolygon::FromSelection(selected);
    if (fillObject == nullptr) return;
    d.engine.AddObject(fillObject);
  }
  fillObject->attrC = values.fill;
  fillObject->optionFlags |= GeometryDocument::kFilledBit;
  if (values.fillLevel != kStyleUnseen && values.fillLevel != kStyleMixedFillLevel) fillObject->attrD = values.fillLevel;
}

bool IsEditClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

}  // namespace

void GeometryModuleWindow::DeleteSelected() {
  GeometryDocument& d = *Drawing();
  d.DeleteSelected();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  d.engine.Solve();
  RefreshView();
  d.NotifyChangedFrom(this);
  MakeCurrent();
  ClearStatusField1();
  StopAnimation();
}

void GeometryModuleWindow::PasteFromFrameClipboard() {
  QVMainFrame* frame = GetMainFrame();
  auto* clipboard = frame != nullptr ? dynamic_cast<QVClipboard*>(frame->GetClipboardContents()) : nullptr;
  TZWorldWindow* world = drawingWindow_->World();
  if (clipboard == nullptr || world == nullptr) return;
  GeometryDocument& d = *Drawing();
  // One grid unit, else 10 pixels, right and down.
  const OBCDRect& r = world->worldRect;
  const OBCD step = d.gridOn != 0 ? ObcdFromInt(1)
                                  : ObcdDivideByInt(ObcdMultiply(ObcdFromInt(kPastePixels), ObcdMinus(r.xmax, r.xmin)),
                                                    drawingWindow_->client.Width());
  d.PasteFromClipboard(clipboard, OBCDPoint(step, ObcdNegate(step)));
  d.engine.Solve();
  d.RebuildSelection();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  RefreshView();
  d.NotifyChangedFrom(this);
  MakeCurrent();
  ShowSelectionStatus();
}

void GeometryModuleWindow::NumberFormat() {
  ClearStatusField1();
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  const bool noneSelected = d.CountSelected() == 0;
  int32_t kind = 0, digits = 0;
  bool same = true;
  const uint32_t able = d.CommonSelectionNumberFormat(&kind, &digits, &same, noneSelected);
  if (able == 0 && !noneSelected) return;
  if (able == 0 || !same) kind = digits = kFormatsDiffer;
  if (!RunNumberFormatDialog(&kind, &digits)) return;
  d.SetSelectionNumberFormat(kind, digits, noneSelected);
  RefreshView();
  MakeCurrent();
}

void GeometryModuleWindow::ChangeDrawingOrder(bool front) {
  if (!CheckHeapAvailableAndRecover(kEditHeapNeed, 1, 0) || Drawing()->selection.Get() == nullptr) return;
  ClearStatusField1();
  // The move takes the undo point itself.
  BringSelectionToFront(front);
  MakeCurrent();
}

void GeometryModuleWindow::AllTextToFront() {
  if (!CheckHeapAvailableAndRecover(kEditHeapNeed, 1, 0)) return;
  Drawing()->SaveUndoPoint();
  ClearStatusField1();
  BringTextToFront();
  shell::BusyBegin();
  RefreshView();
  MakeCurrent();
}

void GeometryModuleWindow::ClearConstraints() {
  GeometryDocument& d = *Drawing();
  d.ClearConstraints();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  RefreshView();
  d.NotifyChangedFrom(this);
  ClearStatusField1();
}

void GeometryModuleWindow::StyleCommand() {
  if (!CheckHeapAvailableAndRecover(kEditHeapNeed, 1, 0)) return;
  DrawBracket bracket(drawingWindow_);
  GeometryDocument& d = *Drawing();
  std::vector<gobject*> objects = SelectedObjects(d);
  const bool allByDefault = objects.empty();
  if (allByDefault) {
    d.SelectAllMarks();
    objects = SelectedObjects(d);
  }
  // Hidden objects take no part.
  std::vector<gobject*> shown;
  for (gobject* o : objects) {
    if (o->IsShown()) shown.push_back(o);
    else o->displayFlags &= static_cast<uint16_t>(~gdisplay::kMarked);
  }
  if (!shown.empty()) d.RebuildSelection();
  // A polygon's vertices or sides selected: the polygon's fill is styled,
  // unless one of its arcs has a fill of its own.
  auto* polygon = d.selection.Get() != nullptr && d.selection.Get()->GetKind() == geomsel::PolygonGeometrySelection::kKind
                      ? static_cast<geomsel::PolygonGeometrySelection*>(d.selection.Get())
                      : nullptr;
  bool polygonFill = polygon != nullptr;
  for (gobject* o : shown)
    if (o->GetTypeCode() == gtype::kArc && FillOf(o) != kStyleNoFill) polygonFill = false;
  StyleCollection values = CollectStyle(shown, d.currentStyle.fillLevel, polygonFill);
  gobject* fillObject = nullptr;
  if (polygonFill) {
    fillObject = polygon->chosenDirectly != 0 ? polygon->Object() : polygon->FindMatchingPolygon(d.engine.objects);
    if (fillObject != nullptr) {
      values.fill = FillOf(fillObject);
      values.fillLevel = fillObject->attrD;
    } else if (values.level < kFillStyleLevel) {
      values.fill = kStyleNoFill;
      values.fillLevel = d.currentStyle.fillLevel;
    }
    values.level = kFillStyleLevel;
  }
  // Lines that keep their colour beside objects that take one: the colour
  // takes part.
  if (values.level == kLineStyleLevel && values.colour != kStyleUnseen) values.level = kLineAndColourStyleLevel;
  bool confirmed = false;
  if (values.counted != 0) {
    ClearStatusField1();
    d.SaveUndoPoint();
    // The dialog's record: the thickness goes by the line style of its look.
    GeometryStyle style;
    style.colour = values.colour;
    style.thickness = ThicknessToLineStyle(values.thickness);
    style.lineStyle = values.lineStyle;
    style.fill = values.fill;
    style.fillLevel = values.fillLevel;
    // Objects selected only for the command are not shown selected meanwhile.
    if (allByDefault) d.DeselectAllMarks();
    const uint32_t answer = values.level == 1 ? ColorDialog(&style) : StyleDialog(&style, values.level, values.text);
    confirmed = answer == kConfirmed;
    if (confirmed) {
      // Every value that is not mixed goes to the objects that take it.
      values.colour = style.colour;
      values.thickness = LineStyleToThickness(style.thickness);
      values.lineStyle = style.lineStyle;
      values.fill = style.fill;
      values.fillLevel = style.fillLevel;
      for (gobject* o : shown) ApplyCollectedStyle(o, values);
      if (polygonFill) ApplyPolygonFill(d, polygon, fillObject, values);
    }
  }
  if (allByDefault) {
    d.SelectAll(false);
  } else {
    for (gobject* o : shown) o->displayFlags |= gdisplay::kMarked;
    d.RebuildSelection();
  }
  if (values.counted == 0) return;
  d.engine.Solve();
  RefreshView();
  d.NotifyChangedFrom(this);
  ClearStatusField1();
  MakeCurrent();
  if (confirmed) SaveModuleState();
}

bool GeometryModuleWindow::HandleEditCommand(const PegMessage& message) {
  const uint16_t type = message.type;
  const bool clipboardMessage = type == kMsgCut || type == kMsgCopy || type == kMsgPaste;
  if (!clipboardMessage && type < kMsgFirstSignal) return false;
  const bool cut = type == kMsgCut || IsEditClick(type, kCutCommand);
  const bool copy = type == kMsgCopy || IsEditClick(type, kCopyCommand);
  const bool paste = type == kMsgPaste || IsEditClick(type, kPasteCommand);
  const bool selectAll = IsEditClick(type, kSelectAllCommand);
  if ((cut || copy || paste || selectAll) && FocusIsTextField()) return false;
  GeometryDocument& d = *Drawing();
  // No current selection: the name, pin and thickness commands take every object.
  const GeometrySelection* s = d.selection.Get();
  if (IsEditClick(type, kDeleteCommand)) {
    DeleteSelected();
  } else if (cut) {
    CopySelection();
    DeleteSelected();
  } else if (copy) {
    CopySelection();
  } else if (paste) {
    shell::BusyBegin();
    PasteFromFrameClipboard();
  } else if (selectAll) {
    FocusDrawing();
    ClearStatusField1();
    d.SelectAll(true);
    measurement.UpdateMeasurementKindButton();
    measurement.ShowSelectionValue(false);
    RefreshView();
  } else if (IsEditClick(type, kHideCommand)) {
    ClearStatusField1();
    d.SetVisibility(false);
    d.SelectAll(false);
    measurement.UpdateMeasurementKindButton();
    measurement.ShowSelectionValue(false);
    RefreshView();
    MakeCurrent();
  } else if (IsEditClick(type, kShowAllCommand)) {
    ClearStatusField1();
    d.ShowAll();
    RefreshView();
    MakeCurrent();
  } else if (IsEditClick(type, kShowNameCommand) || IsEditClick(type, kHideNameCommand)) {
    ClearStatusField1();
    d.SetNamesShown(IsEditClick(type, kShowNameCommand), s == nullptr || s->GetKind() == kSeveralPolygons);
    RefreshView();
    MakeCurrent();
  } else if (IsEditClick(type, kPinCommand) || IsEditClick(type, kUnpinCommand)) {
    d.SaveUndoPoint();
    PinSelection(IsEditClick(type, kPinCommand), s == nullptr);
    RefreshView();
    MakeCurrent();
  } else if (IsEditClick(type, kThickerCommand) || IsEditClick(type, kThinnerCommand)) {
    ClearStatusField1();
    d.StepThickness(IsEditClick(type, kThickerCommand) ? 1 : -1, s == nullptr);
    RefreshView();
    MakeCurrent();
  } else if (IsEditClick(type, kNumberFormatCommand)) {
    NumberFormat();
  } else if (IsEditClick(type, kStyleCommand)) {
    StyleCommand();
  } else if (IsEditClick(type, kToFrontCommand) || IsEditClick(type, kToBackCommand)) {
    ChangeDrawingOrder(IsEditClick(type, kToFrontCommand));
  } else if (IsEditClick(type, kAllTextCommand)) {
    AllTextToFront();
  } else if (IsEditClick(type, kClearConstraintsCommand)) {
    ClearConstraints();
    RestoreToolMode();
  } else {
    return false;
  }
  return true;
}

}  // namespace geomapp
