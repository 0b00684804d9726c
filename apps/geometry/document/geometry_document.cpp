/*
 * Keeps a drawing's format settings in step with the calculator's setup, holds its undo point and
 * edits many objects at once. LoadFormatFromSetup takes the settings in together with a byte copy
 * of the setup; StoreFormatToSetup writes the drawing's values out, and RestoreSetupFormat puts
 * the copy back. Bulk edits run a small function through ForEachObject over the engine's user
 * objects. Those that alter display or option flags call SaveUndoPoint before the first change,
 * because the checkpoint has to hold the earlier state.
 */
#include "apps/geometry/document/geometry_document.h"

#include <algorithm>
#include <utility>

#include "framework/documents/app_state_records.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "geometry/objects/application_services.h"
#include "geometry/selection/selection_classes.h"
#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

namespace geomapp {
namespace {

// The Geometry Format fields of the setup.
enum FormatField : int32_t {
  kNumberFormatField = 0,
  kLengthUnitField = 1,
  kMeasureAngleField = 2,
  kFunctionAngleField = 3,
  kAxesField = 4,
  kGridField = 5,
};
// The order of the saved copy.
constexpr int32_t kSavedFieldOrder[6] = {0, 2, 3, 4, 5, 1};

bool TakesNumberFormat(const gobject* o) {
  const uint32_t t = o->GetTypeCode();
  return t == gtype::kMeasurement || t == gtype::kExpression;
}

uint16_t Thickness(const gobject* o) { return static_cast<uint16_t>((o->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift); }

// The value is masked after the shift, so a thickness too large for the pen field cannot spill
// into the other display flags.
void SetThickness(gobject* o, uint16_t thickness) {
  o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~gdisplay::kPenMask) |
                                          ((thickness << gdisplay::kPenShift) & gdisplay::kPenMask));
}

// The setup's axes bits of a drawing's axes mode: 0 → 3 (off), 1 → 1, 2 to 4 → 2.
uint32_t AxesBitsOf(uint32_t mode) { return mode == 0 ? 3 : mode == 1 ? 1 : 2; }

// The drag hook of the engine: a displacement snapped as the drawing snaps
// positions.
OBCDPoint SnapDragDisplacement(void* document, const OBCDPoint& displacement, const OBCD& snap) {
  if (document == nullptr) return displacement;
  // The void pointer must have been made from a GeometryDocument pointer. The class has two bases,
  // and this cast cannot adjust the address of a pointer to the second one.
  return static_cast<GeometryDocument*>(document)->SnapPosition(displacement, snap);
}

}  // namespace

uint16_t NextCycleColour(uint16_t c) {
  static constexpr uint16_t kCycle[] = {0, 1632, 25407, 2047, 63878, 65504, 63899};
  if (c == 254 || c == 255) return c;
  // The remainder closes the cycle: 63899 at index 6 gives (6 + 1) % 7 = 0, which is colour 0.
  for (size_t i = 0; i < std::size(kCycle); ++i)
    if (kCycle[i] == c) return kCycle[(i + 1) % std::size(kCycle)];
  return 0;
}

GeometryDocument::GeometryDocument() {
  // The selection classes its selections and stored measurements use.
  geomsel::RegisterGeometrySelections();
  SetAdjustDragDisplacementHook(SnapDragDisplacement);
  nameGeneratorRef = &nameGenerator;
  engine.SetNameGenerator(&nameGenerator);
  ResetToDefaults();
  SnapshotSetupFormat(true);
}

GeometryDocument::~GeometryDocument() {
  selection.Release();
  // Members are destroyed in reverse order of declaration, so nameGenerator goes before engine.
  // The engine has to drop its pointer now, or it would be left with a destroyed generator.
  engine.SetNameGenerator(nullptr);
}

void GeometryDocument::ResetToDefaults() {
  selection.Release();
  gridStep = ObcdFromInt(1);
  gridOn = 0;
  viewRect = OBCDRect(ObcdFromInt(-5), ObcdFromInt(-5), ObcdFromInt(5), ObcdFromInt(5));
  axesMode = 0;
  selectorMask = kAllObjectKinds;
  currentStyle = GeometryStyle();
  undoStyle = GeometryStyle();
  writeChildren = 1;
  // Comes last because it replaces the grid and axes values set above with those of the setup.
  LoadFormatFromSetup();
}

void GeometryDocument::SaveUndoPoint() {
  animationList.Purge();
  engine.Checkpoint();
  // The style lives outside the engine, so its earlier value is kept here. A command that changes
  // currentStyle must take the undo point first, or both copies would hold the new style.
  undoStyle = currentStyle;
  changedByUser = 1;
  ++undoPoints;
}

