/*
 * Converts pen positions and pixel distances into chart picks, selection changes, snapped world
 * values and pasted curves. A pick maps the client pixel to a world point, builds a rectangle
 * around it and asks the chart; PickChartAt then applies the answer as the selection. A drag
 * starts from the selected position, moves it by pixels and hands back the difference to a rounded
 * value. The functions keep no state between calls.
 */
#include "plot/charts/graphs/chart_pointer_services.h"

#include <string>

#include "framework/clipboard/clipboard_capture.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "geometry/math/obcd_range.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/graph_descriptions.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/regression/scaled_function.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"

namespace {

// World length of one pixel: at 20 pixels per unit it is 1 / 20 = 0.05.
OBCD PixelSize(const OBCD& pixelsPerUnit) { return ObcdDivide(ObcdFromInt(1), pixelsPerUnit); }

}  // namespace

OBCDRect ChartPickRect(const TZWorldWindow& world, const OBCDPoint& at, int32_t tolerance) {
  const OBCD n = ObcdFromInt(tolerance);
  // The two axes have their own scales, so the rectangle may be oblong in world units: tolerance 4
  // is 0.2 at 20 pixels per unit, but 0.4 at 10.
  const OBCD dx = ObcdTimes(n, PixelSize(world.xPixelsPerUnit));
  const OBCD dy = ObcdTimes(n, PixelSize(world.yPixelsPerUnit));
  return OBCDRect(ObcdMinus(at.x, dx), ObcdMinus(at.y, dy), ObcdPlus(at.x, dx), ObcdPlus(at.y, dy));
}

bool PickChartElement(const GeomWindow& area, CalcGraph& chart, const QVPoint& point, int32_t tolerance,
                      ChartPickedElement* out) {
  TZWorldWindow* world = area.World();
  if (world == nullptr) return false;
  // ScreenToWorld works in screen pixels, so the client origin is added first; pixel 15 in a
  // client area starting at 100 becomes 115.
  const QVPoint screen(static_cast<int16_t>(point.x + area.client.left), static_cast<int16_t>(point.y + area.client.top));
  out->world = world->ScreenToWorld(screen);
  bool same = false, second = false;
  out->element = chart.PickAt(ChartPickRect(*world, out->world, tolerance), out->world, same, second);
  // When the chart reports its own selection, held stays empty, because the pick must not own an
  // element the chart already has.
  out->onSelection = same;
  // A new element nobody takes is freed with the pick.
  out->held = GeometrySelectionRef(same ? nullptr : out->element);
  return true;
}

ChartPick PickChartAt(const GeomWindow& area, CalcGraph& chart, const QVPoint& point, bool select, int32_t tolerance) {
  ChartPick pick;
  ChartPickedElement picked;
  // Without a world window the default pick goes back: no hit and nothing changed.
  if (!PickChartElement(area, chart, point, tolerance, &picked)) return pick;
  pick.world = picked.world;
  pick.hit = picked.element != nullptr;
  pick.onSelection = picked.onSelection;
  // A hit on the present selection leaves it alone. A new element replaces it even without select,
  // while a miss reaches SetSelection with null only when select is set. The call must come while
  // picked is alive, since its reference to the new element ends on return.
  if (!picked.onSelection && (select || pick.hit)) {
    chart.SetSelection(picked.element);
    pick.changed = true;
  }
  return pick;
}

QVRect ChartSelectionPixelRect(CalcGraph* chart, TZWorldWindow* world, const PegRect& client) {
  OBCDRect bounds;
  if (chart == nullptr || world == nullptr || !chart->GetSelectionBounds(bounds))
    return QVRect(0, 0, static_cast<int16_t>(client.right - client.left),
                  static_cast<int16_t>(client.bottom - client.top));
  QVRect r = world->WorldRectToScreen(bounds);
  // The world window answers in screen pixels; subtracting the client origin makes the outline
  // relative to the drawing area.
  r.Offset(PegPackPoint(static_cast<int16_t>(-client.left), static_cast<int16_t>(-client.top)));
  // Both edges count, so left = right = 40 is 1 pixel wide and becomes 37 to 43. Height is tested
  // separately, so a thin vertical outline grows sideways only.
  if (r.right - r.left + 1 < 2) {
    r.left = static_cast<int16_t>(r.left - 3);
    r.right = static_cast<int16_t>(r.right + 3);
  }
  if (r.bottom - r.top + 1 < 2) {
    r.top = static_cast<int16_t>(r.top - 3);
    r.bottom = static_cast<int16_t>(r.bottom + 3);
  }
  return r;
}

OBCD SnapToPixel(const OBCD& value, const OBCD& pixelsPerUnit) {
  const OBCD size = PixelSize(pixelsPerUnit);
  // At 20 pixels per unit, 1.234 gives the range 1.184 to 1.284, from which the rounding picks its
  // value.
  return PickRoundValue(ObcdMinus(value, size), ObcdPlus(value, size));
}

