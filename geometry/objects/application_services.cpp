#include "geometry/objects/application_services.h"

#include <map>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/object_read_keeper.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// The kinds a stored selection may have without a class: the bases (their
// code only), the two unused kinds (nothing), and the circle with a conic
// (its code and two object references).
constexpr uint32_t kNoSelectionKind = 0;
constexpr uint32_t kUnusedSelectionKindA = 11;
constexpr uint32_t kUnusedSelectionKindB = 20;
constexpr uint32_t kCircleAndConicSelectionKind = 26;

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
  if (selection == nullptr) {
    // A measurement read without a selection (a kind that has no class) is
    // written as kind 0 with its code word, a form that reads back the same.
    file.WriteU32(kNoSelectionKind);
    file.WriteU32(0);
    return;
  }
  file.WriteU32(selection->GetKind());
  selection->Write(file);
}

GeometrySelection* ReadSelection(QVReadFile& file) {
  const uint32_t kind = file.ReadU32();
  if (!file.IsOk()) return nullptr;
  auto found = SelectionMakers().find(kind);
  GeometrySelection* selection = found != SelectionMakers().end() && found->second != nullptr ? found->second() : nullptr;
  if (selection != nullptr) {
    selection->Read(file);
    return selection;
  }
  switch (kind) {
    case kNoSelectionKind:
      file.ReadU32();
      break;
    case kUnusedSelectionKindA:
    case kUnusedSelectionKindB:
      break;
    case kCircleAndConicSelectionKind:
      file.ReadU32();
      for (int i = 0; i < 2 && file.IsOk(); ++i) KeepReadObject(file.ReadObjectOf<gobject>());
      break;
    default:
      file.SetFormatError();
      break;
  }
  return nullptr;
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
