// The constraint engine on figures of free points: planning, the rescale by
// the first stated distance, removal with dependents, checkpoint and undo
// with the listener, translation and the stream form.
#include "geometry/constraints/constraint_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/constraints/construction.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"
#include "geometry/objects/relations.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/objects/tests/test_objects.h"
#include "platform/break_poll.h"
#include "testing/bcd_literals.h"
#include "testing/memory_file_system.h"

namespace {

using qvtest::Num;
using qvtest::Text;

using geomfig::AddPoint;
using geomfig::At;

class RecordingListener : public transform_event_handler {
 public:
  explicit RecordingListener(std::vector<std::string>* log) : log_(log) {}
  void OnTransform(const OBCDTransform& t) override {
    log_->push_back(Text(t.matrix.m[0][0]) + " " + Text(t.matrix.m[0][2]) + " " + Text(t.matrix.m[1][2]));
  }

 private:
  std::vector<std::string>* log_;
};

// An image pair that a damaged figure lists among the user's objects only
// holds itself (each image keeps its partner in its relation list); the
// engine's end detaches it, so the pair goes with the figure.
TEST(GeometryEngine, AnImagePairOnlyTheUserListHoldsGoesWithTheFigure) {
  auto* t = new gtranslation({Num("1"), Num("0")});
  QVLinkableRef holdT(t);
  auto* from = new gimage(t, t, 1);
  auto* to = new gimage(t, t, 0);
  QVLinkableRef holdFrom(from), holdTo(to);
  {
    constraint_engine e;
    e.userObjects.Append(from);
    e.userObjects.Append(to);
    from->SetPartner(to);
    to->SetPartner(from);
  }
  EXPECT_EQ(from->RefCount, 1u);
  EXPECT_EQ(to->RefCount, 1u);
}

TEST(GeometryEngine, LoneFreePointStays) {
  constraint_engine e;
  gpoint* p = AddPoint(e, "A", "1", "2");
  EXPECT_EQ(e.Solve(), 0u);
  EXPECT_EQ(p->rank, 2u);
  EXPECT_TRUE(p->optionFlags & goption::kPinnedTentatively);
  ASSERT_EQ(e.GetPlan()->Count(), 1u);
  EXPECT_EQ(p->Degrees(), 2u);
  e.MoveToEnd(p);
  p->MoveTo(Num("5"), Num("6"));
  EXPECT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(p), "5E+0,6E+0");
  EXPECT_TRUE(p->IsDefined());
}

TEST(GeometryEngine, FirstDistanceRescales) {
  struct Case {
    int pinned;  // how many points the user pins
    const char* b;
  };
  // A (0,0) and B (3,4) are 5 apart; a distance of 10 doubles the figure,
  // about the origin, about the one pinned point (B), or not at all.
  for (const Case c : {Case{0, "6E+0,8E+0"}, Case{1, "3E+0,4E+0"}, Case{2, "3E+0,4E+0"}}) {
    constraint_engine e;
    gpoint* a = AddPoint(e, "A", "0", "0");
    gpoint* b = AddPoint(e, "B", "3", "4");
    if (c.pinned >= 1) b->optionFlags |= goption::kPinned;
    if (c.pinned >= 2) a->optionFlags |= goption::kPinned;
    e.AddObject(new gdistance(a, b, Num("10")));
    EXPECT_EQ(At(b), c.b) << c.pinned;
    EXPECT_EQ(At(a), c.pinned == 1 ? "-3E+0,-4E+0" : "0E+0,0E+0") << c.pinned;
    EXPECT_EQ(e.sizeFixers, 1u);
    // A second stated distance is a constraint, not a rescale.
    gpoint* d = AddPoint(e, "D", "1", "0");
    e.AddObject(new gdistance(a, d, Num("7")));
    EXPECT_EQ(At(d), "1E+0,0E+0");
    EXPECT_EQ(e.sizeFixers, 2u);
  }
}

