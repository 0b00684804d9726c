// The measurement box's neighbours in a Geometry window: the on-screen keys
// over measurement values, the input focus between the drawing and the
// box, and the Measurement menu's items enabled by what the box's kind
// drop-down offers.
//
// While an expression is typed into the box, each shown measurement and
// expression of the drawing carries a key over its text that types its
// reference ("@" and its name) into the box; a point-valued measurement
// carries two, over the left and right halves, typing the reference to its
// x ("@NAMEX") and its y ("@NAMEY"). The objects being edited carry none
// (a formula cannot refer to itself).
#include "apps/geometry/window/measurement/geometry_measurement_keys.h"

#include <algorithm>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/qv_tabbed_window.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/single_selections.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/keyboards/soft_keys.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"

namespace geomapp {
namespace {

// The Measurement menu's items with their Slider items (0: none).
struct MeasurementItem {
  uint16_t measurement;
  uint16_t slider;
};
constexpr MeasurementItem kMeasurementItems[] = {{2201, 2300}, {2203, 0}, {2204, 0}, {2207, 0}, {2210, 0},
                                                 {2211, 0},    {2214, 2302}, {2218, 2303}, {2220, 0}, {2221, 2301}};
// An item's measurement command, and the command of its second form.
constexpr uint16_t kCommandOffset = 144;
constexpr uint16_t kSecondFormOffset = 221;
// The measurement codes whose values take typed keys.
constexpr uint16_t kTextKeyKind = 2068;
constexpr uint16_t kKeyedCodes[] = {2068, 2073};

bool Offers(const QVDropDownButton* drop, uint16_t command) {
  for (int32_t i = 0; i <= drop->LastIndex(); ++i)
    if (drop->Items()[i].id == command) return true;
  return false;
}

// The shown, defined measurements and expressions that are not being edited,
// with the text they show.
bool TakesTextKey(gobject* o) {
  const uint32_t type = o->GetTypeCode();
  if (type != gtype::kMeasurement && type != gtype::kExpression) return false;
  if (o->IsRemoved() || !o->IsShown() || !o->IsDefined() || o->IsMarked()) return false;
  // An angle's arc carries no text; its label does.
  if (auto* m = dynamic_cast<gmeasurement*>(o)) {
    gmeasurement::AttachmentBehavior* attachment = m->GetAttachment();
    if (attachment != nullptr && attachment->IsSymbol()) return false;
  }
  return true;
}

// A point-valued measurement: its reference takes a coordinate.
bool HasPointValue(gobject* o) {
  auto* m = dynamic_cast<gmeasurement*>(o);
  return m != nullptr && m->Selection() != nullptr && m->Selection()->IsPoint();
}

bool SameRect(const OBCDRect& a, const OBCDRect& b) {
  return a.valid == b.valid && ObcdEqual(a.xmin, b.xmin) != 0 && ObcdEqual(a.xmax, b.xmax) != 0 &&
         ObcdEqual(a.ymin, b.ymin) != 0 && ObcdEqual(a.ymax, b.ymax) != 0;
}

PegThing* CurrentFocus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

}  // namespace

GMTextKey::GMTextKey(GeometryModuleWindow* owner, const PegRect& rect, const char* label, const char* text,
                     uint16_t style)
    : QVTextKey(rect, label, text, kMeasurementTextKeyId, style), owner(owner) {
  AddStatus(kStatusPressKeepsFocus);
}

PegMessage* GMTextKey::SendSignal(uint8_t signal) {
  if (owner == nullptr) return nullptr;
  // Focusing the box again would select its whole text, which the key's
  // text would then replace.
  GeometryMeasurementPanel& panel = owner->measurement;
  if (!panel.IsMeasurementBoxFocused() && !panel.FocusMeasurementBox()) return nullptr;
  return QVTextKey::SendSignal(signal);
}

void GeometryMeasurementPanel::UpdateMeasurementMenu(const QVDropDownButton* kinds) {
  for (const MeasurementItem& item : kMeasurementItems) {
    const bool on = kinds != nullptr && (Offers(kinds, static_cast<uint16_t>(item.measurement - kCommandOffset)) ||
                                         Offers(kinds, static_cast<uint16_t>(item.measurement - kSecondFormOffset)));
    window_.SetMenuItemEnabled(item.measurement, on);
    if (item.slider != 0) window_.SetMenuItemEnabled(item.slider, on);
  }
}

bool GeometryMeasurementPanel::IsTextKeyKindShown() const {
  return measurementKindButton != nullptr && measurementKindButton->IsVisible() &&
         measurementKindButton->CurrentId() == kTextKeyKind;
}

bool GeometryMeasurementPanel::FocusMeasurementBox() {
  if (measurementBox == nullptr) return false;
  // The box's panel comes up when the tools' panel holds its place.
  auto* panels = dynamic_cast<QVTabbedWindow*>(window_.Toolbar());
  if (!measurementBox->IsVisible() && panels != nullptr && panels->IsVisible() && measurementBox->parent != nullptr &&
      measurementBox->parent == panels->SecondPanel())
    panels->ShowSecondPanelAndDraw();
  if (!measurementBox->IsVisible()) return false;
  PegSetFocus(measurementBox);
  return true;
}

bool GeometryMeasurementPanel::IsMeasurementBoxFocused() const {
  return measurementBox != nullptr && CurrentFocus() == measurementBox;
}

void GeometryMeasurementPanel::FocusMeasurementBoxForKeys() {
  const uint16_t code = window_.SelectionMeasurementCode(false);
  if (window_.Drawing()->selection.Get() == nullptr) return;
  for (uint16_t keyed : kKeyedCodes)
    if (code == keyed) FocusMeasurementBox();
}

void GeometryMeasurementPanel::AddTextKey(const PegRect& rect, const QVString& label, const QVString& text) {
  auto* key = new GMTextKey(&window_, rect, label.Text(), text.Text(), kKeyStyle);
  window_.DrawingWindow()->AddChild(key, false);
  textKeys.push_back(key);
}

void GeometryMeasurementPanel::CreateTextKeys() {
  RemoveTextKeys();
  TZWorldWindow* world = window_.DrawingWindow() != nullptr ? window_.DrawingWindow()->World() : nullptr;
  if (world == nullptr) return;
  savedViewRange_ = world->worldRect;
  savedViewRange_.valid = 1;
  const PegRect& area = window_.DrawingWindow()->client;
  gob_iterator it;
  for (gobject* o = window_.Drawing()->Objects().First(it); o != nullptr; o = window_.Drawing()->Objects().Next(it)) {
    if (!TakesTextKey(o)) continue;
    auto* text = static_cast<gannotation*>(o);
    const QVRect box = world->WorldRectToScreen(text->textBox);
    // Not drawn yet, or outside the drawing: no key.
    if (box.right <= box.left || box.bottom <= box.top) continue;
    if (box.right < area.left || box.left > area.right || box.bottom < area.top || box.top > area.bottom) continue;
    // A text the drawing's edge cuts to a sliver cannot be read or pressed:
    // no key over it (the whole text takes one again once it is in view).
    constexpr int16_t kMinShownKey = 7;
    const int16_t shownWide = static_cast<int16_t>(std::min(box.right, area.right) - std::max(box.left, area.left) + 1);
    const int16_t shownHigh = static_cast<int16_t>(std::min(box.bottom, area.bottom) - std::max(box.top, area.top) + 1);
    if (shownWide < kMinShownKey || shownHigh < kMinShownKey) continue;
    const PegRect rect = PegRect::Make(box.left, box.top, box.right, box.bottom);
    const QVString reference = gexpression::ReferenceTextFor(o);
    if (!HasPointValue(o)) {
      AddTextKey(rect, text->GetShownText(), reference);
      continue;
    }
    OBCDPoint value;
    static_cast<gmeasurement*>(o)->Selection()->GetPointValue(&value, static_cast<gmeasurement*>(o)->Selection()->valueIndex);
    const int16_t middle = static_cast<int16_t>((box.left + box.right) / 2);
    QVString x = reference, y = reference;
    x.AppendCString("X");
    y.AppendCString("Y");
    AddTextKey(PegRect::Make(box.left, box.top, middle, box.bottom), geomsel::CoordinateText(value.x), x);
    AddTextKey(PegRect::Make(static_cast<int16_t>(middle + 1), box.top, box.right, box.bottom),
               geomsel::CoordinateText(value.y), y);
  }
  window_.DrawingWindow()->Invalidate();
}

void GeometryMeasurementPanel::RefreshTextKeys() {
  TZWorldWindow* world = window_.DrawingWindow() != nullptr ? window_.DrawingWindow()->World() : nullptr;
  if (world == nullptr || !IsTextKeyKindShown()) return;
  if (!textKeys.empty() && savedViewRange_.valid != 0 && SameRect(savedViewRange_, world->worldRect)) return;
  CreateTextKeys();
}

void GeometryMeasurementPanel::RemoveTextKeys() {
  for (GMTextKey* key : textKeys) {
    if (window_.DrawingWindow() != nullptr && key->parent != nullptr) key->parent->RemoveChild(key, false);
    delete key;
  }
  textKeys.clear();
}

}  // namespace geomapp
