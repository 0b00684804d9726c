// The progress reference, the memory-usage lists and the clearing of the
// flash drive.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <string>
#include <vector>

#include "storage/flash/flash_path.h"
#include "storage/flash/screens/memory_usage.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/main_memory.h"
#include "storage/flash/notebook_names.h"
#include "testing/flash_home.h"

namespace {

// The storage memory outlives a test's home folder: tests that add
// notebooks start and end with none.
struct UsageNotebookScope {
  UsageNotebookScope() { ClearAllNotebooks(); }
  ~UsageNotebookScope() { ClearAllNotebooks(); }
};

struct Recorded {
  std::vector<int> percents;
  std::vector<ProgressPopupRequest> opened;
  int closed = 0;
};
Recorded& Log() {
  static Recorded log;
  return log;
}

class FakeWindow : public ProgressPopupWindow {
 public:
  ~FakeWindow() override { ++Log().closed; }
  void SetPercent(int percent) override { Log().percents.push_back(percent); }
};

ProgressPopupWindow* MakeFake(const ProgressPopupRequest& request) {
  Log().opened.push_back(request);
  return new FakeWindow;
}

struct ProgressFixture : ::testing::Test {
  void SetUp() override {
    Log() = Recorded{};
    SetProgressPopupFactory(MakeFake);
  }
  void TearDown() override { SetProgressPopupFactory(nullptr); }
};

TEST_F(ProgressFixture, UpdatesOnlyOnChange) {
  ProgressPopupRef ref;
  ref.Update(1, 3);  // before Open: nothing
  ref.Open("T", "x", nullptr);
  ref.Update(1, 3);
  ref.Update(1, 3);
  ref.Update(5, 0);
  ref.Update(3, 3);
  ref.Close();
  ref.Update(2, 3);  // after Close: nothing
  EXPECT_EQ(Log().percents, (std::vector<int>{33, 100}));
  EXPECT_EQ(Log().closed, 1);
  ASSERT_EQ(Log().opened.size(), 1u);
  EXPECT_EQ(Log().opened[0].area.x1, 316);
  EXPECT_EQ(Log().opened[0].area.y1, 495);

  SetProgressPopupFactory(nullptr);  // a pop-up that cannot be made
  ProgressPopupRef empty;
  empty.Open("T", "x", nullptr);
  empty.Update(1, 2);
  EXPECT_FALSE(empty.IsOpen());
}

TEST(ProgressPlacementRules, FrameWindowAndKeyboard) {
  ProgressPlacement p;
  p.hasPlacementWindow = true;
  p.placementWindow = {0, 100, 300, 400};
  ProgressPopupRect portrait = PlaceProgressPopup(p);
  EXPECT_EQ(portrait.y0, 69);
  EXPECT_EQ(portrait.y1, 495);
  p.keyboardShown = true;
  EXPECT_EQ(PlaceProgressPopup(p).y1, 400);
  p.landscape = true;
  EXPECT_EQ(PlaceProgressPopup(p).y0, 100);
  p.hasFrame = true;
  p.frameClient = {1, 2, 3, 4};
  EXPECT_EQ(PlaceProgressPopup(p).x1, 3);
}

uint32_t FixedSize(const char* name) { return std::string(name) == "Setup" ? 400 : 8; }

TEST_F(ProgressFixture, CategoryRowsAndTheSystemRemainder) {
  qvtesting::FlashHome home;
  SetCategorySizeHook(FixedSize);
  MemoryUsageList list;
  BuildCategoryUsage(list, true);
  SetCategorySizeHook(nullptr);
  ASSERT_EQ(list.count, 25u);
  EXPECT_EQ(list.Row(0)->name, "Setup");
  EXPECT_EQ(list.Row(0)->size, 400u);
  EXPECT_EQ(list.Row(24)->name, "Clipboad");
  EXPECT_EQ(list.Row(25), nullptr);
  uint32_t all = 0, used = 0, free = 0;
  McsGetMemorySizes(&all, &used, &free);
  uint64_t others = 0;
  MemoryUsageRow* system = nullptr;
  for (uint32_t i = 0; i < list.count; ++i) {
    if (list.Row(i)->name == "System")
      system = list.Row(i);
    else
      others += list.Row(i)->size;
  }
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->marker, 1);
  EXPECT_EQ(system->size + others, used);
  EXPECT_EQ(list.freeAmount, free);
  EXPECT_EQ(Log().opened.size(), 1u);
  EXPECT_EQ(Log().closed, 1);
  list.Release();
  EXPECT_EQ(list.Row(0), nullptr);
}

TEST(MemoryUsage, NotebookRowsRoundUpTo512) {
  qvtesting::FlashHome home;
  UsageNotebookScope notebooks;
  FlashDelete("main.SHF");
  ASSERT_EQ(FlashCreateFolder("a.SHF"), 0);
  for (auto [name, bytes] : {std::pair{"a.SHF\\one.WSX", 1}, std::pair{"a.SHF\\two.WSX", 513}}) {
    ASSERT_EQ(FlashCreateFileDefault(name), 0);
    int handle = FlashOpen(name, 2);
    std::string data(bytes, 'x');
    FlashWrite(handle, data.data(), static_cast<uint32_t>(data.size()));
    FlashClose(handle);
  }
  MemoryUsageList list;
  BuildNotebookUsage(list, false);
  ASSERT_EQ(list.count, 2u);
  std::vector<uint32_t> sizes = {list.Row(0)->size, list.Row(1)->size};
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<uint32_t>{512, 1024}));
  EXPECT_EQ(list.Row(0)->kind, 1);
  EXPECT_TRUE(DeleteNotebookRow(list, 1));
  EXPECT_EQ(list.count, 1u);
  DeleteAllNotebooks(list);
  list.Release();
  MemoryUsageList again;
  BuildNotebookUsage(again, false);
  EXPECT_EQ(again.count, 0u);
}

TEST(ClearFlashDrive, KeepsAddinsAndLanguagesOnly) {
  qvtesting::FlashHome home;
  home.Write("app.q2a", "a");
  home.Write("de.LNG", "l");
  home.Write("plain.txt", "p");
  home.Write("locked.csv", "r");
  chmod(home.Host("locked.csv").c_str(), 0444);
  mkdir(home.Host("sub").c_str(), 0755);
  home.Write("sub/inner.q2a", "i");
  uint32_t counter = 0;
  EXPECT_EQ(ClearFlashDrive(nullptr, &counter, 10, true), 0);
  EXPECT_TRUE(home.Exists("app.q2a"));
  EXPECT_TRUE(home.Exists("de.LNG"));
  EXPECT_FALSE(home.Exists("plain.txt"));
  EXPECT_FALSE(home.Exists("locked.csv"));
  EXPECT_FALSE(home.Exists("sub"));
  EXPECT_EQ(counter, 5u);
  EXPECT_EQ(ProtectReadOnly(), 1);
  ClearFlashDrive(nullptr, nullptr, 0, false);
  EXPECT_FALSE(home.Exists("app.q2a"));
}

}  // namespace
