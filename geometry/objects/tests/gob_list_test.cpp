// Object lists: the constraint-type order, hidden removed objects, purging,
// undo, bulk marks and cloning a figure that shares objects.
#include "geometry/objects/gob_list.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/relations.h"
#include "geometry/objects/tests/test_objects.h"

namespace {

using geomtest::test_vertex;

TEST(GeometryObjectList, SortedByConstraintTypeNewestFirst) {
  test_vertex first(7, 21);
  test_vertex second(7, 12);
  test_vertex third(7, 21);
  test_vertex fourth(7, 9);
  // Held by a plain list as well, so the sorted one is not the last owner.
  gob_list owner;
  sorted_by_ce_type_gob_list sorted;
  for (test_vertex* o : {&first, &second, &third, &fourth}) {
    owner.Append(o);
    sorted.Append(o);
  }
  ASSERT_EQ(sorted.RawCount(), 4u);
  EXPECT_EQ(sorted.RawAt(0), &fourth);
  EXPECT_EQ(sorted.RawAt(1), &second);
  EXPECT_EQ(sorted.RawAt(2), &third);
  EXPECT_EQ(sorted.RawAt(3), &first);
  sorted.Clear();
  for (size_t i = 0; i < owner.RawCount(); ++i) owner.RawAt(i)->RefCount += 1;
  owner.Clear();
}

TEST(GeometryObjectList, RemovedObjectsAreHiddenButKept) {
  gob_list list;
  auto* kept = new test_vertex();
  auto* removed = new test_vertex();
  list.Append(removed);
  list.Append(kept);
  removed->SetChangeState(gengine::kRemoved);
  gob_iterator it;
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.First(it), kept);
  EXPECT_EQ(list.Next(it), nullptr);
  EXPECT_TRUE(list.Contains(removed));
  EXPECT_EQ(list.FirstRaw(it), removed);

  EXPECT_TRUE(list.PurgeRemoved(nullptr));
  EXPECT_EQ(list.RawCount(), 1u);
  EXPECT_FALSE(list.PurgeRemoved(nullptr));
  EXPECT_EQ(list.RawCount(), 1u);
}

TEST(GeometryObjectList, ToggleUndoTwiceRestores) {
  gob_list list;
  auto* added = new test_vertex();
  auto* changed = new test_vertex();
  list.Append(added);
  list.Append(changed);
  changed->attrA = 0x0660;
  list.Checkpoint();
  added->SetChangeState(gengine::kAdded);
  changed->attrA = 0xF986;
  EXPECT_TRUE(list.ToggleUndo());
  EXPECT_EQ(added->ChangeState(), gengine::kRemoved);
  EXPECT_EQ(changed->attrA, 0x0660);
  EXPECT_TRUE(list.ToggleUndo());
  EXPECT_EQ(added->ChangeState(), gengine::kAdded);
  EXPECT_EQ(changed->attrA, 0xF986);

  gob_list plain;
  plain.Append(new test_vertex());
  plain.Checkpoint();
  EXPECT_FALSE(plain.ToggleUndo());
}

TEST(GeometryObjectList, DoomedObjectsBecomeRemoved) {
  gob_list list;
  auto* orphan = new test_vertex();
  auto* fine = new test_vertex();
  list.Append(orphan);
  list.Append(fine);
  orphan->engineFlags |= gengine::kOrphan;
  list.MarkDoomedRemoved();
  EXPECT_EQ(orphan->ChangeState(), gengine::kRemoved);
  EXPECT_EQ(fine->ChangeState(), gengine::kUnchanged);
  EXPECT_TRUE(orphan->IsDoomed());
  // Removed objects are out of the bulk operations.
  EXPECT_EQ(list.CountDoomed(), 0u);
  fine->engineFlags |= gengine::kDoomed;
  EXPECT_EQ(list.CountDoomed(), 1u);
  list.ClearDoom();
  EXPECT_FALSE(fine->IsDoomed());
}

TEST(GeometryObjectList, CloningSharesEachObjectOnce) {
  gob_list figure;
  auto* p = new test_vertex(7, 10);
  auto* l = new test_vertex(6, 9);
  auto* m = new test_vertex(6, 9);
  auto* on1 = new gincidence(p, l);
  auto* on2 = new gincidence(p, m);
  for (gobject* o : std::initializer_list<gobject*>{p, l, m, on1, on2}) figure.Append(o);
  figure.SetMarkedAll(true);
  gob_list copy;
  figure.CloneMarkedInto(copy);
  EXPECT_EQ(p->clones, 1);
  EXPECT_EQ(copy.RawCount(), 5u);
  auto* on1copy = dynamic_cast<gincidence*>(on1->clone);
  auto* on2copy = dynamic_cast<gincidence*>(on2->clone);
  ASSERT_NE(on1copy, nullptr);
  ASSERT_NE(on2copy, nullptr);
  EXPECT_EQ(on1copy->a, on2copy->a);
  EXPECT_EQ(on1copy->a, p->clone);
  EXPECT_EQ(on1copy->Degrees(), 1u);
}

TEST(GeometryObjectList, EditingOperations) {
  gob_list list;
  auto* a = new test_vertex();
  auto* b = new test_vertex();
  list.Append(a);
  list.PrependObject(b);
  EXPECT_EQ(list.RawAt(0), b);
  gob_list other;
  list.CopyInto(other);
  EXPECT_EQ(other.RawCount(), 2u);
  auto* c = new test_vertex();
  list.Replace(a, c);
  EXPECT_FALSE(list.Contains(a));
  EXPECT_TRUE(other.Contains(a));
  QVLinkableRef popped;
  EXPECT_TRUE(list.PopFirst(popped));
  EXPECT_EQ(popped.Get(), b);
  EXPECT_EQ(list.RawCount(), 1u);
}

class DrawOrder : public test_vertex {
 public:
  DrawOrder(uint32_t code, std::string* log, char tag) : test_vertex(code), log_(log), tag_(tag) {}
  void Draw(TZWorldWindow*) override { *log_ += tag_; }
  void DrawFill(TZWorldWindow*) override { *log_ += static_cast<char>(tag_ + 32); }

 private:
  std::string* log_;
  char tag_;
};

TEST(GeometryObjectList, PointsAreDrawnLast) {
  std::string log;
  gob_list list;
  list.Append(new DrawOrder(7, &log, 'P'));
  list.Append(new DrawOrder(6, &log, 'L'));
  auto* hidden = new DrawOrder(6, &log, 'H');
  hidden->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  list.Append(hidden);
  list.DrawAllButPoints(nullptr);
  list.DrawPoints(nullptr);
  list.DrawFills(nullptr);
  EXPECT_EQ(log, "LHPpl");
}

TEST(GeometryObjectList, RelationWithoutACopyOfItsEndIsNotCloned) {
  gob_list figure;
  // A basic object without a copy operation of its own answers null.
  class uncopied : public gbasic_geomobj {
   public:
    uint32_t GetTypeCode() const override { return 7; }
  };
  auto* p = new uncopied();
  auto* q = new test_vertex();
  auto* on = new gincidence(q, p);
  figure.Append(p);
  figure.Append(q);
  figure.Append(on);
  gob_list copy;
  EXPECT_EQ(on->CloneInto(copy), nullptr);
  EXPECT_EQ(copy.RawCount(), 1u);  // q's copy
}

}  // namespace
