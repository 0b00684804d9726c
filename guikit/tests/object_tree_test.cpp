#include "guikit/core/peg_thing.h"

#include <gtest/gtest.h>

#include "guikit/core/destroy_processing.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeThing;
using qvtest::MakeWindow;
using qvtest::RecordingThing;
using qvtest::RecordingWindow;

std::vector<PegThing*> Children(const PegThing& parent) {
  std::vector<PegThing*> list;
  for (PegThing* c = parent.first_child; c != nullptr; c = c->next) list.push_back(c);
  return list;
}

TEST(ObjectTree, PlacementFollowsStayInFrontAndViewportOwnerBits) {
  PegThing parent(PegRect::Make(0, 0, 99, 99), 0, 0);  // invisible: links only
  PegThing* plain1 = MakeThing(0, 0, 9, 9);
  PegThing* front1 = MakeThing(0, 0, 9, 9);
  front1->status |= kStatusStaysInFront;
  PegThing* front2 = MakeThing(0, 0, 9, 9);
  front2->status |= kStatusStaysInFront;
  PegThing* plain2 = MakeThing(0, 0, 9, 9);
  PegThing* owner = MakeThing(0, 0, 9, 9);
  owner->status |= kStatusViewportOwner;

  parent.AddChild(plain1);
  parent.AddChild(front1);
  parent.AddChild(front2);  // a stay-in-front child in front of stay-in-front children: first
  EXPECT_EQ(Children(parent), (std::vector<PegThing*>{front2, front1, plain1}));
  parent.AddChild(plain2);  // lands behind the leading stay-in-front children
  EXPECT_EQ(Children(parent), (std::vector<PegThing*>{front2, front1, plain2, plain1}));
  parent.AddChild(owner);  // behind them too, since the head has the stay-in-front bit
  EXPECT_EQ(Children(parent), (std::vector<PegThing*>{front2, front1, owner, plain2, plain1}));

  PegThing stray(PegRect::Make(0, 0, 1, 1), 0, 0);
  EXPECT_EQ(parent.RemoveChild(&stray), nullptr);
  EXPECT_EQ(Children(parent).size(), 5u);
  EXPECT_EQ(parent.RemoveChild(plain2), plain2);
  EXPECT_EQ(plain2->parent, nullptr);
  delete plain2;

  PegThing* owner_last = MakeThing(0, 0, 9, 9);
  owner_last->status |= kStatusViewportOwner;
  parent.AddChildToEnd(owner_last);  // before the first child without the owner bit
  EXPECT_EQ(Children(parent), (std::vector<PegThing*>{owner_last, front2, front1, owner, plain1}));
}

TEST(ObjectTree, ChildOfInvisibleParentIsShownWithIt) {
  KitRun run;
  RecordingThing* parent = MakeThing(10, 10, 100, 100);
  RecordingThing* child = MakeThing(20, 20, 200, 50);
  parent->AddChild(child);
  EXPECT_FALSE(child->IsVisible());
  EXPECT_EQ(child->Count(kMsgShow), 0);
  run.manager().AddChild(parent, false);
  EXPECT_TRUE(child->IsVisible());
  EXPECT_EQ(child->Count(kMsgShow), 1);
  EXPECT_EQ(child->clip, PegRect::Make(20, 20, 100, 50));  // cut to the parent
  run.manager().RemoveChild(parent, false);
  EXPECT_FALSE(child->IsVisible());
  EXPECT_EQ(child->Count(kMsgHide), 1);
  delete parent;
}

TEST(ObjectTree, SignalsAndTheirConditions) {
  KitRun run;
  RecordingThing* parent = MakeThing(0, 0, 99, 99);
  RecordingThing* child = MakeThing(0, 0, 9, 9, 3);
  parent->AddChild(child);
  PegMessage* pushed = child->SendSignal(8);
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->type, 184);
  EXPECT_EQ(pushed->iData, 3);
  EXPECT_EQ(pushed->target, parent);
  EXPECT_EQ(pushed->source, child);
  run.queue().PurgeType(184);

  child->signal_mask = 1 << 8;
  EXPECT_EQ(child->CheckSendSignal(8), 0);  // parent not visible
  run.manager().AddChild(parent, false);
  EXPECT_EQ(child->CheckSendSignal(9), 0);  // mask bit clear
  EXPECT_EQ(child->CheckSendSignal(8), 1);
  child->id = 0;
  EXPECT_EQ(child->CheckSendSignal(8), 0);  // no id
  EXPECT_EQ(run.queue().Count(), 1u);
}

