// The Geometry window's view commands and view settings: zooming, panning,
// fitting and the View Window dialog over the drawing window's world
// range, the axes and the grid with their menu marks and setup fields.
#include "apps/geometry/window/geometry_view_commands.h"

#include <utility>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/measurement/geometry_measurement_box.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_window.h"
#include "geometry/math/obcd_range.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_rect.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/geometry_view_window_dialog.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace geomapp {
namespace {

constexpr int32_t kViewMostZoomOutSteps = 1000;
// The setup byte of the angle unit typed numbers are read in.
constexpr uint32_t kViewAngleUnitFlag = 2;
// "Geometry", the View Window dialog's header.
constexpr uint32_t kViewHeaderMessage = 9;
constexpr uint16_t kViewGridCommands[] = {2143, 2144, 2142};  // modes 1, 2, 3
constexpr uint16_t kViewToggleAxesCommand = 2016;
constexpr uint16_t kZoomInCommand = 900;
constexpr uint16_t kZoomOutCommand = 901;
constexpr uint16_t kZoomBoxCommand = 902;
constexpr uint16_t kPanCommand = 914;
constexpr uint16_t kZoomToFitCommand = 2134;
// A radio item of a menu signals that it was turned on.
constexpr uint8_t kViewSignalRadioOn = 11;

bool IsViewClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

bool IsViewRadioChoice(uint16_t type, uint16_t id) {
  return IsViewClick(type, id) || type == PegSignalType(id, kViewSignalRadioOn);
}

}  // namespace

bool GeometryViewCommands::HandleViewCommand(const PegMessage& message) {
  const uint16_t type = message.type;
  for (uint32_t mode = 1; mode <= 3; ++mode) {
    if (IsViewRadioChoice(type, kViewGridCommands[mode - 1])) {
      SetGridMode(mode);
      return true;
    }
  }
  if (IsViewClick(type, kViewToggleAxesCommand)) {
    ToggleAxes();
    return true;
  }
  if (IsViewClick(type, kZoomInCommand)) {
    ZoomIn();
    return true;
  }
  if (IsViewClick(type, kZoomOutCommand)) {
    ZoomOut();
    return true;
  }
  if (IsViewClick(type, kZoomBoxCommand) || IsViewClick(type, kPanCommand)) {
    window_.ClearStatusField1();
    if (IsViewClick(type, kZoomBoxCommand)) {
      shell::BusyBegin();
      window_.DrawingWindow()->SetZoomBoxMode();
    } else {
      window_.DrawingWindow()->SetPanMode();
    }
    return true;
  }
  if (IsViewClick(type, kZoomToFitCommand)) {
    ZoomToFit();
    return true;
  }
  // The frame's "View Window" item.
  if (IsViewClick(type, kCmdViewWindow) || (type == kMsgCommand && message.iData == kCmdViewWindow)) {
    RunViewWindow();
    return true;
  }
  if (type == kMsgViewChanged) {
    StoreViewRect();
    window_.RefreshView();
    return true;
  }
  return false;
}

bool GeometryViewCommands::FitViewAspect(GeometryView& view) {
  // A view kept on the other screen (the portrait drawing area is tall,
  // the landscape one wide) keeps its centre and takes this window's
  // aspect: the narrower range is widened, as Zoom to Fit does, so the
  // scales stay equal and all of the kept view stays in sight. A view as
  // tall as wide, or tall (wide) in a tall (wide) window, stays as it is.
  TZWorldWindow* world = window_.DrawingWindow()->World();
  if (world == nullptr || world->canvas == nullptr) return false;
  const PegRect& c = world->canvas->client;
  const int16_t w = static_cast<int16_t>(c.right - c.left), h = static_cast<int16_t>(c.bottom - c.top);
  if (w <= 0 || h <= 0) return false;
  const OBCD window = ObcdDivide(ObcdFromInt(h), ObcdFromInt(w));
  const OBCD kept = ObcdDivide(view.yRange.Width(), view.xRange.Width());
  const OBCD one = ObcdFromInt(1);
  const bool tallInWide = ObcdLess(one, kept) != 0 && ObcdLess(window, one) != 0;
  const bool wideInTall = ObcdLess(kept, one) != 0 && ObcdLess(one, window) != 0;
  if (!tallInWide && !wideInTall) return false;
  if (wideInTall)
    view.yRange.ScaleAboutCentre(&view.yRange, ObcdDivide(window, kept));
  else
    view.xRange.ScaleAboutCentre(&view.xRange, ObcdDivide(kept, window));
  return true;
}

