// Geometry objects from graph descriptions: a typed or pasted text is
// classified into a description (a line, a conic, a function graph, a
// point, a list of points) and the description made into the objects of a
// figure. The Geometry application, the charts and Picture Plot share these.
#pragma once

#include <cstdint>

#include "mathobjects/interchange/geometry_classification.h"

class constraint_engine;
class gobject;

namespace geomsel {

// The description of a graph: the classification record of the math
// objects (kinds 1 line, 3 conic, 4 y = f(x), 5 r = f(θ), 6 parametric,
// 7 point, 9 a list of points, 10 a list of data points).
using GraphDescription = ClassifiedGeometry;

// The text evaluated by the kernel and classified: functionForm skips the
// lines and conics, noExplicitY reads y = f(x) as an equation in x and y.
// A text the kernel refuses gives kind 0. Release the description after.
GraphDescription* DescriptionFromText(GraphDescription* out, const char* text, uint8_t functionForm,
                                      uint8_t noExplicitY);
// Frees the expressions the description holds; its kind becomes 0.
void ReleaseGraphDescription(GraphDescription* description);

// The one object of a description of kind 1 or 3 to 7, in no engine, or
// null: a line, circle or ellipse from a conic (nothing for a conic with
// no real points or a coefficient that is not finite), a function, polar
// (θ from 0 to 2π) or parametric (t from 0 to 1) graph that can be
// evaluated, a point of thickness 2.
gobject* MakeObjectFromDescription(const GraphDescription* description);
// Kind 9: the first point and every further one exist and are finite (a
// list of one valid point is valid).
bool PolygonDescriptionIsValid(const GraphDescription* description);
// Adds what the description makes to the engine: for kind 9 a closed
// polygon of points and segments, for kind 10 a point plot, else the one
// object. True when something was added.
bool AddObjectsFromDescription(const GraphDescription* description, constraint_engine& engine);

}  // namespace geomsel
