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
// window it serves, implemented by the application. The defaults are those
// of a host without a window (a document, a test): no dialog can run, so
// every dialog answers Cancel (1003).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class LMORef;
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
  // The module window's dialog-open flag, set while a selection's dialog
  // runs.
  virtual void SetDialogOpen(bool /*open*/) {}
  // The drawing's undo point, before a dialog changes it.
  virtual void SaveUndoPoint() {}
  // After a dialog changed the drawing: the document's change notification
  // with the window, the window's undo record current, the view drawn anew.
  virtual void FinishSelectionEdit() {}
  // The window's "Text" dialog over the math object: the button that closed
  // it, the edited object in *math on OK (1002).
  virtual uint32_t RunTextDialog(LMORef* /*math*/) { return 1003; }
  // The general-transformation dialog over the six values (rows (a, b, tx)
  // and (c, d, ty)), shown filled: the button that closed it, the values
  // written back on OK (1002).
  virtual uint16_t EditGeneralTransform(OBCD (*/*values*/)[2][3], bool /*filled*/) { return 1003; }
  // The measurement box's code button made again for the selection's code.
  virtual void UpdateCodeButton() {}
  // The intersection points of a line-like object (or a circle, through its
  // line record) and a circle made: true when made.
  virtual bool IntersectLineAndCircle(gobject* /*line*/, gobject* /*circle*/) { return false; }
};