void GeometryViewCommands::ApplyDocumentViewSettings() {
  GeometryDocument& d = *window_.Drawing();
  fitted_ = false;
  if (GeometryView* view = window_.View()) {
    OBCDRect r;
    d.GetViewRect(&r);
    if (r.valid != 0 && ObcdLess(r.xmin, r.xmax) != 0 && ObcdLess(r.ymin, r.ymax) != 0) {
      view->xRange = OBCDRange(r.xmin, r.xmax);
      view->yRange = OBCDRange(r.ymin, r.ymax);
      fitted_ = FitViewAspect(*view);
      keptView_ = r;
    }
  }
  // The drawing's axes and grid as it keeps them.
  window_.DrawingWindow()->axesSetting = d.axesMode;
  window_.DrawingWindow()->ApplyAxesSetting();
  SyncGridMenu(true);
}

void GeometryViewCommands::SyncGridMenu(bool apply) {
  const uint32_t mode = window_.Drawing()->gridMode;
  if (apply) {
    SetGridMode(mode);
    return;
  }
  for (uint32_t m = 1; m <= 3; ++m) window_.MarkMenuItem(kViewGridCommands[m - 1], m == mode);
}

void GeometryViewCommands::KeepViewRect() {
  if (fitted_) {
    window_.Drawing()->SetViewRect(keptView_);
    return;
  }
  if (TZWorldWindow* world = window_.DrawingWindow()->World()) window_.Drawing()->SetViewRect(world->worldRect);
}

void GeometryViewCommands::StoreViewRect() {
  fitted_ = false;
  if (TZWorldWindow* world = window_.DrawingWindow()->World()) window_.Drawing()->SetViewRect(world->worldRect);
  // The keys over measurement values follow the new range once the drawing
  // has been drawn in it.
  if (window_.measurement.IsTextKeyKindShown())
    if (PegMessageQueue* queue = PegGetMessageQueue())
      queue->Push(PegMessage(PegSignalType(kRangeChangedCommand, kSignalClicked), &window_));
}

void GeometryViewCommands::ZoomIn() {
  window_.ClearStatusField1();
  shell::BusyBegin();
  {
    DrawBracket bracket(window_.DrawingWindow());
    window_.Drawing()->SaveUndoPoint();
    TZWorldWindow* world = window_.DrawingWindow()->World();
    GeometryView* view = window_.View();
    const OBCDRange keptX = view->xRange, keptY = view->yRange;
    world->overflowed = 0;
    window_.DrawingWindow()->Zoom(-1);
    // A step whose drawing overflowed the pixel coordinates is taken back:
    // the ranges exactly as they were, not a step out that rounds.
    if (world->overflowed != 0) {
      world->overflowed = 0;
      view->xRange = keptX;
      view->UpdateScale();
      view->yRange = keptY;
      view->UpdateScale();
      window_.DrawingWindow()->Redraw();
    } else {
      StoreViewRect();
    }
  }
  window_.RestoreToolMode();
}

void GeometryViewCommands::ZoomOut() {
  window_.ClearStatusField1();
  shell::BusyBegin();
  {
    DrawBracket bracket(window_.DrawingWindow());
    TZWorldWindow* world = window_.DrawingWindow()->World();
    // Out again while the drawing still overflows, within a bound.
    int32_t steps = 0;
    do {
      window_.DrawingWindow()->Zoom(1);
    } while (world->overflowed != 0 && ++steps < kViewMostZoomOutSteps);
  }
  shell::BusyBegin();
  StoreViewRect();
  window_.RestoreToolMode();
}