OBCD SnappedPixelMove(const OBCD& c, int32_t pixels, const OBCD& pixelsPerUnit, bool upward, OBCD& change) {
  const OBCD moved = ObcdPlus(c, ObcdTimes(ObcdFromInt(upward ? -pixels : pixels), PixelSize(pixelsPerUnit)));
  const OBCD rounded = SnapToPixel(moved, pixelsPerUnit);
  // Measured from the starting coordinate, not from the unrounded move, so that c plus change
  // lands on the snapped value. Upward by 10 pixels from 2 at 20 per unit gives 1.5 before
  // snapping; if 1.5 is picked, change is -0.5.
  change = ObcdMinus(rounded, c);
  return rounded;
}

OBCD ChartDragChange(const GeomWindow& area, CalcGraph& chart, int32_t pixels, bool vertical) {
  const TZWorldWindow* world = area.World();
  OBCDPoint p;
  OBCD change = ObcdFromInt(0);
  if (world == nullptr || !chart.GetSelectedPosition(p)) return change;
  // The vertical flag picks the coordinate and its scale and also reverses the sign. Only the
  // change is wanted, so the returned position is dropped.
  SnappedPixelMove(vertical ? p.y : p.x, pixels, vertical ? world->yPixelsPerUnit : world->xPixelsPerUnit, vertical,
                   change);
  return change;
}

std::unique_ptr<PegClipboard> ChartDropObject(CalcGraph* chart, PegThing* target) {
  // The chart is asked first, so a chart that refuses objects never causes a request to the drag
  // source.
  if (chart == nullptr || !chart->CanAcceptObject()) return nullptr;
  return std::unique_ptr<PegClipboard>(AskDragSourceForObject(target));
}

std::unique_ptr<CGScaledFunction> MakePastedChartCurve(const PegClipboard* clipboard, CalcGraph& chart) {
  if (clipboard == nullptr || !clipboard->HasFormat(0)) return nullptr;
  std::string text = clipboard->GetText();
  // Only one "=" is removed: "=x^2" becomes "x^2", and a lone "=" leaves an empty text, which
  // gives no curve.
  if (!text.empty() && text[0] == '=') text.erase(0, 1);
  if (text.empty()) return nullptr;
  // Classified as a geometry text (functions only, y = f(x) read as a
  // function); only a function graph becomes a curve.
  geomsel::GraphDescription description;
  geomsel::DescriptionFromText(&description, text.c_str(), 1, 0);
  std::unique_ptr<gobject> made(geomsel::MakeObjectFromDescription(&description));
  // Released only after the object has been built from it, and before the early returns below.
  geomsel::ReleaseGraphDescription(&description);
  auto* function = dynamic_cast<gfunction*>(made.get());
  // Both tests must pass: an object that casts to gfunction but carries another type code is
  // refused.
  if (function == nullptr || made->GetTypeCode() != gtype::kFunction) return nullptr;
  CalcGraphDataRef base;
  // The curve goes over the base data; if the chart's data hands back none, that data itself is
  // used.
  chart.GetData()->GetBaseData(base);
  auto curve =
      std::make_unique<CGScaledFunction>(function->GetExpressionText().Text(), base ? base.Get() : chart.GetData());
  // The text made a function of x that the chart can draw.
  if (dynamic_cast<CGScaledGraph*>(curve->graph) == nullptr) return nullptr;
  return curve;
}

void RefreshAfterChartDrag(QVMainFrame* frame) {
  if (frame == nullptr) return;
  QVModuleWindow* active = frame->ActiveWindow();
  // Without an active window there is no other window to ask for, and the base window alone can
  // still refresh.
  QVModuleWindow* other = active != nullptr ? frame->GetOtherWindow(active) : nullptr;
  QVModuleWindow* base = frame->BaseWindow();
  for (QVModuleWindow* w : {active, other}) {
    if (w != nullptr) w->Refresh();
  }
  // The pointer comparisons keep the base window from refreshing twice.
  if (base != nullptr && base != active && base != other &&
      (active == nullptr || base->type_code != active->type_code) &&
      (other == nullptr || base->type_code != other->type_code))
    base->Refresh();
}

void ToggleChartDropHighlight(PegThing* drawing) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || drawing == nullptr) return;
  drawing->Invalidate();
  screen->BeginDraw(drawing);
  // Inverting makes the call its own undo, so calls must come in pairs; an odd number leaves the
  // frame showing.
  screen->Rectangle(drawing, drawing->client, PegColor{0x0000, 0xFFFF, 0}, 1, kRopInvert);
  screen->EndDraw();
}