// The parts are exchanged, so a second call brings back what the first took away: with style A
// current and B kept, one call makes B current and the next A again.
void GeometryDocument::SwapUndo() {
  engine.Undo();
  animationList.SwapRemovals();
  std::swap(currentStyle, undoStyle);
}

void GeometryDocument::Clear() {
  SaveUndoPoint();
  // Animations and traces are taken out through the engine, so this comes before the engine is
  // emptied.
  animationList.RemoveAllAnimations(engine);
  animationList.RemoveAllTraces(engine);
  animationList.changed = 1;
  animationList.stop = 1;
  engine.Clear();
}

QVObjectFactory* GeometryDocument::CreateObjectFactory() { return new gobject_factory(); }

geomsel::GeometryObjectSelectorRef GeometryDocument::MakeSelector() {
  return geomsel::GeometryObjectSelectorRef(new geomsel::GeometryObjectSelector(&engine.userObjects, selectorMask));
}

void GeometryDocument::RebuildSelection() {
  geomsel::GeometryObjectSelectorRef selector = MakeSelector();
  selection = GeometrySelectionRef(selector.Get()->CreateSelection());
}

// ---- format settings ------------------------------------------------------------------------

void GeometryDocument::SetGridMode(uint32_t mode) {
  gridMode = mode;
  // Bit 0 decides whether the grid is on: modes 1 and 3 give 1, mode 2 gives 0. Writing gridMode
  // directly would leave gridOn behind.
  gridOn = static_cast<uint8_t>(mode & 1);
}

void GeometryDocument::LoadFormatFromSetup() {
  SetGridMode(static_cast<uint32_t>(shell::GetColorSetting(kGridField)));
  axesMode = shell::GetAxesSetting();
  measureAngle = static_cast<uint16_t>(shell::GetColorSetting(kMeasureAngleField));
  functionAngle = static_cast<uint16_t>(shell::GetColorSetting(kFunctionAngleField));
  numberFormat = static_cast<uint32_t>(shell::GetColorSetting(kNumberFormatField));
  lengthUnit = static_cast<uint32_t>(shell::GetColorSetting(kLengthUnitField));
  SnapshotSetupFormat(true);
}

void GeometryDocument::StoreFormatToSetup() {
  McsChangeFlagsGuard guard;
  shell::SetColorSetting(kGridField, static_cast<int32_t>(gridMode));
  // Modes 2, 3 and 4 all go out as 2, so the setup does not keep which of them the drawing had.
  shell::SetAxesSetting(AxesBitsOf(axesMode));
  shell::SetColorSetting(kMeasureAngleField, measureAngle);
  shell::SetColorSetting(kFunctionAngleField, functionAngle);
  shell::SetColorSetting(kNumberFormatField, static_cast<int32_t>(numberFormat));
  shell::SetColorSetting(kLengthUnitField, static_cast<int32_t>(lengthUnit));
  guard.Restore();
}

void GeometryDocument::StoreAxesToSetup() {
  McsChangeFlagsGuard guard;
  shell::SetAxesSetting(AxesBitsOf(axesMode));
  guard.Restore();
}

void GeometryDocument::SnapshotSetupFormat(bool force) {
  // Without force an existing copy stays, so a later call cannot replace it with values a drawing
  // has stored since.
  if (!force && savedFormatValid != 0) return;
  for (int i = 0; i < 6; ++i) savedFormat[i] = static_cast<uint8_t>(shell::GetColorSetting(kSavedFieldOrder[i]));
  savedFormatValid = 1;
}

void GeometryDocument::RestoreSetupFormat() {
  if (savedFormatValid == 0) return;
  McsChangeFlagsGuard guard;
  // The index order is that of the snapshot, so each byte returns to the field it came from. The
  // axes byte goes back as it was read, without AxesBitsOf.
  for (int i = 0; i < 6; ++i) shell::SetColorSetting(kSavedFieldOrder[i], savedFormat[i]);
  guard.Restore();
}

uint32_t GeometryDocument::ViewAxesSetting() const {
  if (axesMode == 0 || axesMode == 1) return axesMode;
  // An axes mode above 1 is refined by the grid: with axesMode 2, gridMode 2 gives 2, gridMode 1
  // gives 3 and gridMode 3 gives 4.
  return gridMode == 2 ? 2 : gridMode == 1 ? 3 : 4;
}

// ---- object-wide operations -----------------------------------------------------------------

void GeometryDocument::SetVisibility(bool shown) {
  SaveUndoPoint();
  ForEachObject(true, [shown](gobject* o) {
    if (shown) o->displayFlags |= gdisplay::kShown;
    else o->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  });
}

void GeometryDocument::ShowAll() {
  SaveUndoPoint();
  ForEachObject(false, [](gobject* o) { o->displayFlags |= gdisplay::kShown; });
}

