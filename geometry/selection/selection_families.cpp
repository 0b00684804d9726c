/*
 * Holds what the selection classes have in common: keeping their objects, streaming them, and
 * remembering the last chosen code by kind. The remembered codes live in one program-wide table
 * with an entry per row of kSelectionKinds, and RowOf leads kinds that share a code to one entry.
 * RememberCode writes valueIndex there and GetRememberedCode reads it back. Streaming puts the
 * base data first and the objects after it, and Read must follow the order of Write.
 */
#include "geometry/selection/selection_families.h"

#include "geometry/objects/gob_list.h"
#include "geometry/selection/code_button.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/single_selections.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomsel {
namespace {

constexpr size_t kKindRows = sizeof(kSelectionKinds) / sizeof(kSelectionKinds[0]);

struct RememberedCodeTable {
  RememberedCodeTable() { Reset(); }
  void Reset() {
    for (size_t i = 0; i < kKindRows; ++i) codes[i] = kSelectionKinds[i].rememberedCode;
  }
  uint16_t codes[kKindRows] = {};
};

RememberedCodeTable& RememberedCodes() {
  static RememberedCodeTable table;
  return table;
}

// The table row of a kind's remembered code (the row of the kind it shares).
size_t RowOf(uint32_t kind) {
  for (size_t i = 0; i < kKindRows; ++i)
    if (kSelectionKinds[i].kind == kind) {
      // A row that shares with itself ends the recursion, so the sharesWith links must not form a
      // longer loop.
      const uint32_t owner = kSelectionKinds[i].sharesWith;
      if (owner == kind) return i;
      return RowOf(owner);
    }
  // An unlisted kind lands on row 0, which keeps the index inside codes.
  return 0;
}

gobject* ReadHeldObject(QVReadFile& file) {
  // After a stream failure nothing more is read, and the caller's link is assigned null.
  if (!file.IsOk()) return nullptr;
  gobject* o = file.ReadObjectOf<gobject>();
  KeepReadObject(o);
  return o;
}

}  // namespace

// Returns a reference into the table, so assigning to it changes the code for all kinds sharing
// the row.
uint16_t& RememberedCodeOf(uint32_t kind) { return RememberedCodes().codes[RowOf(kind)]; }

void ResetRememberedCodes() { RememberedCodes().Reset(); }

// Null text gives an empty name, and the label is switched on even then. The lock is left to the
// caller.
void SetSelectedName(gobject* object, const char* text) {
  if (object == nullptr) return;
  object->SetName(QVString(text != nullptr ? text : ""));
  object->displayFlags |= gdisplay::kLabel;
}

// ---- one object -----------------------------------------------------------------------------

void SingleEntityGeometrySelection::RememberCode() {
  // Kind 0 keeps no remembered code; the test stops it from writing into a table row.
  if (GetKind() != 0) RememberedCodeOf(GetKind()) = static_cast<uint16_t>(valueIndex);
}

uint16_t SingleEntityGeometrySelection::GetRememberedCode() const {
  return GetKind() != 0 ? RememberedCodeOf(GetKind()) : static_cast<uint16_t>(valueIndex);
}

QVDropDownButton* SingleEntityGeometrySelection::CreateCodeButton() {
  return CreateCodeButtonFor(CodeButtonItemsOfKind(GetKind()), GetKind() == PolygonGeometrySelection::kKind);
}

bool SingleEntityGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  // A name is not a constraint, so it bypasses the engine and reports success even when no object
  // is held.
  if (valueIndex != kNameCode) return GeometrySelection::ApplyEdit(engine, text);
  SetSelectedName(Object(), text);
  locked = 1;
  return true;
}

bool SingleEntityGeometrySelection::IsLocked(constraint_engine& engine) {
  if (valueIndex != kNameCode) return GeometrySelection::IsLocked(engine);
  // For the name code this query also clears the flag that ApplyEdit sets, so a name does not
  // report as locked.
  locked = 0;
  return false;
}

bool SingleEntityGeometrySelection::IsDoomed() const {
  const gobject* o = Object();
  return o != nullptr && o->IsDoomed();
}

void SingleEntityGeometrySelection::Write(QVWriteFile& file) {
  GeometrySelection::Write(file);
  file.WriteObject(Object());
}

void SingleEntityGeometrySelection::Read(QVReadFile& file) {
  GeometrySelection::Read(file);
  object_.Assign(ReadHeldObject(file));
}

// ---- two objects ----------------------------------------------------------------------------

void TwoEntityGeometrySelection::RememberCode() {
  if (GetKind() != 0) RememberedCodeOf(GetKind()) = static_cast<uint16_t>(valueIndex);
}

uint16_t TwoEntityGeometrySelection::GetRememberedCode() const {
  return GetKind() != 0 ? RememberedCodeOf(GetKind()) : static_cast<uint16_t>(valueIndex);
}

QVDropDownButton* TwoEntityGeometrySelection::CreateCodeButton() {
  return CreateCodeButtonFor(CodeButtonItemsOfKind(GetKind()), false);
}

gobject* TwoEntityGeometrySelection::GetObject(int32_t index) const {
  return index == 0 ? First() : index == 1 ? Second() : nullptr;
}

bool TwoEntityGeometrySelection::IsDoomed() const {
  // One doomed object is enough to doom the pair; an empty link does not count.
  for (const gobject* o : {First(), Second()})
    if (o != nullptr && o->IsDoomed()) return true;
  return false;
}

void TwoEntityGeometrySelection::Write(QVWriteFile& file) {
  GeometrySelection::Write(file);
  file.WriteObject(First());
  file.WriteObject(Second());
}

void TwoEntityGeometrySelection::Read(QVReadFile& file) {
  GeometrySelection::Read(file);
  // The order carries meaning: the line-and-circle class takes First as the line and Second as the
  // circle.
  first_.Assign(ReadHeldObject(file));
  second_.Assign(ReadHeldObject(file));
}

// ---- every closed figure --------------------------------------------------------------------

OBCD* MultiPolygonGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  if (list_ == nullptr) return out;
  if (code == kAreaCode) *out = list_->SumAreas();
  else if (code == kCircumferenceCode) *out = list_->SumPerimeters();
  return out;
}

QVString* MultiPolygonGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  // Without this test other codes would show the 0 of GetValue as text.
  if (code != kAreaCode && code != kCircumferenceCode) return out;
  OBCD v{};
  *out = RoundedValueText(*GetValue(&v, code));
  return out;
}

QVString* MultiPolygonGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  return MessageLabel(out, code == kAreaCode ? 1373 : code == kCircumferenceCode ? 1374 : 0);
}

QVDropDownButton* MultiPolygonGeometrySelection::CreateCodeButton() {
  return CreateCodeButtonFor(CodeButtonItemsOfKind(kKind), true);
}

bool MultiPolygonGeometrySelection::IsNumber() const {
  return valueIndex == kAreaCode || valueIndex == kCircumferenceCode;
}

void MultiPolygonGeometrySelection::Read(QVReadFile& file) {
  GeometrySelection::Read(file);
  // Reading does not restore the list; until SetOwnerList supplies one, GetValue returns 0.
  list_ = nullptr;
}

}  // namespace geomsel
