// Folder geometry/selection: the geometry selection classes (one object,
// two objects, polygons), the remembered codes and code buttons, the point
// texts of the measurement box and the selection factory that makes the
// right selection and finds the object under a tap. It sits above the
// engine (geometry/objects, geometry/constraints) and below the
// applications; the Geometry application, the charts and Picture Plot call
// it. Calls up to the document or the module window go through
// GeometrySelectionHost.
//
// GeometrySelectionHost: what a selection asks of the document or module
// window it serves, implemented by the application.
#pragma once

class constraint_engine;
class gobject;

class GeometrySelectionHost {
 public:
  virtual ~GeometrySelectionHost() = default;
  // The drawing's engine.
  virtual constraint_engine& Engine() = 0;
  // A new animation of the point along the path (not yet in the engine),
  // or null where the host makes none.
  virtual gobject* MakeAnimation(gobject* /*point*/, gobject* /*path*/) { return nullptr; }
};
