// Stand-in for the Geometry application's selections that measurements
// keep, until its selection classes and their factory are in the tree: one
// class that holds one or two objects of a kind (1 segment, 3 line, 4
// circle, 6 polygon, 7 point, 16 two lines, 17 two segments, 18 two
// points) and measures the quantity its value index names. The real
// classes replace it with the same kinds.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/objects/application_services.h"

namespace geomapp {

// The quantities, kept as the selection's value index.
enum MeasureQuantity : int32_t {
  kMeasureLength = 0,
  kMeasureDistance = 1,
  kMeasureRadius = 2,
  kMeasureCircumference = 3,
  kMeasurePerimeter = 4,
  kMeasureArea = 5,
  kMeasureSlope = 6,
  kMeasureAngle = 7,
  kMeasureCoordinates = 8,
  kMeasureEquation = 9,
};

// The quantity of a word ("length", "distance", "radius", "circumference",
// "perimeter", "area", "slope", "angle", "coordinates", "equation"); -1 for
// another word.
int32_t MeasureQuantityOf(const std::string& word);
// The caption message of a quantity.
int32_t MeasureCaptionMessage(int32_t quantity);
// The selection measuring the quantity of the objects (second may be null),
// or null when the objects cannot have it.
GeometrySelection* CreateMeasureSelection(int32_t quantity, gobject* first, gobject* second);
// Registers the selection kinds for ReadSelection.
void RegisterMeasureSelections();

}  // namespace geomapp