TEST(ObjectTree, ColoursResizeAndBaseRouting) {
  KitRun run;
  RecordingThing* parent = MakeThing(0, 0, 99, 99);
  RecordingThing* child = MakeThing(10, 10, 19, 19);
  RecordingThing* grandchild = MakeThing(12, 12, 14, 14);
  child->AddChild(grandchild);
  parent->AddChild(child);

  child->SetColor(4, 0x1234);
  EXPECT_EQ(child->GetColor(4), 255);
  child->SetColor(2, 0x1234);
  EXPECT_EQ(child->GetColor(2), 0x1234);

  const int32_t invalid_before = run.screen().InvalidCount();
  child->Resize(PegRect::Make(30, 40, 49, 49));  // invisible: only moves
  EXPECT_EQ(child->outer, PegRect::Make(30, 40, 49, 49));
  EXPECT_EQ(grandchild->outer, PegRect::Make(32, 42, 34, 44));
  EXPECT_EQ(run.screen().InvalidCount(), invalid_before);

  run.manager().AddChild(parent, false);
  PegMessage down(kMsgPointerDown, child);
  child->HandleMessage(down);  // no id: the parent handles it
  EXPECT_EQ(parent->Count(kMsgPointerDown), 1);
  EXPECT_EQ(parent->HandleMessage(PegMessage(999, parent)), 0);  // stops below the manager
  EXPECT_EQ(child->HandleMessage(PegMessage(999, child)), 0);
  EXPECT_EQ(parent->Count(999), 2);
  EXPECT_EQ(parent->FindChildById(0, false), child);
}

// A shown child half outside its parent, moved wholly inside by Relocate, is
// drawn whole at its new place: its clip is made again there (a bare Shift
// carries the cut clip along, and the child's lower half stays undrawn).
TEST(ObjectTree, RelocateGivesAShownChildTheClipOfItsNewPlace) {
  KitRun run;
  RecordingWindow* parent = MakeWindow(0, 0, 199, 199, kFramePlain, 0xFFFF);
  RecordingWindow* child = MakeWindow(10, 180, 49, 219, kFramePlain, 0x07E0);
  parent->AddChild(child, false);
  run.manager().AddChild(parent, false);
  run.DrawAll();
  ASSERT_EQ(child->clip, PegRect::Make(10, 180, 49, 199));
  child->Relocate(0, -100);
  EXPECT_EQ(child->outer, PegRect::Make(10, 80, 49, 119));
  EXPECT_EQ(child->clip, child->outer);
  run.DrawAll();
  for (int y : {80, 99, 100, 119}) EXPECT_EQ(run.Pixel(30, y), 0x07E0) << y;
  EXPECT_EQ(run.Pixel(30, 190), 0xFFFF);
}

TEST(ObjectTree, DestroyKillsTimersAndPurgesTheWholeSubtree) {
  KitRun run;
  PegThing* parent = MakeThing(0, 0, 99, 99);
  PegThing* child = MakeThing(0, 0, 9, 9);
  PegThing* other = MakeThing(0, 0, 9, 9);
  parent->AddChild(child);
  run.manager().AddChild(parent, false);
  run.manager().AddChild(other, false);
  run.queue().SetTimer(child, 1, 5, 5);
  run.queue().SetTimer(other, 1, 5, 5);
  run.queue().Push(PegMessage(600, child));
  run.queue().Push(PegMessage(601, nullptr, child));
  run.queue().Push(PegMessage(602, other));
  run.manager().Destroy(parent);  // no handler runs: deleted at once
  EXPECT_EQ(run.queue().TimerCount(), 1u);
  ASSERT_EQ(run.queue().Count(), 1u);
  EXPECT_EQ(run.queue().Head()->type, 602);
}

