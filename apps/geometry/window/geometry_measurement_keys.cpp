// The measurement box's neighbours in a Geometry window: the on-screen keys
// over measurement values, the input focus between the drawing and the
// box, and the Measurement menu's items enabled by what the box's kind
// drop-down offers.
#include "apps/geometry/window/geometry_measurement_keys.h"

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/qv_drop_down_button.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "plot/framework/geom_window.h"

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

PegThing* CurrentFocus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

}  // namespace

PegMessage* GMTextKey::SendSignal(uint8_t signal) {
  if (owner == nullptr || !owner->FocusMeasurementBox()) return nullptr;
  return QVTextKey::SendSignal(signal);
}

void GeometryModuleWindow::UpdateMeasurementMenu(const QVDropDownButton* kinds) {
  for (const MeasurementItem& item : kMeasurementItems) {
    const bool on = kinds != nullptr && (Offers(kinds, static_cast<uint16_t>(item.measurement - kCommandOffset)) ||
                                         Offers(kinds, static_cast<uint16_t>(item.measurement - kSecondFormOffset)));
    SetMenuItemEnabled(item.measurement, on);
    if (item.slider != 0) SetMenuItemEnabled(item.slider, on);
  }
}

bool GeometryModuleWindow::IsTextKeyKindShown() const {
  return measurementKindButton != nullptr && measurementKindButton->IsVisible() &&
         measurementKindButton->CurrentId() == kTextKeyKind;
}

bool GeometryModuleWindow::FocusMeasurementBox() {
  if (measurementBox == nullptr || !measurementBox->IsVisible()) return false;
  PegSetFocus(measurementBox);
  return true;
}

bool GeometryModuleWindow::IsMeasurementBoxFocused() const {
  return measurementBox != nullptr && CurrentFocus() == measurementBox;
}

void GeometryModuleWindow::FocusMeasurementBoxForKeys() {
  const uint16_t code = SelectionMeasurementCode(false);
  if (Drawing()->selection.Get() == nullptr) return;
  for (uint16_t keyed : kKeyedCodes)
    if (code == keyed) FocusMeasurementBox();
}

void GeometryModuleWindow::FocusDrawing() {
  PegThing* focus = CurrentFocus();
  if (measurementBox != nullptr && focus == measurementBox) PegSetFocus(this);
  else if (focus != this) skipFocusRefresh = 1;
}

void GeometryModuleWindow::RemoveTextKeys() {
  for (GMTextKey* key : textKeys) {
    if (drawingWindow_ != nullptr && key->parent != nullptr) key->parent->RemoveChild(key, false);
    delete key;
  }
  textKeys.clear();
}

}  // namespace geomapp
