// The planning's work list against the sorted object list it stands in
// for: the same objects come out in the same order for any mix of objects
// put in front, sorted in and taken.
#include "geometry/constraints/plan_work_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/objects/gob_list.h"
#include "geometry/objects/tests/test_objects.h"

namespace {

using geomtest::test_vertex;

TEST(PlanWorkList, TakesObjectsInTheSortedListsOrder) {
  std::mt19937 random(244);
  for (int run = 0; run < 50; ++run) {
    SCOPED_TRACE(run);
    plan_work_list list;
    sorted_by_ce_type_gob_list model;
    std::vector<gobject*> taken, expected;
    for (int step = 0; step < 400; ++step) {
      const uint32_t op = random() % 10;
      if (op < 2) {
        auto* o = new test_vertex(7, random() % 6);
        list.Prepend(o);
        model.PrependObject(o);
      } else if (op < 7) {
        auto* o = new test_vertex(7, random() % 6);
        list.InsertSorted(o);
        model.InsertSorted(o);
      } else {
        QVLinkableRef a, b;
        ASSERT_EQ(list.PopFirst(a), model.PopFirst(b));
        EXPECT_EQ(a.Get(), b.Get());
      }
      ASSERT_EQ(list.Count(), model.RawCount());
    }
    for (QVLinkableRef a, b; model.PopFirst(b);) {
      ASSERT_TRUE(list.PopFirst(a));
      EXPECT_EQ(a.Get(), b.Get());
    }
    QVLinkableRef none;
    EXPECT_FALSE(list.PopFirst(none));
    EXPECT_EQ(list.Count(), 0u);
  }
}

TEST(PlanWorkList, ClearReleasesWhatItHeld) {
  plan_work_list list;
  auto* kept = new test_vertex(7, 3);
  QVLinkableRef hold(kept);
  list.InsertSorted(kept);
  list.Prepend(new test_vertex(7, 1));
  EXPECT_EQ(kept->RefCount, 2u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(kept->RefCount, 1u);
}

}  // namespace