// A thing whose handler destroys another object and then touches it.
class Destroyer : public PegThing {
 public:
  Destroyer() : PegThing(PegRect::Make(0, 0, 9, 9), 0, 0) {}
  int32_t HandleMessage(const PegMessage& m) override {
    if (m.type == 700 && victim != nullptr) {
      Destroy(victim);
      victim_id_after = victim->id;  // still alive: deletion waits for the queue
      return 0;
    }
    return PegThing::HandleMessage(m);
  }
  PegThing* victim = nullptr;
  int victim_id_after = -1;
};

TEST(ObjectTree, DestroyingAnotherObjectInsideHandlingIsDeferred) {
  KitRun run;
  Destroyer* d = new Destroyer;
  PegThing* victim = MakeThing(0, 0, 9, 9, 42);
  run.manager().AddChild(d, false);
  run.manager().AddChild(victim, false);
  d->victim = victim;
  run.queue().Push(PegMessage(700, d));
  PegMessage m;
  run.queue().Pop(m);
  run.manager().DispatchInput(&run.manager(), m);
  EXPECT_EQ(d->victim_id_after, 42);
  ASSERT_EQ(run.queue().Count(), 1u);
  EXPECT_EQ(run.queue().Head()->type, kMsgDestroy);
  EXPECT_EQ(run.queue().Head()->source, victim);
  d->victim = nullptr;
  run.Flush();  // the destroy message deletes it
  EXPECT_TRUE(run.queue().IsEmpty());
}

TEST(ObjectTree, QueriesUpAndDownTheTree) {
  KitRun run;
  PegThing* a = MakeThing(0, 0, 99, 99);
  PegThing* b = MakeThing(10, 10, 50, 50);
  PegThing* c = MakeThing(60, 10, 90, 20);
  b->type_code = 77;
  a->AddChild(c);
  a->AddChild(b);
  run.manager().AddChild(a, false);
  EXPECT_TRUE(a->IsAncestorOf(b));
  EXPECT_FALSE(b->IsAncestorOf(a));
  EXPECT_FALSE(run.manager().IsAncestorOf(a));  // the walk stops at the manager
  EXPECT_TRUE(a->ContainsThing(c));
  EXPECT_EQ(c->FindNearbyOfType(77), b);
  EXPECT_TRUE(b->HasAncestorOfType(77));
  EXPECT_FALSE(c->HasAncestorOfType(77));
  EXPECT_EQ(a->FocusableChildBelow(5), b);  // equal tops: the first in the list wins
  EXPECT_EQ(a->FocusableChildAbove(100), b);
  EXPECT_EQ(a->FocusableChildEndingBelow(30), b);
  EXPECT_FALSE(c->IsCovered());
  PegThing* over = MakeThing(55, 0, 95, 30);
  a->AddChild(over);
  EXPECT_TRUE(c->IsCovered());
}

TEST(ObjectTree, ScrollChildIntoViewAndCentring) {
  KitRun run;
  PegThing* box = MakeThing(0, 0, 99, 99);
  PegThing* child = MakeThing(0, 0, 299, 99);
  box->AddChild(child);
  // Area 150..169 lies right of the client (0..99): brought to the right edge.
  EXPECT_EQ(box->ScrollChildIntoView(child, PegRect::Make(150, 10, 169, 20), true), 1);
  EXPECT_EQ(child->outer.left, -70);
  EXPECT_EQ(box->ScrollChildIntoView(child, PegRect::Make(10, 10, 20, 20), true), 0);
  PegThing* small = MakeThing(0, 0, 9, 9);
  box->CenterChild(small);
  EXPECT_EQ(small->outer, PegRect::Make(45, 45, 54, 54));
  small->MoveCentreTo(PegPoint{98, 50}, 3, true);  // pushed back inside the parent
  box->AddChild(small);
  small->MoveCentreTo(PegPoint{98, 50}, 3, true);
  EXPECT_EQ(small->outer, PegRect::Make(90, 45, 99, 54));
  delete box;
}

}  // namespace
