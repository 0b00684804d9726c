// GeometryObjectSelector: turns the selected objects of a drawing's list
// into the right selection (one object by its type, two by the pair table,
// three or more as a polygon when they form one), and finds the object under
// a tap. A type filter admits the object types a tool works on; its bit 1
// lets a tap pick two crossing objects together. The document keeps one in
// a counted holder; the charts and Picture Plot make one over their lists.
#pragma once

#include <cstdint>

class GeometrySelection;
class gob_list;
class gobject;
struct OBCDRect;

namespace geomsel {

// The filter bits and the object types they admit.
enum SelectorFilter : uint32_t {
  kPickIntersections = 0x01,  // two crossing objects picked together
  kFilterPoints = 0x02,       // 7
  kFilterLines = 0x04,        // 6, 11
  kFilterSegments = 0x08,     // 10
  kFilterCircles = 0x10,      // 1, 4, 5
  kFilterCurves = 0x20,       // 2, 3, 17, 18, 19, 20, 61, 64
  kFilterVectors = 0x40,      // 13
  kFilterTexts = 0x80,        // 57, 58, 59
  kFilterExpressions = 0x100, // 15
  kFilterAll = 0x1FE,
};

// The results of FindPickCandidates.
enum PickResult : int32_t { kPickNone = 0, kPickPoint = 1, kPickOne = 3, kPickTwo = 4 };

class GeometryObjectSelector {
 public:
  explicit GeometryObjectSelector(gob_list* list = nullptr, uint32_t filter = kFilterAll) : list(list), filter(filter) {}
  virtual ~GeometryObjectSelector() = default;

  virtual bool AcceptsType(const gobject* object) const;
  // Whether the candidate beats the best so far: anything beats none, a
  // point beats everything but a point, then a segment whose midpoint lies
  // in the rectangle, a measurement whose label is hit.
  virtual bool IsPreferred(gobject* candidate, gobject* best, const OBCDRect& rect) const;
  // The last preferred shown, defined and admitted object that the
  // rectangle hits, or null.
  virtual gobject* PickAt(const OBCDRect& rect, int32_t arg);
  // A new selection of the selected objects (code 0), or null.
  virtual GeometrySelection* CreateSelection();

  // The number of selected objects; the first two (a polygon met later
  // replaces one of them).
  uint32_t GetSelectedPair(gobject** first, gobject** second) const;
  // The same over the selected measurements only.
  uint32_t GetSelectedMeasurements(gobject** first, gobject** second) const;
  // The tap search: a point at once (1), else up to two candidates (3, 4).
  int32_t FindPickCandidates(const OBCDRect& rect, gobject** first, gobject** second);
  void AddPickCandidate(gobject* object, int32_t* count, gobject** first, gobject** second,
                        const OBCDRect& rect) const;

  gob_list* list;
  uint32_t filter;
  uint16_t refCount = 0;
};

// Selected: shown and marked. Shown and defined.
bool IsSelectedObject(const gobject* object);
bool IsShownAndDefined(const gobject* object);

// The selection the factory makes for one object (second null) or two, with
// the list a selection of many objects refers to (an arc with an arc,
// segment or vector first asks the list's selected objects for a polygon).
GeometrySelection* CreateSelectionOf(gobject* first, gobject* second, gob_list* list);

// The counted holder of a selector: the last release deletes it.
class GeometryObjectSelectorRef {
 public:
  GeometryObjectSelectorRef() = default;
  explicit GeometryObjectSelectorRef(GeometryObjectSelector* selector);
  GeometryObjectSelectorRef(const GeometryObjectSelectorRef& other);
  GeometryObjectSelectorRef& operator=(const GeometryObjectSelectorRef& other);
  ~GeometryObjectSelectorRef() { Release(); }
  GeometryObjectSelector* Get() const { return selector_; }
  void Release();

 private:
  GeometryObjectSelector* selector_ = nullptr;
};

}  // namespace geomsel
