// GeometryView: the Graph that a drawing window shows for a Geometry
// drawing. The window maps the world and runs the drawing cycle; the view
// draws the drawing's objects in it: the fills once a cycle, then the
// background, then everything but the points and the points over them, and
// after the cycle the marks of the selected objects. It also finds the
// ranges that show the whole drawing (Zoom to Fit).
#pragma once

#include <cstdint>

#include "geometry/math/obcd_range.h"
#include "plot/framework/graphs/graph.h"

class TZWorldWindow;
class gob_list;

namespace geomapp {

class GeometryView : public Graph {
 public:
  // The drawing's object list, not owned (shared by the clones).
  explicit GeometryView(gob_list* objects);

  Graph* Clone() const override;
  // The cycle's steps: the fills once (before the background), the objects
  // in their two layers (as the curve).
  void DrawBeforeBackground(TZWorldWindow& w) override;
  void DrawCurve(TZWorldWindow& w) override;

  // The ranges that show every object that has bounds, limited to
  // ±100000 and widened where a range is nearly empty; [−10, 10] each
  // without objects.
  void FitRanges(OBCDRange* x, OBCDRange* y) const;
  void DrawBackgroundAndMarks(TZWorldWindow& w);
  void DrawSelectionMarks(TZWorldWindow& w);
  void DrawOverlaysOnce(TZWorldWindow& w);
  void SetOverlaysDrawn(uint8_t drawn) { overlaysDrawn = drawn; }
  void DrawObjectsLayered(TZWorldWindow& w);

  gob_list* objects;
  uint8_t overlaysDrawn = 0;
};

}  // namespace geomapp
