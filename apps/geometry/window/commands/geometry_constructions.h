// Folder apps/geometry/window/commands: the Geometry window's commands
// (drawing and construction tools, transformations, special polygons, the
// Edit menu and its rules, animations and the animation controls, the
// measurement slider and its records). They are the window's own
// operations; they call the window, the drawing, the engine, the dialogs
// of apps/geometry/window/dialogs and the framework.
//
// The constructions of the Construct menu over a drawing's current
// selection: perpendicular bisector, midpoint, angle bisector, the line
// through a point parallel or perpendicular to a linear object, and
// intersections. Each answers 0 when it built its objects, else the
// message of the prompt the window shows (the drawing then is unchanged).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class gobject;

namespace geomapp {

class GeometryDocument;

// The prompts.
constexpr uint32_t kNeedTwoLinesPrompt = 1176;
constexpr uint32_t kNeedSegmentPrompt = 1177;
constexpr uint32_t kNeedPointAndLinePrompt = 2213;

// The two-object selection kinds the constructions read.
constexpr uint32_t kSegmentKind = 1;
constexpr uint32_t kPointLinearKind = 13;
constexpr uint32_t kLineCircleKind = 14;
constexpr uint32_t kCircleCircleKind = 15;
constexpr uint32_t kLineLineKind = 16;
constexpr uint32_t kSegmentSegmentKind = 17;
constexpr uint32_t kPointPointKind = 18;

uint32_t ConstructPerpendicularBisector(GeometryDocument& d);
uint32_t ConstructMidpoint(GeometryDocument& d);
uint32_t ConstructAngleBisector(GeometryDocument& d);
// angle: 0 the parallel, π/2 the perpendicular.
uint32_t ConstructLineAtAngle(GeometryDocument& d, const OBCD& angle);
uint32_t ConstructIntersection(GeometryDocument& d);
// The two meeting points of a line-like object and a circle (or of two
// circles), each on both objects and kept apart, solved.
void ConstructCurveMeetings(GeometryDocument& d, gobject* first, gobject* second);

}  // namespace geomapp