TEST(GeometryEngine, DuplicateRelationsStayOut) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "1", "0");
  e.AddObject(new gincidence(a, b));
  auto* again = new gincidence(b, a);
  QVLinkableRef hold(again);
  EXPECT_NE(e.FindSameRelation(again), nullptr);
  e.AddObject(again);
  EXPECT_EQ(e.Count(), 3u);
}

TEST(GeometryEngine, RemovalTakesRelations) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "1", "0");
  gpoint* c = AddPoint(e, "C", "2", "0");
  e.AddObject(new gdistance(a, b, Num("1")));
  e.AddObject(new gincidence(b, c));
  EXPECT_EQ(e.RemoveWithDependents(a), 0u);
  EXPECT_EQ(e.Count(), 3u);  // B, C and their incidence
  EXPECT_TRUE(a->IsRemoved());
  e.RemoveQuickAndPurge(c);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(GeometryEngine, UndoAndRedo) {
  constraint_engine e;
  std::vector<std::string> log;
  e.SetListener(new RecordingListener(&log));
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "3", "4");
  e.Checkpoint();
  a->SetName(QVString("Q"));
  a->attrB = 0x07FF;
  e.RemoveWithDependents(b);
  gpoint* c = AddPoint(e, "C", "1", "1");
  e.AddObject(new gdistance(a, c, Num("2")));  // rescales by 2 / √2
  ASSERT_EQ(log.size(), 1u);
  e.Undo();
  EXPECT_EQ(std::string(a->name), "A");
  EXPECT_EQ(a->attrB, 0);
  EXPECT_FALSE(b->IsRemoved());
  EXPECT_TRUE(c->IsRemoved());
  EXPECT_EQ(e.Count(), 2u);
  EXPECT_EQ(e.undoState, 2u);
  EXPECT_EQ(e.sizeFixers, 0u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 5), "7.071");  // the inverse scale
  e.Undo();  // redo
  EXPECT_EQ(std::string(a->name), "Q");
  EXPECT_TRUE(b->IsRemoved());
  EXPECT_FALSE(c->IsRemoved());
  EXPECT_EQ(e.sizeFixers, 1u);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], log[0]);
}

class CountingNames : public NameGenerator {
 public:
  QVString NextName() override { return QVString("N"); }
  void ReleaseName(const QVString& name) override { released.push_back(name.Text()); }
  std::vector<std::string> released;
};

TEST(GeometryEngine, PurgeGivesNamesBackOnce) {
  constraint_engine e;
  CountingNames names;
  e.SetNameGenerator(&names);
  gpoint* a = AddPoint(e, "A", "0", "0");
  AddPoint(e, "B", "1", "0");
  e.RemoveWithDependents(a);
  e.Checkpoint();
  EXPECT_EQ(names.released, std::vector<std::string>{"A"});
  EXPECT_EQ(e.Count(), 1u);
  EXPECT_EQ(e.userObjects.Count(), 1u);
}

TEST(GeometryEngine, TranslateFigure) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  e.TranslateFigure({Num("1"), Num("2")});
  EXPECT_EQ(At(a), "1E+0,2E+0");
  a->optionFlags |= goption::kPinned;
  e.TranslateFigure({Num("1"), Num("2")});
  EXPECT_EQ(At(a), "1E+0,2E+0");
}

// Break polled while planning: a planning it stops answers 1, keeps the
// plan before it and runs again at the next solve.
int g_polls = 0;
int g_breakAtPoll = 0;
uint32_t CountingBreakPoll() { return ++g_polls >= g_breakAtPoll ? 1 : 0; }