void GeometryDocument::SetNamesShown(bool shown, bool all) {
  SaveUndoPoint();
  ForEachObject(!all, [shown](gobject* o) {
    if (shown) o->displayFlags |= gdisplay::kLabel;
    else o->displayFlags &= static_cast<uint16_t>(~gdisplay::kLabel);
  });
}

void GeometryDocument::StepThickness(int32_t step, bool includeUnselected) {
  SaveUndoPoint();
  ForEachObject(!includeUnselected, [step](gobject* o) {
    // A step moves by two and stops at the ends: 1 goes to 3, then 3 + 2 = 5 is held at 4;
    // downwards 4 goes to 2, then 2 - 2 = 0 is held at 1.
    SetThickness(o, static_cast<uint16_t>(std::clamp(Thickness(o) + 2 * step, 1, 4)));
  });
}

void GeometryDocument::SelectAllMarks() { engine.objects.SetMarkedAll(true); }

void GeometryDocument::DeselectAllMarks() { engine.objects.SetMarkedAll(false); }

void GeometryDocument::SelectAll(bool on) {
  if (on) SelectAllMarks();
  else DeselectAllMarks();
  // The marks come first because the selection is made from them; SelectAllMarks or
  // DeselectAllMarks alone leaves the held selection as it was.
  RebuildSelection();
}

uint32_t GeometryDocument::ToggleFilled() {
  SaveUndoPoint();
  uint32_t count = 0;
  ForEachObject(true, [&count](gobject* o) {
    // Each object flips its own bit, so a mixed selection stays mixed.
    o->optionFlags ^= kFilledBit;
    ++count;
  });
  return count;
}

uint32_t GeometryDocument::CountSelected() const {
  uint32_t count = 0;
  ForEachObject(true, [&count](gobject*) { ++count; });
  return count;
}

uint32_t GeometryDocument::CountSelectedExceptPoints() const {
  uint32_t count = 0;
  ForEachObject(true, [&count](gobject* o) { count += o->GetTypeCode() != gtype::kPoint ? 1 : 0; });
  return count;
}

// The first object that takes a number format sets both outputs, and later ones are compared with
// it: (2, 3) and then (2, 4) give format 2, digits 3, same false and count 2. With none, the
// formats stay -999 and same is true, so a caller has to look at the count first.
uint32_t GeometryDocument::CommonSelectionNumberFormat(int32_t* format, int32_t* digits, bool* same,
                                                        bool includeUnselected) const {
  uint32_t count = 0;
  *same = true;
  *format = -999;
  *digits = -999;
  ForEachObject(!includeUnselected, [&](gobject* o) {
    if (!TakesNumberFormat(o)) return;
    int32_t f = -999;
    int32_t d = -999;
    o->GetNumberFormat(&f, &d, false);
    if (count == 0) {
      *format = f;
      *digits = d;
    } else if (f != *format || d != *digits) {
      *same = false;
    }
    ++count;
  });
  return count;
}

bool GeometryDocument::SetSelectionNumberFormat(int32_t format, int32_t digits, bool includeUnselected) {
  bool accepted = false;
  ForEachObject(!includeUnselected, [&](gobject* o) {
    // The remaining objects are tried even after one has accepted, so true means that at least one
    // took the format.
    if (TakesNumberFormat(o) && o->SetNumberFormat(format, digits)) accepted = true;
  });
  return accepted;
}

void GeometryDocument::MarkMeasurementSources() {
  SaveUndoPoint();
  ForEachObject(true, [](gobject* o) {
    auto* m = o->GetTypeCode() == gtype::kMeasurement ? dynamic_cast<gmeasurement*>(o) : nullptr;
    // Other object types and measurements without a selection both end up as null here and are
    // passed over by one test.
    GeometrySelection* s = m != nullptr ? m->Selection() : nullptr;
    if (s == nullptr) return;
    for (int32_t i = 0; i < 2; ++i)
      if (gobject* source = s->GetObject(i)) source->displayFlags |= gdisplay::kMarked;
  });
}

// ---- current style --------------------------------------------------------------------------

void GeometryDocument::ApplyCurrentStyle(gobject* o) const {
  if (o == nullptr) return;
  o->attrA = currentStyle.colour;
  SetThickness(o, currentStyle.thickness);
  // The second colour word is the one lines, curves and dots are drawn in.
  o->attrB = currentStyle.colour;
  o->attrC = currentStyle.fill;
  o->attrD = currentStyle.fillLevel;
  // The filled bit follows the fill colour, so the two cannot disagree on an object styled here.
  if (currentStyle.fill != 254) o->optionFlags |= kFilledBit;
  else o->optionFlags &= static_cast<uint16_t>(~kFilledBit);
}

gpoint* GeometryDocument::MakePointAt(const OBCDPoint& at) const {
  auto* p = new gpoint(at);
  ApplyCurrentStyle(p);
  return p;
}

}  // namespace geomapp
