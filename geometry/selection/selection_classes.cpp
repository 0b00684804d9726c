/*
 * Maps selection kinds to functions that create their classes, so that a selection can be built
 * from a number. RegisterSelectionClass hands the empty maker to RegisterSelectionKind and keeps
 * the maker over objects here, both under one kind. RegisterGeometrySelections must run before
 * MakeSelectionOfKind can find the kinds it lists. OffersCode stands apart and searches the
 * generated kind table.
 */
#include "geometry/selection/selection_classes.h"

#include <map>

#include "geometry/selection/curve_pair_selections.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/graph_selections.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_line_circle_selections.h"
#include "geometry/selection/single_selections.h"

namespace geomsel {
namespace {

// Created on first use and never deleted, so it can be used during static initialisation and at
// program exit.
std::map<uint32_t, SelectionObjectMaker>& ObjectMakers() {
  static auto* makers = new std::map<uint32_t, SelectionObjectMaker>();
  return *makers;
}

template <class Single>
GeometrySelection* MakeEmpty() {
  return new Single();
}

// The second object is ignored; the parameter is there to fit SelectionObjectMaker.
template <class Single>
GeometrySelection* MakeOne(gobject* first, gobject*) {
  return new Single(first);
}

template <class Pair>
GeometrySelection* MakeTwo(gobject* first, gobject* second) {
  return new Pair(first, second);
}

template <class Single>
void RegisterOne() {
  RegisterSelectionClass(Single::kKind, MakeEmpty<Single>, MakeOne<Single>);
}

template <class Pair>
void RegisterTwo() {
  RegisterSelectionClass(Pair::kKind, MakeEmpty<Pair>, MakeTwo<Pair>);
}

}  // namespace

void RegisterSelectionClass(uint32_t kind, GeometrySelectionMaker empty, SelectionObjectMaker withObjects) {
  RegisterSelectionKind(kind, empty);
  // Assignment by index replaces an earlier maker of the same kind, so registering again adds no
  // second entry.
  ObjectMakers()[kind] = withObjects;
}

// An unknown kind and a kind registered with a null maker both give null.
GeometrySelection* MakeSelectionOfKind(uint32_t kind, gobject* first, gobject* second) {
  auto found = ObjectMakers().find(kind);
  return found != ObjectMakers().end() && found->second != nullptr ? found->second(first, second) : nullptr;
}

// Each class brings its own kKind, so the order of these calls does not matter as long as the
// kinds differ.
void RegisterGeometrySelections() {
  RegisterOne<SegmentGeometrySelection>();
  RegisterOne<VectorGeometrySelection>();
  RegisterOne<LineGeometrySelection>();
  RegisterOne<CircleGeometrySelection>();
  RegisterOne<EllipseGeometrySelection>();
  RegisterOne<PolygonGeometrySelection>();
  RegisterOne<PointGeometrySelection>();
  RegisterOne<FunctionGeometrySelection>();
  RegisterOne<PolarFunctionGeometrySelection>();
  RegisterOne<ParametricCurveGeometrySelection>();
  RegisterOne<PointPlotGeometrySelection>();
  RegisterOne<MeasurementGeometrySelection>();
  RegisterOne<ExpressionGeometrySelection>();
  RegisterOne<Annotation2DGeometrySelection>();
  RegisterTwo<LineAndLineGeometrySelection>();
  RegisterTwo<SegmentAndSegmentGeometrySelection>();
  RegisterTwo<PointAndPointGeometrySelection>();
  RegisterTwo<PointAndLinearGeometrySelection>();
  RegisterTwo<LineAndCircleGeometrySelection>();
  RegisterTwo<CircleAndCircleGeometrySelection>();
  RegisterTwo<PointAndCurveGeometrySelection>();
  RegisterTwo<LineAndConicGeometrySelection>();
  RegisterTwo<CircleAndConicGeometrySelection>();
}

bool OffersCode(const GeometrySelection* selection, uint16_t code) {
  // Code 0 ends the items lists, so it cannot be an offered code.
  if (selection == nullptr || code == 0) return false;
  for (const SelectionKindRow& row : kSelectionKinds) {
    if (row.kind != selection->GetKind()) continue;
    for (const uint16_t* item = row.items; *item != 0; ++item)
      if (*item == code) return true;
  }
  return false;
}

}  // namespace geomsel
