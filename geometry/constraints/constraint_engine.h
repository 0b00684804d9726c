// constraint_engine: the model of one geometry figure. It owns the figure's
// objects and relations, registers new ones (the first stated length
// rescales the whole figure instead of distorting it), removes objects with
// everything that depends on them, keeps one step of undo, plans the
// recomputation by an analysis of degrees of freedom and runs the plan, and
// writes and reads the figure with both of its lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/math/obcd_transform.h"
#include "geometry/constraints/plan_work_list.h"
#include "geometry/constraints/unpin_candidates.h"
#include "geometry/objects/gob_list.h"

class NameGenerator;
class QVReadFile;
class QVWriteFile;
class construction_list;
class gcentral_transform;
class gimage;
class gobject;
class greflection;
class gsegment;
class gtransform;
class gtranslation;
class transform_event_handler;

class constraint_engine {
 public:
  constraint_engine();
  constraint_engine(const constraint_engine&) = delete;
  constraint_engine& operator=(const constraint_engine&) = delete;
  virtual ~constraint_engine();

  // A further object for the planner once every other source is exhausted.
  virtual gobject* NextExtraObject() { return nullptr; }

  // ---- recomputation ----
  // 0 when the figure is fully determined and recomputed, 1 when no complete
  // plan exists (nothing is recomputed). Planning polls Break: a planning it
  // stops answers 1, keeps the plan before it and plans again at the next
  // solve.
  uint32_t Solve();
  uint32_t Replan();
  void PinPoints();
  void UnpinNonPoints();
  // For the object the user drags: the planner frees it last.
  void MoveToEnd(gobject* object);
  // MoveToEnd of each object in turn, at the cost of one: the objects of a
  // dragged selection, the first moved freed first.
  void MoveAllToEnd(const std::vector<gobject*>& moved);

  // ---- adding ----
  void Register(gobject* object);
  void AddObject(gobject* object);
  gobject* FindSameRelation(gobject* relation) const;
  void CreateTransformedCopyOf(gobject* object, gtransform* t, gobject* stop, uint16_t a, uint16_t b, uint16_t c);
  // Gives the circle its radius and marks it radius-fixed; as the first size
  // fixer it rescales the figure (its present radius the measure).
  void SetCircleRadius(gobject* circle, const OBCD& r);

  // ---- congruence marks (constraint_engine_congruence.cpp) ----
  // A gcongruence3 when the segments share an endpoint, else a
  // gcongruence4; registered and added to the user's objects.
  gobject* AddCongruenceMark(gsegment* p, gsegment* q);
  // The first mark whose two segments are a and b, in either order.
  gobject* FindCongruenceMark(gobject* a, gobject* b) const;
  // The segments joined through marks share one group number 1, 2, …
  // (the number of ticks their marks draw); every other one gets 0.
  void RenumberCongruenceGroups();

  // ---- transformations (constraint_engine_images.cpp) ----
  // Each registers the transformation defined by the object (a vector, a
  // centre point, a mirror line) and the definition relation that keeps it
  // on that object.
  gtranslation* AddTranslation(gobject* vectorObject);
  gcentral_transform* AddRotation(gobject* centre, const OBCD& angle);
  gcentral_transform* AddDilatation(gobject* centre, const OBCD& factor);
  greflection* AddReflection(gobject* line);
  // The pair of image relations (source side direction 1, image side 0),
  // registered and partnered.
  void AddImageRelation(gtransform* transformation, gobject* source, gobject* image);
  // The image of source under the transformation: source itself when it is
  // stop, the image it has already, else a new image named after it, with
  // its style and the three attributes, tied to it by an image pair.
  gobject* CreateImage(gtransform* transformation, gobject* source, gobject* stop, uint16_t a, uint16_t b, uint16_t c);

  // ---- removing ----
  uint32_t RemoveWithDependents(gobject* object);
  void RemoveWithDependentsAndPurge(gobject* object);
  void RemoveQuick(gobject* object);
  bool RemoveQuickAndPurge(gobject* object);
  void RemoveMarked();
  void ClearDoom();
  uint32_t CascadeRemoval();

  // ---- undo and lifetime ----
  void Checkpoint();
  // A second undo redoes.
  void Undo();
  void Clear();
  void ReleaseConstraints();
  void TranslateFigure(const OBCDPoint& vector);
  uint32_t Count() const { return objects.Count(); }
  void Write(QVWriteFile& file);
  void Read(QVReadFile& file);

  // The engine owns its listener: the previous one is deleted.
  void SetListener(transform_event_handler* handler);
  // Not owned.
  void SetNameGenerator(NameGenerator* generator) { nameGenerator = generator; }
  NameGenerator* GetNameGenerator() const { return nameGenerator; }
  const construction_list* GetPlan() const { return plan; }

  uint32_t undoState = 0;
  uint32_t lastResult = 0;
  uint32_t dirty = 0;
  // Set when Break stopped the last planning.
  uint32_t planBroken = 0;
  gob_list objects;
  gob_list userObjects;
  gob_list checkpointObjects;
  plan_work_list workList;
  // The objects the planning in progress may free.
  unpin_candidates unpinCandidates;
  construction_list* plan = nullptr;
  uint32_t stepMarker = 1;
  uint32_t checkpointMarker = 0;
  OBCDTransform viewTransform;
  uint32_t viewTransformChanged = 1;
  transform_event_handler* listener = nullptr;
  uint32_t sizeFixers = 0;
  uint32_t checkpointSizeFixers = 0;
  NameGenerator* nameGenerator = nullptr;

 private:
  // Registers the transformation and its definition relation to definer.
  void RegisterDefined(gtransform* transformation, gobject* definer);
  // Plans into a new list when making (else only analyses); 0 when every
  // object was placed.
  uint32_t BuildPlan(bool making, construction_list* target);
  bool ScheduleIfReady(gobject* object, bool forced);
  // The unplaced objects from the list index on (every object before it
  // is placed or removed).
  void ScheduleReady(bool forced, size_t from);
  void Place(gobject* object);
  void TakeIntoPlan(gobject* object, bool making, construction_list* target);
  // The object planning frees next, the search starting at the list index.
  gobject* FindObjectToUnpin(size_t from);
  bool TryUnpin(gobject* object, bool forced);
  void RescaleByFirstSizeFixer(const OBCD& wanted, const OBCD& measure);
  void FullCascade();
  void QuickCascade();
  void TellListener(const OBCDTransform& t);
  bool IsSizeFixer(gobject* object) const;
};