void GeometryViewCommands::ZoomToFit() {
  window_.ClearStatusField1();
  shell::BusyBegin();
  GeometryView* view = window_.View();
  OBCDRange x, y;
  view->FitRanges(&x, &y);
  view->xRange = x;
  view->UpdateScale();
  view->yRange = y;
  view->UpdateScale();
  // The scales stay equal: the narrower range is widened.
  window_.DrawingWindow()->MatchGraphAspect(true);
  window_.DrawingWindow()->Redraw();
  StoreViewRect();
  window_.RestoreToolMode();
}

void GeometryViewCommands::RunViewWindow() {
  window_.ClearStatusField1();
  TZWorldWindow* world = window_.DrawingWindow()->World();
  if (world == nullptr) return;
  // Typed angles are read in the drawing's function angle unit.
  const uint8_t savedUnit = shell::GetSetupFlag(kViewAngleUnitFlag);
  shell::SetSetupFlag(kViewAngleUnitFlag, static_cast<uint8_t>(shell::GetColorMode()));
  const OBCDRect old = world->worldRect;
  OBCD xmin = old.xmin, xmax = old.xmax;
  OBCD ymid = ObcdDivideByInt(ObcdPlus(old.ymin, old.ymax), 2);
  if (RunViewWindowDialog(kViewHeaderMessage, &xmin, &xmax, &ymid, nullptr) == kButtonOk) {
    shell::BusyBegin();
    if (ObcdLess(xmax, xmin) != 0) std::swap(xmin, xmax);
    // The drawing keeps its aspect: the height follows the width.
    const OBCD height =
        ObcdDivide(ObcdMultiply(ObcdMinus(old.ymax, old.ymin), ObcdMinus(xmax, xmin)), ObcdMinus(old.xmax, old.xmin));
    const OBCD half = ObcdDivideByInt(height, 2);
    const OBCDRect typed(xmin, ObcdMinus(ymid, half), xmax, ObcdPlus(ymid, half));
    world->overflowed = 0;
    {
      DrawBracket bracket(window_.DrawingWindow());
      window_.DrawingWindow()->SetViewRect(typed);
      const bool standard = ObcdEqual(xmin, ObcdFromInt(-5)) != 0 && ObcdEqual(xmax, ObcdFromInt(5)) != 0;
      if (world->overflowed != 0 && !standard) {
        world->overflowed = 0;
        window_.DrawingWindow()->SetViewRect(old);
      }
    }
    StoreViewRect();
  }
  shell::SetSetupFlag(kViewAngleUnitFlag, savedUnit);
}

void GeometryViewCommands::SetGridMode(uint32_t mode) {
  GeometryDocument& d = *window_.Drawing();
  d.SetGridMode(mode);
  // The drawing's grid is the one the setup's Grid field asks for.
  d.SnapshotSetupFormat(false);
  d.StoreFormatToSetup();
  for (uint32_t m = 1; m <= 3; ++m) window_.MarkMenuItem(kViewGridCommands[m - 1], m == mode);
  window_.RefreshView();
}

void GeometryViewCommands::ToggleAxes() {
  GeometryDocument& d = *window_.Drawing();
  const uint32_t next = (d.ViewAxesSetting() + 1) % 5;
  d.axesMode = next;
  window_.DrawingWindow()->axesSetting = next;
  window_.DrawingWindow()->ApplyAxesSetting();
  // The settings past the two of the axes alone carry a grid with them.
  if (next == 4) SetGridMode(3);
  else if (next == 3) SetGridMode(1);
  else if (next == 0) SetGridMode(2);
  else window_.RefreshView();
  d.StoreAxesToSetup();
}

}  // namespace geomapp
