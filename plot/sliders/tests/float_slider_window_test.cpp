// The floating slider window: its rows from the graph functions, the
// variables it creates and writes, the rows kept across reopening, the
// texts of a row, the row and step keys, and the construction errors.
#include "plot/sliders/float_slider_window.h"

#include <memory>

#include "guikit/widgets/sliders/qv_slider_row.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/sliders/tests/slider_fixture.h"
#include "system/messages.h"
#include "system/picture_plot_windows.h"
#include "testing/kit_fixture.h"

namespace {

class FloatSliderWindowTest : public SliderFixture {
 protected:
  void TearDown() override {
    window.reset();
    shell::SetBoxRunner(nullptr);
    SliderFixture::TearDown();
  }
  uint32_t Open() {
    window.reset();
    uint32_t error = 99;
    window = std::make_unique<FloatSliderWindow>(PegRect::Make(0, 100, 319, 400), nullptr, 0, 0, &error, "");
    return error;
  }
  std::string Rows() const {
    std::string rows;
    for (int i = 0; i < window->RowCount(); ++i) rows += window->Slot(i).name + ",";
    return rows;
  }
  bool Key(uint16_t code) {
    PegMessage key(kMsgKey, window.get());
    key.SetKey(code);
    return window->HandleKey(key);
  }
  static std::string Text(const PegPrompt* prompt) {
    return prompt != nullptr && prompt->DataGet() != nullptr ? prompt->DataGet() : "";
  }

  qvtest::KitRun run;
  std::unique_ptr<FloatSliderWindow> window;
};

TEST_F(FloatSliderWindowTest, FirstThreeParametersGetRowsAndTheFourthIsCreated) {
  Function(1, "a*x^3+b*x^2+c*x+d");
  StoreNumber("a", "3.7");
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(Rows(), "a,b,c,");
  EXPECT_EQ(Variable("d"), "1E+0");
  // A new row starts at 1 in -10..10 and writes its variable and record.
  EXPECT_EQ(Variable("a"), "1E+0");
  SliderRecord record;
  ASSERT_EQ(ReadSliderRecord("SLD_GRA3", record), 0u);
  EXPECT_STREQ(record.name, "c");
  EXPECT_EQ(T(record.minimum), "-1E+1");
  SliderInfoRecord info;
  ASSERT_EQ(ReadSliderInfo(kSliderInfoName, info), 0u);
  EXPECT_EQ(info.shown, 1);
  EXPECT_EQ(info.right - info.left, 166);
  EXPECT_EQ(info.bottom - info.top + 1, 3 * 49);
  window.reset();
  ASSERT_EQ(ReadSliderInfo(kSliderInfoName, info), 0u);
  EXPECT_EQ(info.shown, 0);
}

TEST_F(FloatSliderWindowTest, NoCandidateFailsWith153) {
  Function(1, "x^2+1");
  EXPECT_EQ(Open(), kSliderErrorNoCandidate);
  EXPECT_EQ(window->RowCount(), 0);
  FakeGraphFunctions().clear();
  EXPECT_EQ(Open(), kSliderErrorNoCandidate);
}

TEST_F(FloatSliderWindowTest, ReopeningKeepsEachVariableInItsRow) {
  Function(1, "a*x+b");
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(Rows(), "a,b,");
  ASSERT_EQ(WriteSliderRecord("SLD_GRA2", Record("b", "4", "0", "8", "2")), 0u);
  Function(1, "b*x+c+a");
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(Rows(), "a,b,c,");
  EXPECT_EQ(T(window->Slot(1).record.maximum), "8E+0");
  EXPECT_EQ(Variable("b"), "4E+0");
  // A new variable takes the first free row and the rows close up.
  Function(1, "c*x+b");
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(Rows(), "b,c,");
  SliderRecord first;
  ASSERT_EQ(ReadSliderRecord("SLD_GRA1", first), 0u);
  EXPECT_STREQ(first.name, "b");
}

TEST_F(FloatSliderWindowTest, LongValueHidesTheRange) {
  Function(1, "a*x");
  for (const auto& [value, shown] : {std::pair{"-10.25", false}, std::pair{"10.25", true}}) {
    ASSERT_EQ(WriteSliderRecord("SLD_GRA1", Record("a", value, "-20", "20", "0.25")), 0u);
    ASSERT_EQ(Open(), 0u);
    window->RefreshRows();
    EXPECT_EQ(Text(window->ValuePrompt(0)), value);
    EXPECT_EQ(Text(window->MinPrompt(0)), shown ? "-20" : "") << value;
    EXPECT_EQ(Text(window->MaxPrompt(0)), shown ? "20" : "") << value;
  }
}

TEST_F(FloatSliderWindowTest, KeysChooseTheRowAndStepItsValue) {
  Function(1, "a*x+b");
  ASSERT_EQ(Open(), 0u);
  window->SetShown(true);
  EXPECT_TRUE(Key(606));
  EXPECT_EQ(window->SelectedRow(), 1);
  EXPECT_TRUE(Key(609));
  EXPECT_EQ(Variable("a"), "2E+0");
  EXPECT_TRUE(Key(607));
  EXPECT_TRUE(Key(607));
  EXPECT_EQ(window->SelectedRow(), 2);
  EXPECT_TRUE(Key(608));
  EXPECT_TRUE(Key(608));
  EXPECT_EQ(Variable("b"), "-1E+0");
  SliderRecord record;
  ASSERT_EQ(ReadSliderRecord("SLD_GRA2", record), 0u);
  EXPECT_EQ(T(record.value), "-1E+0");
  // Held within the range.
  ASSERT_EQ(WriteSliderRecord("SLD_GRA1", Record("a", "9.5", "-10", "10", "1")), 0u);
  ASSERT_EQ(Open(), 0u);
  window->SetShown(true);
  EXPECT_TRUE(Key(609));
  EXPECT_TRUE(Key(609));
  EXPECT_EQ(Variable("a"), "1E+1");
  EXPECT_FALSE(Key(65));
  // Minimize hides it and the keys no longer step; "," brings it back.
  EXPECT_TRUE(Key(41));
  EXPECT_FALSE(window->IsShown());
  EXPECT_FALSE(Key(609));
  EXPECT_TRUE(Key(44));
  EXPECT_TRUE(window->IsShown());
  window->SetShown(false);
}

TEST_F(FloatSliderWindowTest, NameOfAnotherItemIsOverwrittenOnlyWhenAllowed) {
  Function(1, "a*x");
  ASSERT_EQ(McsCreateList(folder_, "a", 12, 1, 1), 0);
  static uint32_t answer = 0;
  shell::SetBoxRunner([](const char*, const char*, uint16_t) { return answer; });
  answer = kButtonCancel;
  EXPECT_EQ(Open(), kSliderErrorRefused);
  EXPECT_EQ(window->RowCount(), 0);
  EXPECT_EQ(Variable("a"), "missing");
  answer = kButtonOk;
  EXPECT_EQ(Open(), 0u);
  EXPECT_EQ(Variable("a"), "1E+0");
}

}  // namespace

