// gob_list: a list of counted handles to geometry objects (one reference an
// element) that iterates past removed objects (change state 1), so that an
// object removed by the last operation stays for undo but is seen by nobody.
// Iteration goes through explicit iterators (gob_iterator), so nested walks
// of the same list are safe. sorted_by_ce_type_gob_list keeps its members in
// ascending constraint type, the newest of a type first: it holds each
// object's relations and the engine's work list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gob_elements.h"
#include "numbers/engine/bcd_records.h"

class QVReadFile;
class QVWriteFile;
class TZWorldWindow;
class constraint_engine;
class gobject;
struct OBCDRect;
struct OBCDTransform;

// The object version that lists are written with.
constexpr uint8_t kGobListObjectVersion = 10;

// A caller-owned position in a list.
struct gob_iterator {
  size_t next = 0;
};

class gob_list {
 public:
  gob_list();
  gob_list(const gob_list&) = delete;
  gob_list& operator=(const gob_list&) = delete;
  virtual ~gob_list();

  // A new handle at the end (sorted lists: in its place) or in front; a null
  // object is ignored.
  virtual void Append(gobject* object);
  virtual void PrependObject(gobject* object);

  // Iteration: visible objects (not removed), active ones (neither removed
  // nor placed) and raw (every element).
  gobject* First(gob_iterator& it) const;
  gobject* Next(gob_iterator& it) const;
  gobject* FirstActive(gob_iterator& it) const;
  gobject* NextActive(gob_iterator& it) const;
  gobject* FirstRaw(gob_iterator& it) const;
  gobject* NextRaw(gob_iterator& it) const;
  // Every element in order, removed ones included.
  size_t RawCount() const { return elements_.size(); }
  gobject* RawAt(size_t i) const;

  // Membership and editing.
  uint32_t Count() const;
  bool Contains(const gobject* object) const;
  void Remove(gobject* object);
  // As Remove and Append of each object in turn, in one walk of the list:
  // the other elements keep their order and the objects follow them in the
  // order given (one named twice goes where its last naming puts it; one
  // the list lacks is appended).
  void MoveAllToEnd(const std::vector<gobject*>& order);
  void RemoveObject(gobject* object, bool keepHandle);
  void Replace(gobject* old, gobject* replacement);
  bool PopFirst(QVLinkableRef& out);
  void Clear();
  void CopyInto(gob_list& dst) const;
  bool ContainsSameAs(gobject* object) const;
  bool FindIncidentWithBoth(gobject* p, gobject* q) const;

  // Bulk operations over the visible objects, in list order.
  void InheritDoomedAll();
  void InheritMarkedThroughOwnerAll();
  void DetachAll();
  // DetachAll with the removed objects (kept for undo) as well, as a
  // figure is cleared: a removed image pair holds itself through its
  // relation lists.
  void DetachEvery();
  void OrphanPartsAll();
  void RescuePartsAll();
  void MarkForRebuildAll();
  void KeepPartsAll();
  void PassMarkToPartsAll();
  void ClearCloneCacheAll();
  void SetMarkedAll(bool on);
  void SetMarkedThroughOwnerAll(bool on);
  void ClearCloneFields();
  void ClearDoom();
  uint32_t CountDoomed() const;
  void ApplyTransformAll(const OBCDTransform& t);
  void DrawHighlightAll(TZWorldWindow* view);

  // Drawing order: everything but points, then the points on top; fills.
  void DrawAllButPoints(TZWorldWindow* view);
  void DrawPoints(TZWorldWindow* view);
  void DrawFills(TZWorldWindow* view);

  // The union of the objects' bounds (only the marked ones with markedOnly);
  // false when no object answered.
  bool GetBounds(OBCDRect& out, bool markedOnly, int32_t arg);

  // Area shapes: shown and defined polygons, circles, three-point ellipses
  // and central conics.
  uint32_t CountAreaShapes() const;
  OBCD SumAreas() const;
  OBCD SumPerimeters() const;

  // Checkpoint and undo.
  void Checkpoint();
  void MarkDoomedRemoved();
  bool PurgeRemoved(constraint_engine* engine);
  bool ToggleUndo();

  // ClearCloneCache on every object, then CloneInto (dst) of every marked one.
  void CloneMarkedInto(gob_list& dst);

  // The list form: the object version byte, the visible objects, the null
  // reference.
  void Write(QVWriteFile& file) const;
  // Reads a list form and appends its objects (with attach, relations enter
  // their objects' relation lists). A stream error or a damaged object stops
  // the reading, keeping what was read.
  void Read(QVReadFile& file, bool attach);

 protected:
  // Puts the object at index; the list then counts as out of sorted order.
  void InsertAt(size_t index, gobject* object);
  // Puts the object at index, where the caller keeps the sorted order.
  void InsertInOrder(size_t index, gobject* object);
  // True while every element came in through InsertSorted (or the list is
  // empty), so that the list is in sorted order.
  bool inOrder_ = true;
  using Elements = gob_elements;
  Elements elements_;
  // The objects of a long list, for Contains: made at its first question
  // and kept while objects only come in; whatever takes one out drops it.
  mutable std::unique_ptr<std::unordered_set<const gobject*>> members_;
  void ForgetMembers() { members_.reset(); }
};

class sorted_gob_list : public gob_list {
 public:
  void Append(gobject* object) override { InsertSorted(object); }
  void InsertSorted(gobject* object);
  virtual bool PrecedesOrEqual(gobject* a, gobject* b) const = 0;
};

class sorted_by_ce_type_gob_list : public sorted_gob_list {
 public:
  bool PrecedesOrEqual(gobject* a, gobject* b) const override;
  // The raw position of the first element of constraint type ceType or
  // above (RawCount() when there is none); only for a list in order.
  size_t FirstOfCEType(uint32_t ceType) const;
  bool InOrder() const { return inOrder_; }
};
