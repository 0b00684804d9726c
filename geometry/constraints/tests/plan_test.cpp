// The plan: an empty plan, a plan of one free object, and undefinedness
// carried forward through one run (fake constructions).
#include <gtest/gtest.h>

#include <vector>

#include "geometry/constraints/construction.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/bcd_literals.h"

namespace {

using geomtest::test_vertex;

// Computes its output from its inputs: defined when every input is computed.
class fake_construction : public construction {
 public:
  fake_construction(gobject* output, std::vector<gobject*> inputs) : output_(output), inputs_(std::move(inputs)) {}
  bool InputsDefined() override {
    for (gobject* o : inputs_)
      if (!(o->engineFlags & gengine::kComputed)) return false;
    return true;
  }
  void MarkUndefined() override { output_->SetDefined(false); }
  void Compute() override {
    output_->SetDefined(true);
    ++computed;
  }
  int computed = 0;

 private:
  gobject* output_;
  std::vector<gobject*> inputs_;
};

TEST(GeometryPlan, EmptyPlanRuns) {
  construction_list plan;
  plan.Run();
  plan.SetAllOutputDegrees();
  plan.BindAll();
  EXPECT_EQ(plan.Count(), 0u);
}

TEST(GeometryPlan, NullConstructionKeepsItsObject) {
  auto* point = new test_vertex(7, 12);
  QVLinkableRef hold(point);
  point->AssignPoint(qvtest::Num("3"), qvtest::Num("4"));
  point->SetDefined(false);
  construction_list plan;
  plan.Prepend(new null_construction(point));
  plan.Prepend(nullptr);  // a failed allocation is not added
  EXPECT_EQ(plan.Count(), 1u);
  plan.SetAllOutputDegrees();
  plan.BindAll();
  plan.Run();
  EXPECT_EQ(point->Degrees(), 2u);
  EXPECT_TRUE(point->IsDefined());
  EXPECT_TRUE(point->engineFlags & gengine::kComputed);
  EXPECT_EQ(qvtest::Text(point->GetPoint().x), "3E+0");
  EXPECT_EQ(qvtest::Text(point->GetPoint().y), "4E+0");
}

TEST(GeometryPlan, UndefinedInputsPropagateInOneRun) {
  test_vertex source, dependent, later, independent, base;
  source.SetDefined(false);
  base.SetDefined(true);
  construction_list plan;
  // Prepending: the plan runs in the reverse order of these lines.
  auto* c3 = new fake_construction(&independent, {&base});
  auto* c2 = new fake_construction(&later, {&dependent});
  auto* c1 = new fake_construction(&dependent, {&source});
  plan.Prepend(c3);
  plan.Prepend(c2);
  plan.Prepend(c1);
  ASSERT_EQ(plan.At(0), c1);
  dependent.SetDefined(true);
  later.SetDefined(true);
  plan.Run();
  EXPECT_FALSE(dependent.IsDefined());
  EXPECT_FALSE(later.IsDefined());
  EXPECT_TRUE(independent.IsDefined());
  EXPECT_EQ(c3->computed, 1);
  EXPECT_EQ(c1->computed + c2->computed, 0);
}

}  // namespace
