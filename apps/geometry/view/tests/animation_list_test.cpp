// The animation list of a drawing: runs in the three play modes, the step
// count, traces recorded, removed and stored, and the stored form read back.
#include "apps/geometry/view/geometry_animation_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpointplot.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"
#include "testing/memory_file_system.h"

namespace {

using geomapp::GeometryAnimationList;
using qvtest::Num;
using qvtest::Text;

// An animation over [low, high] standing at its start.
ganimation* Animation(const char* low, const char* high) {
  auto* a = new ganimation();
  a->SetRange(Num(low), Num(high));
  a->position = Num(low);
  return a;
}

// Only the first animation is read, so the list must not be empty.
std::string Position(const GeometryAnimationList& list) { return Text(list.Animations()[0]->position); }

// Write runs on the same writer before Open and again after it; the bytes are taken after the
// second run.
std::string Written(GeometryAnimationList& list) {
  qvtesting::MemoryWriteFile writer;
  list.Write(writer);
  writer.Open();
  list.Write(writer);
  return writer.Bytes();
}

// The step count counts positions, not moves: two steps are the start and the end, so one Step
// succeeds and the next answers false.
TEST(AnimationList, TwoStepsGoFromStartToEnd) {
  GeometryAnimationList list;
  list.AddAnimation(Animation("2", "5"));
  list.SetStepCount(2);
  list.Rewind();
  EXPECT_EQ(Position(list), "2E+0");
  EXPECT_TRUE(list.Step());
  EXPECT_EQ(Position(list), "5E+0");
  EXPECT_FALSE(list.Step());
}

// Five positions over [0, 8] lie 8 / (5 - 1) = 2 apart. Four moves reach the end, and the fifth
// call has nowhere to go.
TEST(AnimationList, PlayOnceAnswersTrueUntilTheLastPosition) {
  GeometryAnimationList list;
  list.AddAnimation(Animation("0", "8"));
  list.SetStepCount(5);
  list.Rewind();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(list.Step()) << i;
    seen.push_back(Position(list));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2E+0", "4E+0", "6E+0", "8E+0"}));
  EXPECT_FALSE(list.Step());
}

// The first call changes the count, and the Step after it answers false. Setting the same 7 again
// does not stop the list, so the following Step answers true.
TEST(AnimationList, ANewStepCountStopsTheRun) {
  GeometryAnimationList list;
  list.AddAnimation(Animation("0", "1"));
  list.Rewind();
  EXPECT_TRUE(list.Step());
  list.SetStepCount(7);
  EXPECT_FALSE(list.Step());
  list.SetStepCount(7);
  EXPECT_TRUE(list.Step());
}

// No step count is set, so the run uses the default of 20 positions, one apart over [0, 19]. The
// 39 moves are 19 up, one that stays at 19 for the turn, and 19 down to 0.
TEST(AnimationList, BackAndForthAndRepeat) {
  GeometryAnimationList list(GeometryAnimationList::kBackAndForth);
  list.AddAnimation(Animation("0", "19"));
  list.Rewind();
  std::string shown = Position(list);
  for (int i = 0; i < 39; ++i) {
    EXPECT_TRUE(list.Step());
    shown += " " + Position(list);
  }
  std::string want;
  // The expected text therefore holds 40 positions, with 19 twice in a row.
  for (int k = 0; k < 20; ++k) want += (k != 0 ? " " : "") + Text(ObcdFromInt(k));
  for (int k = 19; k >= 0; --k) want += " " + Text(ObcdFromInt(k));
  EXPECT_EQ(shown, want);

  // With two positions the first Step reaches 1 and the second wraps to 0, still answering true,
  // where playing once would have ended.
  GeometryAnimationList repeat(GeometryAnimationList::kRepeat);
  repeat.AddAnimation(Animation("0", "1"));
  repeat.SetStepCount(2);
  repeat.Rewind();
  EXPECT_TRUE(repeat.Step());
  EXPECT_TRUE(repeat.Step());
  EXPECT_EQ(Position(repeat), "0E+0");
}

// Eleven steps over [0, 10] lie 1 apart, so step 3 stands at 3. Syncing from 7.4 picks step 7 but
// leaves the position at 7.4 and does not pull it onto the step.
TEST(AnimationList, GoToStepAndSyncFromValues) {
  GeometryAnimationList list;
  list.AddAnimation(Animation("0", "10"));
  list.SetStepCount(11);
  list.GoToStep(3);
  EXPECT_EQ(Position(list), "3E+0");
  list.Animations()[0]->position = Num("7.4");
  list.SyncStepFromValues();
  EXPECT_EQ(list.stepIndex, 7);
  EXPECT_EQ(Position(list), "7.4E+0");
}

TEST(AnimationList, TracesRecordAndARemovedOneIsNotStored) {
  constraint_engine engine;
  auto* p = new gpoint(OBCDPoint{Num("1"), Num("2")});
  engine.AddObject(p);
  GeometryAnimationList list;
  list.AddAnimation(Animation("0", "1"));
  list.SetStepCount(3);
  list.AddTrace(p, &engine);
  // A null object adds no trace, so the size stays 1.
  list.AddTrace(nullptr, &engine);
  ASSERT_EQ(list.Traces().size(), 1u);
  EXPECT_TRUE(list.HasChanged());
  // Recording starts before the two Steps, and the plot then holds two points, one for each Step.
  list.StartRecording(&engine);
  EXPECT_TRUE(list.Step());
  EXPECT_TRUE(list.Step());
  auto* plot = dynamic_cast<gpointplot*>(HeldObject(list.Traces()[0].plot));
  // The checks below dereference plot, so a failed cast has to end the test here.
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->Count(), 2);
  EXPECT_EQ(plot->recording, 1);

