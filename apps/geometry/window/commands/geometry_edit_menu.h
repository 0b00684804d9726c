// The rules by which the Geometry window's Edit menu enables its items: the
// selected objects counted by class, and the items those counts enable.
#pragma once

#include <cstdint>

namespace geomapp {

class GeometryDocument;

struct EditMenuCounts {
  // Of the selected objects: expressions, texts and measurements that can
  // be pinned (not pinned to the screen); expressions and measurements whose
  // number format can be set; every other kind (objects with names).
  uint32_t pinnable = 0;
  uint32_t formattable = 0;
  uint32_t named = 0;
  // The selected objects and all objects.
  uint32_t selected = 0;
  uint32_t all = 0;
  // Every object is a polygon or hidden.
  bool onlyPolygonsOrHidden = true;
};

struct EditMenuStates {
  bool hide = false;
  bool pin = false;  // Pin and Unpin
  bool numberFormat = false;
  bool names = false;  // Show Name and Hide Name
  bool order = false;  // To the front, To the back, All Text, Style
  bool undo = false;
};

EditMenuCounts CountEditMenuObjects(const GeometryDocument& drawing);
// hasSelection: the drawing has a current selection object. With it and a
// selected object the counts hold as they are; without it, a class enables
// its commands only when every selected object is of that class, and with
// nothing selected the commands apply to every object.
EditMenuStates EditMenuStatesOf(EditMenuCounts counts, bool hasSelection, bool animationRunning);

}  // namespace geomapp
