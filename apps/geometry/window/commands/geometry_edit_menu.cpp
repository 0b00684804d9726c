/*
 * Enables and disables the Edit menu's items to fit the drawing. UpdateEditMenu drives it: one
 * pass over the user objects gives counts, the counts become on and off states, and the items are
 * set from those states. The counting and the rules work on plain values and touch no menu. The
 * raw count of named objects also tells the slider bar whether to stay, before the current
 * selection is read for the states.
 */
#include "apps/geometry/window/commands/geometry_edit_menu.h"

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"

namespace geomapp {
namespace {

constexpr uint16_t kHideItem = 2105;
constexpr uint16_t kPinItems[] = {2104, 2101};
constexpr uint16_t kNumberFormatItem = 2100;
constexpr uint16_t kNameItems[] = {2099, 2098};
constexpr uint16_t kOrderItems[] = {2139, 2140, 2141, 2138};
constexpr uint16_t kUndoItem = 3846;

bool IsText(uint32_t type) { return type == gtype::kAnnotation || type == gtype::kAnnotation2D; }

}  // namespace

EditMenuCounts CountEditMenuObjects(const GeometryDocument& drawing) {
  EditMenuCounts c;
  gob_iterator it;
  const gob_list& list = drawing.engine.userObjects;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it)) {
    // Edges enter no count, so a drawing with nothing else keeps all at 0 and the order items off.
    if (o->IsEdge()) continue;
    ++c.all;
    const uint32_t type = o->GetTypeCode();
    if (type != gtype::kPolygon && o->IsShown()) c.onlyPolygonsOrHidden = false;
    if (!o->IsMarked()) continue;
    ++c.selected;
    const bool pinned = o->IsScreenAnchored();
    const bool valued = type == gtype::kExpression || type == gtype::kMeasurement;
    if ((valued || IsText(type)) && !pinned) ++c.pinnable;
    if (valued && !pinned) ++c.formattable;
    if (!valued && !IsText(type)) ++c.named;
  }
  return c;
}

EditMenuStates EditMenuStatesOf(EditMenuCounts c, bool hasSelection, bool animationRunning) {
  EditMenuStates s;
  if (hasSelection && c.selected != 0) {
    s.hide = true;
  } else if (c.pinnable != 0 || c.formattable != 0 || c.named != 0) {
    // A mixed choice turns these items off: with 3 selected, 2 of them named and 1 a pinnable
    // text, neither 2 nor 1 equals 3, so both become 0 while Hide stays on.
    for (uint32_t* n : {&c.pinnable, &c.formattable, &c.named})
      if (*n != c.selected) *n = 0;
    s.hide = true;
  } else {
    // Reached with nothing selected, or with only pinned objects marked and no selection object;
    // Hide stays off.
    c.pinnable = c.formattable = c.named = 1;
  }
  s.pin = c.pinnable >= 1;
  s.numberFormat = c.formattable >= 1;
  s.names = c.named >= 1;
  s.order = c.all >= 1 && !c.onlyPolygonsOrHidden;
  s.undo = !animationRunning;
  return s;
}

void GeometryModuleWindow::UpdateEditMenu() {
  if (GetMainFrame() == nullptr) return;
  GeometryDocument& d = *Drawing();
  const EditMenuCounts counts = CountEditMenuObjects(d);
  SliderFollowsSelection(counts.named != 0);
  const EditMenuStates s = EditMenuStatesOf(counts, d.selection.Get() != nullptr, animationRunning != 0);
  SetMenuItemEnabled(kHideItem, s.hide);
  for (uint16_t id : kPinItems) SetMenuItemEnabled(id, s.pin);
  SetMenuItemEnabled(kNumberFormatItem, s.numberFormat);
  for (uint16_t id : kNameItems) SetMenuItemEnabled(id, s.names);
  for (uint16_t id : kOrderItems) SetMenuItemEnabled(id, s.order);
  SetMenuItemEnabled(kUndoItem, s.undo);
}

}  // namespace geomapp
