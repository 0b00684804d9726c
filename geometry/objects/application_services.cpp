#include "geometry/objects/application_services.h"

#include <map>

#include "algebra/core/entries/qv_expression.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gobject.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

bool GeometrySelection::IsDoomed() const {
  gobject* only = GetObject(0);
  return only != nullptr && GetObject(1) == nullptr && only->IsDoomed();
}

GeometrySelectionRef::GeometrySelectionRef(GeometrySelection* selection) : selection_(selection) {
  if (selection_ != nullptr) ++selection_->refCount;
}

GeometrySelectionRef::GeometrySelectionRef(const GeometrySelectionRef& other)
    : GeometrySelectionRef(other.selection_) {}

GeometrySelectionRef& GeometrySelectionRef::operator=(const GeometrySelectionRef& other) {
  if (other.selection_ == selection_) return *this;
  if (other.selection_ != nullptr) ++other.selection_->refCount;
  Release();
  selection_ = other.selection_;
  return *this;
}

GeometrySelectionRef::~GeometrySelectionRef() { Release(); }

void GeometrySelectionRef::Release() {
  if (selection_ != nullptr && --selection_->refCount == 0) delete selection_;
  selection_ = nullptr;
}

namespace {

std::map<uint32_t, GeometrySelectionMaker>& SelectionMakers() {
  static auto* makers = new std::map<uint32_t, GeometrySelectionMaker>();
  return *makers;
}

bool HasTree(const QVExpression& expression) { return expression.GetTree() != nullptr; }

IsGraphableExpressionFn g_isGraphable = nullptr;

OBCDPoint KeepDisplacement(void*, const OBCDPoint& displacement, const OBCD&) { return displacement; }

AdjustDragDisplacementFn g_adjustDrag = nullptr;

}  // namespace

void RegisterSelectionKind(uint32_t kind, GeometrySelectionMaker maker) { SelectionMakers()[kind] = maker; }

void WriteSelection(GeometrySelection* selection, QVWriteFile& file) {
  if (selection == nullptr) return;
  file.WriteU32(selection->GetKind());
  selection->Write(file);
}

GeometrySelection* ReadSelection(QVReadFile& file) {
  const uint32_t kind = file.ReadU32();
  if (!file.IsOk()) return nullptr;
  auto found = SelectionMakers().find(kind);
  GeometrySelection* selection = found != SelectionMakers().end() && found->second != nullptr ? found->second() : nullptr;
  if (selection == nullptr) {
    file.SetFormatError();
    return nullptr;
  }
  selection->Read(file);
  return selection;
}

void SetIsGraphableExpressionHook(IsGraphableExpressionFn hook) { g_isGraphable = hook; }

bool IsGraphableExpression(const QVExpression& expression) {
  return g_isGraphable != nullptr ? g_isGraphable(expression) : HasTree(expression);
}

void SetAdjustDragDisplacementHook(AdjustDragDisplacementFn hook) { g_adjustDrag = hook; }

OBCDPoint AdjustDragDisplacement(void* document, const OBCDPoint& displacement, const OBCD& snap) {
  return g_adjustDrag != nullptr ? g_adjustDrag(document, displacement, snap)
                                 : KeepDisplacement(document, displacement, snap);
}