TEST(GeometryEngine, BreakStopsThePlanningAndTheNextSolvePlansAgain) {
  constraint_engine e;
  for (int i = 0; i < 1000; ++i) AddPoint(e, "", std::to_string(i).c_str(), "0");
  g_polls = 0;
  g_breakAtPoll = 3;
  platform::SetBreakPoll(CountingBreakPoll);
  EXPECT_EQ(e.Solve(), 1u);
  EXPECT_EQ(g_polls, 3);
  EXPECT_EQ(e.dirty, 1u);
  EXPECT_EQ(e.GetPlan()->Count(), 0u);
  // Without Break the planning polls as it goes and completes.
  g_polls = 0;
  g_breakAtPoll = 1 << 30;
  EXPECT_EQ(e.Solve(), 0u);
  platform::SetBreakPoll(nullptr);
  EXPECT_GE(g_polls, 4);
  EXPECT_EQ(e.dirty, 0u);
  EXPECT_EQ(e.GetPlan()->Count(), 1000u);
}

std::string WriteFigure(constraint_engine& e) {
  qvtesting::MemoryWriteFile writer;
  e.Write(writer);
  writer.Open();
  e.Write(writer);
  return writer.Bytes();
}

TEST(GeometryEngine, RoundTripOfLargeFigures) {
  for (int n : {0, 1, 100}) {
    constraint_engine e;
    std::vector<gpoint*> points;
    for (int i = 0; i < n; ++i) {
      const std::string x = std::to_string(i), y = std::to_string(i * 7 % 13);
      points.push_back(AddPoint(e, ("P" + x).c_str(), x.c_str(), y.c_str()));
    }
    for (int i = 1; i < n; i += 3) e.AddObject(new gincidence(points[i - 1], points[i]));
    if (n > 2) e.AddObject(new gdistance(points[0], points[2], Num("3")));
    const std::string bytes = WriteFigure(e);
    constraint_engine back;
    qvtesting::MemoryReadFile reader(bytes);
    reader.AddFactory(new gobject_factory());
    reader.SetDocumentVersion(12);
    reader.SetVersion(12);
    back.Read(reader);
    ASSERT_EQ(reader.GetError(), 0) << n;
    EXPECT_EQ(back.Count(), e.Count());
    EXPECT_EQ(back.userObjects.Count(), e.userObjects.Count());
    EXPECT_EQ(back.sizeFixers, n > 2 ? 1u : 0u);
    EXPECT_EQ(back.stepMarker, 1u);
    EXPECT_EQ(back.GetNameGenerator(), nullptr);
    EXPECT_EQ(WriteFigure(back), bytes) << n;
  }
}

// The objects of a dragged selection moved to the figure's end together
// leave it as moving them one by one does: the same order (one named twice
// where its last move puts it) and the same tentative pins (each move takes
// the non-points' pins away, so only a non-point moved last keeps one).
TEST(GeometryEngine, MovingObjectsToTheEndTogetherIsMovingThemInTurn) {
  struct Figure {
    Figure() {
      for (const char* name : {"A", "B", "C", "D"}) points.push_back(AddPoint(e, name, "1", "2"));
      s = geomfig::AddBetween(e, "s", points[0], points[1]);
      t = geomfig::AddBetween(e, "t", points[2], points[3]);
    }
    gobject* Named(char name) {
      if (name == 's') return s;
      if (name == 't') return t;
      return points[static_cast<size_t>(name - 'A')];
    }
    std::string State() {
      std::string out;
      gob_iterator it;
      for (gobject* o = e.objects.First(it); o != nullptr; o = e.objects.Next(it)) {
        const QVString name = o->GetNameString();
        out += std::string(name.Text()) + ((o->optionFlags & goption::kPinnedTentatively) ? "+ " : "- ");
      }
      return out;
    }
    constraint_engine e;
    std::vector<gpoint*> points;
    gobject* s = nullptr;
    gobject* t = nullptr;
  };
  for (const char* moves : {"C", "CA", "ACBD", "sCt", "CtA", "CACA", "tsCs", "s"}) {
    Figure one, all;
    std::vector<gobject*> order;
    for (const char* m = moves; *m != '\0'; ++m) {
      one.e.MoveToEnd(one.Named(*m));
      order.push_back(all.Named(*m));
    }
    all.e.MoveAllToEnd(order);
    EXPECT_EQ(all.State(), one.State()) << moves;
  }
}

}  // namespace
