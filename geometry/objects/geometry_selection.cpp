/*
 * Supplies the default answers of a selection, the shared way to lock a measurement, and the
 * counted handle. A lock is not stored in the selection: it exists as a constraint in the engine,
 * found by building an equivalent edge and asking for the same relation. The locked field only
 * mirrors the last answer. Derived classes plug in through MakeConstraint and GetText, which the
 * base methods call.
 */
#include "geometry/objects/geometry_selection.h"

#include "framework/documents/qv_hot_link.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/edge.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

OBCD* GeometrySelection::GetValue(OBCD* out, int32_t) {
  *out = ObcdZero();
  return out;
}

// The code is stored first because GetRememberedCode, in its base form, reads valueIndex when
// RememberCode runs.
void GeometrySelection::SetValueIndex(int32_t code) {
  valueIndex = code;
  RememberCode();
}

QVString* GeometrySelection::GetText(QVString* out, int32_t) {
  *out = QVString();
  return out;
}

OBCDPoint* GeometrySelection::GetPointValue(OBCDPoint* out, int32_t) {
  *out = OBCDPoint{ObcdZero(), ObcdZero()};
  return out;
}

QVString* GeometrySelection::GetCodeLabel(QVString* out, int32_t) {
  *out = QVString();
  return out;
}

QVString* GeometrySelection::GetSummaryText(QVString* out) { return GetText(out, 0); }

// The text comes through the virtual GetSummaryText, so a class that replaces its texts gets a
// matching math object without overriding this.
LMORef* GeometrySelection::GetValueMathObject(LMORef* out) {
  QVString summary;
  GetSummaryText(&summary);
  *out = LMORef(new StringMathObject(summary));
  return out;
}

namespace {

// A constraint that was never accepted leaves the engine entirely (not kept
// as a removal for undo).
void DropRelation(constraint_engine& engine, gobject* relation) {
  // Keeps the relation alive while both engine lists let go of it.
  QVLinkableRef hold(relation);
  relation->Detach();
  engine.userObjects.RemoveObject(relation, false);
  engine.objects.RemoveObject(relation, false);
  engine.dirty = 1;
}

}  // namespace

bool GeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  edge* made = MakeConstraint(text);
  if (made == nullptr) {
    locked = 0;
    return false;
  }
  // Owns the new edge on the paths where the engine does not take it, such as when an equivalent
  // constraint already exists.
  QVLinkableRef hold(made);
  if (engine.FindSameRelation(made) != nullptr) {
    // A value typed for a measurement already locked leaves the old one.
    locked = 1;
    return true;
  }
  engine.AddObject(made);
  // Zero means solved; with any other result the new edge is taken out again.
  if (engine.Solve() != 0) {
    DropRelation(engine, made);
    locked = 0;
    return false;
  }
  locked = 1;
  return true;
}

void GeometrySelection::Unlock(constraint_engine& engine) {
  if (edge* probe = MakeConstraint(nullptr)) {
    QVLinkableRef hold(probe);
    // The probe itself never enters the engine; what is removed is the stored relation that
    // matches it.
    if (gobject* found = engine.FindSameRelation(probe)) engine.RemoveQuick(found);
  }
  locked = 0;
}

// Asks the engine afresh each time, so a constraint removed elsewhere also clears locked.
bool GeometrySelection::IsLocked(constraint_engine& engine) {
  bool found = false;
  if (edge* probe = MakeConstraint(nullptr)) {
    QVLinkableRef hold(probe);
    found = engine.FindSameRelation(probe) != nullptr;
  }
  locked = found ? 1 : 0;
  return found;
}

QVString* GeometrySelection::GetStatusText(QVString* out) {
  *out = QVString();
  return out;
}

bool GeometrySelection::OnCodeChosen(GeometrySelectionHost&, QVString* errorText) {
  if (errorText != nullptr) *errorText = QVString();
  return false;
}

bool GeometrySelection::IsValueInRange(OBCD value) const { return ObcdIsFiniteBelow1e7(value); }

void GeometrySelection::Write(QVWriteFile& file) { file.WriteU32(static_cast<uint32_t>(valueIndex)); }

// Sets the field directly and not through SetValueIndex, so loading a file does not trigger
// RememberCode. A code of -1 is written as 0xFFFFFFFF and comes back as -1.
void GeometrySelection::Read(QVReadFile& file) { valueIndex = static_cast<int32_t>(file.ReadU32()); }

// ---- GeometrySelectionRef -----------------------------------------------------------------

GeometrySelectionRef::GeometrySelectionRef(GeometrySelection* selection) : selection_(selection) {
  if (selection_ != nullptr) ++selection_->refCount;
}

GeometrySelectionRef::GeometrySelectionRef(const GeometrySelectionRef& other)
    : GeometrySelectionRef(other.selection_) {}

GeometrySelectionRef& GeometrySelectionRef::operator=(const GeometrySelectionRef& other) {
  if (other.selection_ == selection_) return *this;
  // Counting the new selection before releasing the old one keeps it alive even if deleting the
  // old one drops another handle to it.
  if (other.selection_ != nullptr) ++other.selection_->refCount;
  Release();
  selection_ = other.selection_;
  return *this;
}

GeometrySelectionRef::~GeometrySelectionRef() { Release(); }

void GeometrySelectionRef::Release() {
  if (selection_ == nullptr) return;
  // With two handles the count is 2: the first release lowers it to 1, the second deletes.
  if (selection_->refCount > 1) --selection_->refCount;
  else delete selection_;
  selection_ = nullptr;
}