namespace picture_plot_owner_test {

PegThing* ownerWindow = nullptr;

class PicturePlotOwnerTest : public SliderFixture {
 protected:
  void SetUp() override {
    SliderFixture::SetUp();
    // The owner is Picture Plot's graph window, as the application says.
    ownerWindow = &owner;
    shell::SetPicturePlotWindowTest([](const PegThing* w, shell::PicturePlotWindow kind) {
      return w == ownerWindow && kind == shell::PicturePlotWindow::kGraph;
    });
    Function(1, "a*x+b");
    uint32_t error = 99;
    window = std::make_unique<FloatSliderWindow>(PegRect::Make(0, 100, 319, 400), &owner, 0, 0, &error, "");
    ASSERT_EQ(error, 0u);
  }
  void TearDown() override {
    window.reset();
    run.queue().PurgeObject(&owner);
    shell::SetPicturePlotWindowTest(nullptr);
    SliderFixture::TearDown();
  }
  // The type of the next message queued for the owner, or 0.
  uint16_t NextForOwner() {
    PegMessage m;
    while (run.queue().TakeHead(m))
      if (m.target == &owner) return m.type;
    return 0;
  }

  qvtest::KitRun run;
  PegThing owner{PegRect::Make(0, 0, 319, 500), 0, 0};
  std::unique_ptr<FloatSliderWindow> window;
};

TEST_F(PicturePlotOwnerTest, ChangesAndTheCloseReachPicturePlotsGraphWindow) {
  window->NotifyOwner();
  EXPECT_EQ(NextForOwner(), 76);
  PegMessage close(kMsgClose, window.get());
  window->HandleMessage(close);
  EXPECT_EQ(NextForOwner(), 72);
}

TEST_F(PicturePlotOwnerTest, WhilePlayingOnlyTheOwnersStopGetsThrough) {
  window->SetShown(true);
  window->SetPlaying(true);
  PegMessage key(kMsgKey, window.get());
  key.SetKey(609);
  window->HandleMessage(key);
  EXPECT_EQ(Variable("a"), "1E+0");
  PegMessage stop(kMsgOwnerClosesSliders, window.get());
  window->HandleMessage(stop);
  EXPECT_FALSE(window->Playing());
  EXPECT_FALSE(window->IsShown());
}

}  // namespace picture_plot_owner_test
