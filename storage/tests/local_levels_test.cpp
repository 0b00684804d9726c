// Local levels ("@LOCAL1" to "@LOCAL40") and the look-up order of names.
#include "storage/memory/local_levels.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/memory/main_memory.h"

namespace {

// Drives the stack of local levels and the name look-up that depends on it. A push makes the next
// "@LOCAL" folder current as a level, a declaration puts an item into it, and a pop or
// LocalClearAll empties it again. The look-up tests then store one name in more and more folders
// and watch which folder wins. SetUp starts from a fresh block, so the tests begin at level 0.
class LocalLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }
  static void Store(const char* folder, const char* name) {
    ASSERT_EQ(McsStoreItem(folder, name, 1, 12, nullptr), 0) << folder << "/" << name;
  }
};

TEST_F(LocalLevelsTest, PushNamesTheFolderAndStopsAtForty) {
  char folder[9];
  // A value no push can give, so the 0 expected below must have been written by LocalPush.
  uint32_t previous = 99;
  ASSERT_EQ(LocalPush(folder, &previous), 0);
  EXPECT_STREQ(folder, "@LOCAL1");
  EXPECT_EQ(previous, 0u);
  for (uint32_t n = 2; n <= 40; ++n) ASSERT_EQ(LocalPush(folder, &previous), 0);
  EXPECT_STREQ(folder, "@LOCAL40");
  EXPECT_EQ(LocalLevel(), 40u);
  // The push past forty fails and leaves the level at 40.
  EXPECT_EQ(LocalPush(folder, &previous), kLocalLevelsFull);
  EXPECT_EQ(LocalLevel(), 40u);
}

TEST_F(LocalLevelsTest, PopClearsTheLevelAndFailsWithoutOne) {
  EXPECT_EQ(LocalPop(0), kNoLocalLevel);
  char folder[9];
  ASSERT_EQ(LocalPush(folder, nullptr), 0);
  uint32_t level = 0;
  ASSERT_EQ(LocalDeclare("t", &level), 0);
  EXPECT_EQ(level, 1u);
  EXPECT_EQ(McsItemExists("@LOCAL1", "t"), 1);
  // A level above forty is refused before anything is popped: level 1 is still there for the next
  // call.
  EXPECT_EQ(LocalPop(41), kLocalLevelTooHigh);
  EXPECT_EQ(LocalPop(0), 0);
  EXPECT_EQ(LocalLevel(), 0u);
  EXPECT_EQ(McsItemExists("@LOCAL1", "t"), 0);
  EXPECT_EQ(LocalDeclare("t", &level), kNoLocalLevel);
}

TEST_F(LocalLevelsTest, LevelFolderAndClearAll) {
  char folder[9];
  uint32_t level = 0;
  // A level of 0 on entry asks for the current one, which is missing here; after the two pushes
  // below the same 0 is replaced by 2.
  EXPECT_EQ(LocalLevelFolder(folder, &level), kNoLocalLevel);
  level = 41;
  EXPECT_EQ(LocalLevelFolder(folder, &level), kLocalLevelTooHigh);
  LocalPush(nullptr, nullptr);
  LocalPush(nullptr, nullptr);
  level = 0;
  ASSERT_EQ(LocalLevelFolder(folder, &level), 0);
  EXPECT_STREQ(folder, "@LOCAL2");
  EXPECT_EQ(level, 2u);
  Store("@LOCAL2", "v");
  LocalClearAll();
  EXPECT_EQ(LocalLevel(), 0u);
  EXPECT_EQ(McsItemExists("@LOCAL2", "v"), 0);
}

// Reading: a system name, then the levels from the current one down, then
// the current folder, then "library".
TEST_F(LocalLevelsTest, LookUpOrder) {
  Store("library", "a");
  char folder[9] = {};
  ASSERT_EQ(McsResolveVariable(folder, "a"), 0);
  EXPECT_STREQ(folder, "library");
  Store("main", "a");
  // An empty folder name asks for a search, and the answer is written over it, so it must be
  // emptied before the next look-up or that one would search the folder found last.
  folder[0] = 0;
  ASSERT_EQ(McsResolveVariable(folder, "a"), 0);
  EXPECT_STREQ(folder, "main");
  LocalPush(nullptr, nullptr);
  Store("@LOCAL1", "a");
  // Level 2 has no a, so the search has to go on down to level 1.
  LocalPush(nullptr, nullptr);
  folder[0] = 0;
  ASSERT_EQ(McsResolveVariable(folder, "a"), 0);
  EXPECT_STREQ(folder, "@LOCAL1");
  Store("@LOCAL2", "a");
  folder[0] = 0;
  ASSERT_EQ(McsResolveVariable(folder, "a"), 0);
  EXPECT_STREQ(folder, "@LOCAL2");
  folder[0] = 0;
  EXPECT_EQ(McsResolveForStore(folder, "a"), kResolvedLocal);
  Store("system", "a");
  folder[0] = 0;
  ASSERT_EQ(McsResolveVariable(folder, "a"), 0);
  EXPECT_STREQ(folder, "system");
  folder[0] = 0;
  EXPECT_EQ(McsResolveVariable(folder, "none"), kLookUpNotFound);
  std::string given = "main";
  char named[9] = {};
  // std::string::copy writes no closing zero; the zeroed array supplies it.
  given.copy(named, 8);
  EXPECT_EQ(McsResolveVariable(named, "none"), kLookUpNotFound);
}

TEST_F(LocalLevelsTest, FolderForWrite) {
  char folder[9] = {};
  // No b exists yet, so the write goes to the current folder.
  ASSERT_EQ(McsResolveFolderForWrite(folder, "b"), 0);
  EXPECT_STREQ(folder, "main");
  LocalPush(nullptr, nullptr);
  LocalDeclare("b", nullptr);
  folder[0] = 0;
  ASSERT_EQ(McsResolveFolderForWrite(folder, "b"), 0);
  EXPECT_STREQ(folder, "@LOCAL1");
  Store("system", "b");
  folder[0] = 0;
  ASSERT_EQ(McsResolveFolderForWrite(folder, "b"), 0);
  EXPECT_STREQ(folder, "system");
}

}  // namespace