  // The record count follows the step count and the animations' list.
  const std::string kept = Written(list);
  list.RemoveTrace(0, engine);
  const std::string removed = Written(list);
  // With its only trace removed, the stored form ends in the trace count, four zero bytes. That
  // gives the offset of the count in the longer form too, where everything before it must be
  // identical and the trace's record follows it.
  const size_t at = removed.size() - 4;
  EXPECT_EQ(removed.substr(at), std::string(4, '\0'));
  EXPECT_EQ(kept.substr(0, at), removed.substr(0, at));
  // The length is given because the literal begins with a zero byte, which would otherwise end the
  // string at once.
  EXPECT_EQ(kept.substr(at, 4), std::string("\0\0\0\x01", 4));
  EXPECT_GT(kept.size(), removed.size());
  // A removed trace stays in the list and is only left out when writing. Swapping brings it back
  // and the count is 1 again; the second swap removes it once more, so that Purge then drops it
  // for good.
  list.SwapRemovals();
  EXPECT_EQ(Written(list).substr(at, 4), std::string("\0\0\0\x01", 4));
  list.SwapRemovals();
  list.Purge();
  EXPECT_TRUE(list.Traces().empty());
}

TEST(AnimationList, StoredFormReadsBack) {
  constraint_engine engine;
  auto* p = new gpoint(OBCDPoint{Num("1"), Num("2")});
  engine.AddObject(p);
  GeometryAnimationList list;
  list.AddAnimation(Animation("0", "4"));
  list.SetStepCount(5);
  list.AddTrace(p, &engine);
  const std::string bytes = Written(list);

  qvtesting::MemoryReadFile reader(bytes);
  // The factory and both versions are given to the reader before Read, as the list holds stored
  // objects.
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(12);
  reader.SetVersion(12);
  GeometryAnimationList back;
  back.Read(reader);
  EXPECT_EQ(reader.GetError(), 0);
  EXPECT_EQ(back.stepCount, 5);
  ASSERT_EQ(back.Animations().size(), 1u);
  EXPECT_EQ(Text(back.Animations()[0]->end), "4E+0");
  ASSERT_EQ(back.Traces().size(), 1u);
  EXPECT_NE(HeldObject(back.Traces()[0].plot), nullptr);
  // Writing the read list again and comparing all bytes also covers the fields not checked one by
  // one above.
  EXPECT_EQ(Written(back), bytes);
}

// 0xFFFFFFFF is read as -1, so it is raised to 2 and not lowered to 100 like 1000.
TEST(AnimationList, AStoredStepCountIsClampedToTheEditorsRange) {
  const struct {
    uint32_t stored;
    int32_t read;
  } cases[] = {{20, 20}, {1, 2}, {0, 2}, {1000, 100}, {0xFFFFFFFF, 2}};
  for (const auto& c : cases) {
    GeometryAnimationList list;
    // The field is set directly because the test needs counts outside the range in the stored
    // bytes.
    list.stepCount = static_cast<int32_t>(c.stored);
    std::string bytes = Written(list);
    qvtesting::MemoryReadFile reader(bytes);
    reader.SetDocumentVersion(12);
    reader.SetVersion(12);
    GeometryAnimationList back;
    back.Read(reader);
    EXPECT_EQ(back.stepCount, c.read) << c.stored;
  }
}

}  // namespace
