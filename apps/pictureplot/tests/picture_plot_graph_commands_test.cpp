// Picture Plot's x-y graph window: its keys (manual playback, EXE with and
// without a trace graph, delete), the kit's delete and cut, the pointer
// crossing, the view reset, closing during playback, Clear All from the
// window and from the sheet, the commands that need a sheet, Fade I/O with
// its undo, Zoom Box and Pan, Trace, DispStat, and the messages that stop
// the slider animation.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/grapheditor/graph_editor_store.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/sliders/slider_animation.h"
#include "apps/pictureplot/sliders/tests/one_slider_record.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "apps/pictureplot/tests/picture_plot_trace_checks.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/framework_shell_hooks.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/canvas/tz_window.h"
#include "framework/canvas/tz_window_modes.h"
#include "geometry/selection/graph_selections.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/status_bar.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/framework/tz_world_window.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/sliders/float_slider_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_colour_bars.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"

namespace {

// The boxes shown, by their texts.
std::string gBoxes;
// Answers Yes to every question and ends each text with a bar, so a single comparison shows which
// boxes came up, how many and in what order.
uint32_t RecordBox(const char*, const char* text, uint16_t) {
  gBoxes += text;
  gBoxes += "|";
  return 1002;
}

class PictGraphCommandsTest : public pptest::PicturePlotAppTest {
 protected:
  // The texts are kept in a global that outlives a test, so they are emptied before the recorder
  // goes in.
  void SetUp() override {
    PicturePlotAppTest::SetUp();
    gBoxes.clear();
    shell::SetBoxRunner(RecordBox);
  }
  // Repeats the parents' steps instead of calling them, because the flash home has to go after the
  // kit and before the base's own tear-down.
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    CloseFrame();
    run.reset();
    home.reset();
    qvtest::CasEntryTest::TearDown();
  }
  // Hands the message straight to the window, so its answer comes back to the test. Whatever the
  // window posts meanwhile waits in the queue until Flush or TakeQueued.
  static int32_t Command(PicturePlotGraphModuleWindow* window, uint16_t command, uint16_t data = 0) {
    PegMessage message(PegSignalType(command, kSignalClicked), window);
    message.iData = data;
    return window->HandleMessage(message);
  }
  static int32_t Key(PicturePlotGraphModuleWindow* window, uint16_t key) {
    PegMessage message(kMsgKey, window);
    message.iData = key;
    return window->HandleMessage(message);
  }
  bool CellEmpty(int32_t row, int32_t column) const {
    const SheetDataCell* cell = owner->Sheet()->DataCellAt(row, column);
    return cell == nullptr || cell->ContentKind() == kCellEmpty;
  }
  // How many messages of the type are queued for the target (taken off).
  int32_t TakeQueued(PegThing* target, uint16_t type) {
    struct Counter : PegMessageVisitor {
      PegThing* target;
      uint16_t type;
      int32_t n = 0;
      // Answering true takes the message out of the queue, so the count and the removal happen in
      // one pass and other messages stay where they are.
      bool Test(const PegMessage& m) override {
        if (m.target != target || m.type != type) return false;
        ++n;
        return true;
      }
    } counter;
    counter.target = target;
    counter.type = type;
    run->queue().PurgeMatching(counter);
    return counter.n;
  }
  // Counting empties the queue of these messages, so each call reports just the loads posted since
  // the one before.
  int32_t FrameLoadsQueued(PicturePlotGraphModuleWindow* window) {
    return TakeQueued(window, kMsgPicturePlotFirstFrame);
  }
  // A linear fit, selected.
  static void FitAndSelectALine(PicturePlotGraphModuleWindow* window) {
    // Takes the first object as the line, so the window must have no other fitted curve when this
    // is called.
    window->FitRegression(1);
    gob_iterator it;
    window->PPGraph()->Chart().SetSelection(new geomsel::FunctionGeometrySelection(window->Objects().First(it)));
  }
  // An animated picture of the frames in a fresh home folder, the owner's
  // picture (before the window opens: the home starts a fresh state).
  void GiveAnimatedPicture(int32_t frames) {
    home = std::make_unique<qvtesting::FlashHome>();
    // The new flash home starts from a fresh state, so the folders made at the kit's start have to
    // be made again.
    pptest::MakeWorkFolders();
    ColourBarPicture picture;
    picture.frames = frames;
    ASSERT_EQ(WriteColourBarPicture(WidenText("\\\\fls0\\walk.q2p"), picture), 0);
    owner->SetPicturePathText("\\\\fls0\\walk.q2p");
    owner->SetPicturePresent(1);
    // The picture is set by hand and not opened, so the animated flag and frame count that opening
    // would have set are given here.
    owner->SetAnimated(1);
    owner->SetFrameCount(frames);
  }

  std::unique_ptr<qvtesting::FlashHome> home;
};

TEST_F(PictGraphCommandsTest, ManualPlaybackKeysStayWithinTheFrames) {
  GiveAnimatedPicture(3);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->Play(false);
  // Starting playback posts messages. They are dispatched first, so the counts below include just
  // what the keys post.
  run->Flush();
  ASSERT_EQ(window->FrameCounter(), 0);
  // Left on frame 0 stays there and loads nothing.
  EXPECT_EQ(Key(window, 608), 1);
  EXPECT_EQ(window->FrameCounter(), 0);
  EXPECT_EQ(FrameLoadsQueued(window), 0);
  EXPECT_EQ(Key(window, 609), 1);
  EXPECT_EQ(Key(window, 609), 1);
  // The two presses to the right went from frame 0 to 1 and from 1 to 2, with one load each.
  EXPECT_EQ(FrameLoadsQueued(window), 2);
  // Right on the last frame stays there.
  EXPECT_EQ(Key(window, 609), 1);
  EXPECT_EQ(window->FrameCounter(), 2);
  EXPECT_EQ(FrameLoadsQueued(window), 0);
  // Previous frame on frame 0 posts nothing either.
  window->LeaveWorkState();
  Command(window, 3020);
  EXPECT_EQ(window->FrameCounter(), 0);
  EXPECT_EQ(FrameLoadsQueued(window), 0);
  owner->SetAnimated(0);
}

TEST_F(PictGraphCommandsTest, ExeAnswersOneOnlyWithATraceGraph) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  // These are EXE and the four arrow keys. Without a trace graph the window answers 0 to each; the
  // same list is sent again below, once tracing has begun.
  for (uint16_t key : {13, 606, 607, 608, 609}) EXPECT_EQ(Key(window, key), 0) << key;
  const OBCDRect before = window->Geom()->View();
  Command(window, 3019);
  EXPECT_TRUE(window->TemporaryGraph());
  EXPECT_EQ(window->ToolState(), 2);
  EXPECT_EQ(window->Geom()->frozen, 1);
  ASSERT_NE(window->TraceWindow(), nullptr);
  EXPECT_NE(window->TraceMode(), nullptr);
  EXPECT_NE(dynamic_cast<VFieldGraph*>(window->Geom()->GetGraph()), nullptr);
  // While the trace graph stands in the drawing area there is no x-y graph to be had, so code that
  // runs during a trace must expect null here.
  EXPECT_EQ(window->PPGraph(), nullptr);
  for (uint16_t key : {13, 606, 607, 608, 609}) EXPECT_EQ(Key(window, key), 1) << key;
  // A frozen view keeps its rectangle.
  const OBCDRect traced = window->Geom()->View();
  // The drawing area is asked directly, so it is the frozen flag that has to hold the view still
  // and not some check in the window's commands.
  window->Geom()->PanByPixels(QVPoint(10, 0));
  EXPECT_EQ(qvtest::Text(window->Geom()->View().xmin), qvtest::Text(traced.xmin));
  // The window's own graph comes back with its points.
  window->CurrentGraph();
  EXPECT_FALSE(window->TemporaryGraph());
  EXPECT_EQ(window->TraceWindow(), nullptr);
  EXPECT_EQ(window->Geom()->frozen, 0);
  // Ending the trace brings the x-y graph back, and the frozen flag and auxiliary window go with
  // the trace.
  ASSERT_NE(window->PPGraph(), nullptr);
  (void)before;
}

TEST_F(PictGraphCommandsTest, OnlyDataWord1907ResetsTheView) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  PegMessage zoom(kMsgKey, window->Geom());
  // 43 is the plus key, which zooms in and halves the range: xmax goes from 7.7 to 3.85. That
  // gives the reset something to undo.
  zoom.iData = 43;
  window->Geom()->HandleMessage(zoom);
  const std::string zoomed = qvtest::Text(window->Geom()->View().xmax);
  ASSERT_EQ(zoomed, "3.85E+0");
  PegMessage request(3841, window);
  // The neighbouring number gets the same answer, 0, so the view has to be compared to see that
  // nothing happened.
  request.iData = 1906;
  EXPECT_EQ(window->HandleMessage(request), 0);
  EXPECT_EQ(qvtest::Text(window->Geom()->View().xmax), zoomed);
  request.iData = 1907;
  EXPECT_EQ(window->HandleMessage(request), 0);
  EXPECT_EQ(qvtest::Text(window->Geom()->View().xmax), "7.7E+0");
  EXPECT_EQ(window->Geom()->axesSetting, 2u);
}

TEST_F(PictGraphCommandsTest, ClosingDuringPlaybackPlotsEveryRowAgain) {
  GiveAnimatedPicture(3);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  Command(window, 2281);
  window->Play(true);
  run->Flush();
  ASSERT_EQ(owner->GraphWorkState(), 1);
  // The close request arrives in the middle of playback. The window has to leave that state first,
  // or the graph would stay at the frame being played.
  window->HandleMessage(PegMessage(kMsgCloseRequest, window));
  EXPECT_EQ(owner->GraphWorkState(), 0);
  EXPECT_EQ(window->FrameCounter(), 0);
  ASSERT_NE(window->PPGraph(), nullptr);
  // One mark for each of the three rows again, not just those up to the current frame.
  EXPECT_EQ(window->PPGraph()->DrawnMarks().size(), 3u);
  EXPECT_EQ(window->Objects().Count(), 0);
  owner->SetAnimated(0);
}

TEST_F(PictGraphCommandsTest, ClearAllFromTheWindowKeepsThePictureAndTheTimes) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(StoreGraphLine(0, "x+1", true, 0x001F), 0);
  StoredFunction stored;
  ASSERT_EQ(ReadStoredFunction(1, &stored), 1);
  // Data word 8 clears without asking.
  Command(window, 1914, 8);
  EXPECT_EQ(gBoxes, "");
  EXPECT_TRUE(CellEmpty(1, 1));
  EXPECT_TRUE(CellEmpty(2, 2));
  // Column 3 holds the times, which the clearing leaves filled; just the data columns are empty.
  EXPECT_FALSE(CellEmpty(1, 3));
  StoredFunction kept;
  EXPECT_EQ(ReadStoredFunction(1, &kept), 1);
  // Asked when the sheet holds data.
  owner->Sheet()->SetTextAt("4", 1, 1, 2);
  owner->Sheet()->SetTextAt("4", 1, 2, 2);
  RecalculateSheet(owner->Sheet());
  Command(window, 1914);
  // The recorder answers Yes, so the cells are cleared after the question.
  EXPECT_EQ(gBoxes, "Are you sure?|");
  EXPECT_TRUE(CellEmpty(1, 1));
}

TEST_F(PictGraphCommandsTest, TheSheetsClearAllAlsoDropsThePictureItemsAndFormulas) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(StoreGraphLine(1, "x+1", true, 0x001F), 0);
  // The contents do not matter; the two items just have to exist so that their removal can be
  // seen.
  const uint8_t text[4] = {'a', 0, 0, 0};
  McsStoreItem("system", "PICT_FLD", 5, sizeof text, text);
  McsStoreItem("system", "PICT_FIL", 5, sizeof text, text);
  window->SetBackgroundBitmap(PegGetScreen()->CreateBitmap(4, 4));
  // This flag is what tells the sheet's Clear All from the window's own. The command and its data
  // word are the same as in the test before, but now the picture, its items and the formulas go as
  // well. The command takes the flag down again, so the next clearing is an ordinary one.
  owner->SetClearRequested(1);
  Command(window, 1914, 8);
  EXPECT_EQ(owner->ClearRequested(), 0);
  EXPECT_EQ(window->BackgroundBitmap(), nullptr);
  EXPECT_EQ(McsItemExists("system", "PICT_FLD"), 0);
  EXPECT_EQ(McsItemExists("system", "PICT_FIL"), 0);
  StoredFunction gone;
  EXPECT_EQ(ReadStoredFunction(2, &gone), 0);
  EXPECT_EQ(owner->RowCount(), kPicturePlotDefaultRows);
  EXPECT_TRUE(CellEmpty(1, 1));
  // The t column is written again.
  EXPECT_FALSE(CellEmpty(1, 3));
  EXPECT_EQ(window->PlotIndex(), 0);
}

TEST_F(PictGraphCommandsTest, ClearAllOfAnAnimatedPictureKeepsTheScreenBalanced) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  owner->SetAnimated(1);
  owner->SetFrameCount(5);
  owner->SetClearRequested(1);
  PegScreen* screen = PegGetScreen();
  // Each BeginDraw needs its EndDraw. The nesting is compared at every stage, since one level left
  // open would keep later drawing from reaching the screen.
  const uint16_t before = screen->DrawNesting();
  Command(window, 1914, 8);
  EXPECT_EQ(screen->DrawNesting(), before);
  // Drawing is put off until the owner has replotted, and this flag carries that over to the later
  // message.
  EXPECT_TRUE(window->RedrawAfterOwnerPlot());
  // The sheet's replot (command 2657) is queued; after it the graph draws.
  ASSERT_EQ(TakeQueued(owner, PegSignalType(kCmdPictReplot, kSignalClicked)), 1);
  // TakeQueued removed the message as it counted it, so it is delivered here by hand.
  owner->HandleMessage(PegMessage(PegSignalType(kCmdPictReplot, kSignalClicked), owner));
  EXPECT_EQ(screen->DrawNesting(), before);
  // Asks the owner for its window afresh, because the replot may have put another in place of the
  // one held above.
  auto* again = dynamic_cast<PicturePlotGraphModuleWindow*>(owner->XYGraphWindow());
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->RedrawAfterOwnerPlot());
  run->Flush();
  EXPECT_EQ(screen->DrawNesting(), before);
}

TEST_F(PictGraphCommandsTest, WithoutASheetTheCommandsSayNoSheet) {
  // Built with no sheet behind it, so each command has to look for its owner before it uses it.
  auto* window = new PicturePlotGraphModuleWindow(frame, nullptr, true, PegRect::Make(0, 264, 319, 527), nullptr);
  for (uint16_t command : {3000, 3001, 3002, 3018, 1039, 2655}) {
    gBoxes.clear();
    Command(window, command);
    EXPECT_EQ(gBoxes, "The operation cannot be performed because there is no sheet.|") << command;
    // A refused command must not leave its tool switched on, or the window would stay in a mode it
    // cannot serve.
    EXPECT_EQ(window->ToolState(), 0) << command;
  }
  EXPECT_EQ(window->FadeSlider(), nullptr);
  delete window;
}

TEST_F(PictGraphCommandsTest, FadeLevelIsKeptWithItsUndo) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  // Both stored levels are removed, so that the values read below can come just from this test.
  McsDeleteItem("system", "SLDR_VAR");
  McsDeleteItem("system", "OLDS_VAR");
  owner->SetFadeLevel(0);
  Command(window, 3002);
  ASSERT_NE(window->FadeSlider(), nullptr);
  // Imitates the slider reporting a new position, with the level in word 0.
  PegMessage moved(PegSignalType(2100, 9), window);
  moved.SetWord(0, 40);
  EXPECT_EQ(window->HandleMessage(moved), 0);
  // The level on show follows the slider at once; the stored setting is checked after the slider
  // is applied and closed.
  EXPECT_EQ(owner->FadeLevel(), 40u);
  Command(window, 777);
  EXPECT_EQ(window->FadeSlider(), nullptr);
  EXPECT_EQ(window->UndoKind(), kPPUndoFade);
  EXPECT_EQ(ReadFadeLevelSetting(), 40u);
  // The level from before the change is kept beside the new one, which is what Undo works from.
  EXPECT_EQ(ReadPreviousFadeLevel(), 0u);
  window->Undo();
  EXPECT_EQ(ReadFadeLevelSetting(), 0u);
  EXPECT_EQ(owner->FadeLevel(), 0u);
  // Undo exchanges the two levels, so a second one acts as a redo: 40 goes to 0 and then back to
  // 40.
  window->Undo();
  EXPECT_EQ(ReadFadeLevelSetting(), 40u);
  EXPECT_EQ(owner->FadeLevel(), 40u);
  // Closing without applying keeps the level shown.
  Command(window, 3002);
  ASSERT_NE(window->FadeSlider(), nullptr);
  // Closing by this message must take the slider down too, so that no pointer to it is left in the
  // window.
  window->HandleMessage(PegMessage(2903, window));
  EXPECT_EQ(window->FadeSlider(), nullptr);
}

TEST_F(PictGraphCommandsTest, ZoomBoxAndPanAreTheDrawingAreasOwnModes) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  PicturePlotGeomWindow* geom = window->Geom();
  const PegRect c = geom->client;
  // A whole pen stroke: press 40 pixels in from the drawing area's corner, one move, and the
  // release at the same end point. The queue is flushed because the mode may finish its work
  // through posted messages.
  const auto drag = [&](int dx, int dy) {
    const int16_t x = static_cast<int16_t>(c.left + 40), y = static_cast<int16_t>(c.top + 40);
    PegMessage press(kMsgPointerDown, geom);
    press.SetPoint(x, y);
    geom->HandleMessage(press);
    PegMessage move(kMsgPointerMove, geom);
    move.SetPoint(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
    geom->HandleMessage(move);
    PegMessage release(kMsgPointerUp, geom);
    release.SetPoint(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
    geom->HandleMessage(release);
    run->Flush();
  };
  Command(window, 3010);
  // GraphZoomBoxMode and GraphPanMode.
  EXPECT_EQ(geom->ModeKind(), 902);
  EXPECT_EQ(window->ToolState(), 0);
  const auto span = [&] { return qvtest::Text(geom->View().xmin) + " " + qvtest::Text(geom->View().xmax); };
  const std::string whole = span();
  // A box of 3 pixels each way becomes the view.
  drag(3, 3);
  const std::string boxed = span();
  EXPECT_NE(boxed, whole);
  Command(window, 3011);
  EXPECT_EQ(geom->ModeKind(), 914);
  // Compared with the boxed view and not the first one, since the pan starts from where the zoom
  // ended.
  drag(-20, 0);
  EXPECT_NE(span(), boxed);
}

}  // namespace

namespace {

TEST_F(PictGraphCommandsTest, TheSheetButtonWithoutASheetMakesItAgainFromTheKeptDocument) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  // The sheet is gone (closed): the graph window goes on alone.
  owner->SetXYGraphWindow(nullptr);
  window->ForgetOwner();
  Command(window, 2656);
  PicturePlotModuleWindow* made = window->Owner();
  // The sheet is made again from the document kept as "PictSave" in "system", and is tied to this
  // same graph window and made active.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->DocumentItemName(), "PictSave");
  EXPECT_EQ(made->DocumentFolderName(), "system");
  EXPECT_EQ(made->XYGraphWindow(), window);
  EXPECT_EQ(frame->ActiveWindow(), made);
  EXPECT_EQ(window->ToolState(), 0);
  // The new sheet plots its points.
  EXPECT_EQ(TakeQueued(made, PegSignalType(kCmdPictReplot, kSignalClicked)), 1);
}

}  // namespace

namespace {

// A slider window that records the keys that reach it.
class RecordingSliders : public FloatSliderWindow {
 public:
  RecordingSliders(PegThing* owner, uint32_t* error)
      : FloatSliderWindow(owner->outer, owner, 0, 0, error, std::string()) {}
  // Notes each key and does nothing else with it, so the log shows exactly what the graph window
  // passed on.
  bool HandleKey(const PegMessage& message) override {
    keys += std::to_string(message.iData) + " ";
    return true;
  }
  std::string keys;
};

TEST_F(PictGraphCommandsTest, OnlyTheCommaReachesAnUnshownSliderWindow) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  // Without slider records the window has no rows; it takes keys all the same.
  uint32_t error = 0;
  auto* sliders = new RecordingSliders(window, &error);
  window->Analysis()->Animation().SetSliderWindow(sliders);
  // AnalysisState gives a reference, so the test sets the state directly, without running the
  // command that would lead there. It is put back to 0 at the end.
  window->Analysis()->AnalysisState() = 38;
  sliders->SetShown(false);
  // 44 is the comma; 61, 120, 40 and 41 are the equals sign, x and the two brackets. The answer is
  // 0 for each, so the log alone tells which of them got through.
  for (uint16_t key : {44, 61, 120, 60856, 40, 41}) EXPECT_EQ(Key(window, key), 0) << key;
  EXPECT_EQ(sliders->keys, "44 ");
  sliders->keys.clear();
  sliders->SetShown(true);
  for (uint16_t key : {44, 61, 120, 60856, 40, 41}) Key(window, key);
  // The same six keys in the same order, and now none is held back: being shown is the whole
  // difference.
  EXPECT_EQ(sliders->keys, "44 61 120 60856 40 41 ");
  // Up and down go to the sliders too, and answer 1.
  sliders->keys.clear();
  // The up key is the exception among the keys sent: it is passed on and also answered with 1.
  EXPECT_EQ(Key(window, 606), 1);
  EXPECT_EQ(sliders->keys, "606 ");
  window->Analysis()->AnalysisState() = 0;
}

}  // namespace

namespace {

// A mode that records the pointer entering and leaving, with the points.
class CrossingMode : public TZWMode {
 public:
  // The log belongs to the test and must outlive the mode, which keeps just a pointer to it.
  explicit CrossingMode(TZWindowWithPMode* window, std::string* log) : TZWMode(window), log_(log) {}
  void OnPointerEnter(TZEvent* event) override { Note("enter", event); }
  void OnPointerLeave(TZEvent* event) override { Note("leave", event); }
  // The copy shares the log pointer, so entries land in the same string whichever copy the window
  // uses.
  TZWMode* Clone() override { return new CrossingMode(*this); }

 private:
  // Writes the event name, kind and point, for instance "enter 4 7,9 ", with a closing space so
  // that entries can follow one another.
  void Note(const char* what, const TZEvent* event) {
    *log_ += std::string(what) + " " + std::to_string(event->kind) + " " + std::to_string(event->point.x) + "," +
             std::to_string(event->point.y) + " ";
  }
  std::string* log_;
};

TEST_F(PictGraphCommandsTest, TheDeleteKeyTheKitsDeleteAndCutRemoveTheSelectedCurve) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}});
  ASSERT_NE(window, nullptr);
  // The copies field tells a cut from a deletion: both remove the curve, but just a cut leaves it
  // on the clipboard.
  struct Way {
    const char* name;
    PegMessage message;
    bool copies;
  };
  PegMessage deleteKey(kMsgKey, window);
  deleteKey.iData = 8;
  const Way ways[] = {{"delete key", deleteKey, false},
                      {"kit delete", PegMessage(47, window), false},
                      {"cut message", PegMessage(kMsgCut, window), true},
                      {"Cut", PegMessage(PegSignalType(1026, kSignalClicked), window), true}};
  for (const Way& way : ways) {
    // Emptied for each way, or the contents of one cut would pass for those of the next.
    frame->SetClipboardContents(nullptr);
    // The way before removed its curve, so each round fits and selects a new one. The count of 1
    // checked next also shows that nothing was left over.
    FitAndSelectALine(window);
    ASSERT_EQ(window->Objects().Count(), 1u) << way.name;
    EXPECT_EQ(window->HandleMessage(way.message), 0) << way.name;
    EXPECT_EQ(window->Objects().Count(), 0u) << way.name;
    EXPECT_EQ(frame->GetClipboardContents() != nullptr, way.copies) << way.name;
  }
}

TEST_F(PictGraphCommandsTest, TheKitsDeleteEndsPlayback) {
  GiveAnimatedPicture(3);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->Play(false);
  run->Flush();
  ASSERT_EQ(owner->GraphWorkState(), 1);
  // With no curve selected the message has nothing to delete, yet it still has to end playback and
  // bring back the points of all three rows.
  EXPECT_EQ(window->HandleMessage(PegMessage(47, window)), 0);
  EXPECT_EQ(owner->GraphWorkState(), 0);
  ASSERT_NE(window->PPGraph(), nullptr);
  EXPECT_EQ(window->PPGraph()->DrawnMarks().size(), 3u);
}

TEST_F(PictGraphCommandsTest, ThePointerEnteringAndLeavingReachesTheDrawingAreasMode) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  PicturePlotGeomWindow* geom = window->Geom();
  std::string log;
  // The recorder takes the place of the drawing area's mode, so the log is filled just by events
  // that get that far.
  geom->SetMode(new CrossingMode(geom, &log));
  const PegRect& c = geom->client;
  for (uint16_t type : {uint16_t{kMsgPointerEnter}, uint16_t{kMsgPointerLeave}}) {
    // Sent to the graph window, not the drawing area, so the window has to pass it on. The points
    // are screen positions: the client corner plus 7 and 9, which the mode should see as 7,9.
    PegMessage message(type, window);
    message.SetPoint(static_cast<int16_t>(c.left + 7), static_cast<int16_t>(c.top + 9));
    EXPECT_EQ(window->HandleMessage(message), 0);
  }
  // Mode events 4 and 5, at the point in the drawing area's coordinates.
  EXPECT_EQ(log, "enter 4 7,9 leave 5 7,9 ");
}

TEST_F(PictGraphCommandsTest, DispStatIsOneFlagOfTheWindowAndTheSheet) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->DispStat(), 1);
  // The window's item: ticked, unticked, or clicked (a toggle).
  for (auto [signal, want] : {std::pair{uint8_t{10}, 0}, std::pair{uint8_t{9}, 1}, std::pair{uint8_t{kSignalClicked}, 0}}) {
    // The three signals build on one another: 10 clears the flag, 9 sets it, and the click turns
    // that 1 back into 0. After each, window and sheet have to agree.
    window->HandleMessage(PegMessage(PegSignalType(2302, signal), window));
    EXPECT_EQ(window->DispStat(), want) << int{signal};
    EXPECT_EQ(owner->DispStat(), want) << int{signal};
  }
  // The sheet's item: the window takes the sheet's new state, even when
  // the two were apart.
  owner->SetDispStat(1);
  owner->HandleMessage(PegMessage(PegSignalType(kCmdPictDispStat, kSignalClicked), owner));
  run->Flush();
  EXPECT_EQ(owner->DispStat(), 0);
  EXPECT_EQ(window->DispStat(), 0);
}

TEST_F(PictGraphCommandsTest, TheSliderWindowClosingEndsAGSolveState) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  // Both messages have to end the state. It is set again in each round, as the first message would
  // otherwise leave nothing for the second to do.
  for (uint16_t type : {uint16_t{70}, uint16_t{72}}) {
    window->Analysis()->AnalysisState() = 6;
    EXPECT_EQ(window->HandleMessage(PegMessage(type, window)), 0) << type;
    EXPECT_EQ(window->AnalysisState(), 0) << type;
  }
}

TEST_F(PictGraphCommandsTest, WhichMessagesStopTheSliderAnimation) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  // The slider record is written before the slider window is built, because a window made without
  // records has no rows and so nothing to animate.
  ASSERT_EQ(pptest::WriteSliderAFromZeroToOne(), 0u);
  uint32_t error = 0;
  auto* sliders = new FloatSliderWindow(window->outer, window, 0, 0, &error, std::string());
  PPSliderAnimation& animation = window->Analysis()->Animation();
  animation.SetSliderWindow(sliders);
  PegMessage timer(kMsgTimer, window);
  timer.iData = 7;  // another timer than the animation's
  PegMessage key(kMsgKey, window);
  key.iData = 'q';
  struct Case {
    const char* name;
    PegMessage message;
    bool stops;
  };
  // Timers, ordinary keys and the two commands listed let the animation run on; pointer movement,
  // painting and the kit's delete stop it. A new message that should leave the animation running
  // belongs in this table.
  const Case cases[] = {{"timer", timer, false},
                        {"key", key, false},
                        {"DispStat ticked", PegMessage(PegSignalType(2302, 9), window), false},
                        {"command 2133", PegMessage(PegSignalType(2133, kSignalClicked), window), false},
                        {"pointer move", PegMessage(kMsgPointerMove, window), true},
                        {"paint", PegMessage(kMsgRedraw, window), true},
                        {"kit delete", PegMessage(47, window), true}};
  for (const Case& c : cases) {
    // Started anew for each case, since the case before may have stopped it.
    animation.StartSliderAnimation();
    ASSERT_TRUE(animation.Running()) << c.name;
    gBoxes.clear();
    window->HandleMessage(c.message);
    EXPECT_EQ(animation.Running(), !c.stops) << c.name;
    // Stopped silently: "Break" is ESC's.
    EXPECT_EQ(gBoxes, "") << c.name;
    // Ends it for the messages that let it run, so that the next start begins from rest.
    animation.StopSliderAnimation();
  }
  // ESC is the one way of stopping here that tells the user, with the "Break" box.
  animation.StartSliderAnimation();
  Key(window, 27);
  EXPECT_FALSE(animation.Running());
  EXPECT_EQ(gBoxes, "Break|");
}

TEST_F(PictGraphCommandsTest, PlotWithEveryRowUsedOnlyInPlotEditing) {
  GiveAnimatedPicture(3);
  // The sheet gets exactly as many rows as there are points, so that no free row is left for
  // another plot.
  owner->SetRowCount(3);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  // Every row plotted.
  owner->SetPlottedRows(3);
  // The limit is checked before the tool changes, so a refusal brings the box and leaves the tool
  // at 0.
  gBoxes.clear();
  Command(window, 2655);
  EXPECT_EQ(window->ToolState(), 0);
  EXPECT_EQ(gBoxes, "No more plots are possible because the maximum number of plots has been reached.|");
  window->EditPlot();
  run->Flush();
  // In plot editing, work state 3, existing points are moved and no row is added, so the same
  // command is allowed with every row in use.
  ASSERT_EQ(owner->GraphWorkState(), 3);
  gBoxes.clear();
  Command(window, 2655);
  EXPECT_EQ(window->ToolState(), 1);
  EXPECT_EQ(gBoxes, "");
}

TEST_F(PictGraphCommandsTest, TheToolbarMarksTheToolInUse) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  // The view drop-down's shown item (Select), Plot and Trace, by command.
  const auto marks = [&] {
    const auto latched = [](PegBitmapButton* b) { return b != nullptr && b->IsLatched() ? '1' : '0'; };
    const QVDropDownButton* view = window->ViewButton();
    return std::string{view != nullptr && view->IconPart()->IsRolloverLatched() ? '1' : '0',
                       latched(window->ToolButton(0)), latched(window->ToolButton(3))};
  };
  struct Case {
    uint16_t command;
    int32_t tool;
    const char* marks;
  } cases[] = {{2655, 1, "010"}, {3009, 0, "100"}, {3019, 2, "001"}, {3009, 0, "100"}, {2655, 1, "010"}, {3019, 2, "001"}};
  // The cases follow one another in one window, so each also checks that the mark of the tool
  // before is taken off. The last step goes from Plot to Trace without passing through Select.
  for (const Case& c : cases) {
    Command(window, c.command);
    EXPECT_EQ(window->ToolState(), c.tool) << c.command;
    EXPECT_EQ(marks(), c.marks) << c.command;
  }
}

// An empty folder stands for the root, so the picture chosen is \\fls0\walk.q2p.
int32_t AnswerWalkPicture(QVString& item, QVString& folder, int32_t, int32_t, uint16_t) {
  item.Assign("walk.q2p");
  folder.Assign("");
  return 1002;
}

TEST_F(PictGraphCommandsTest, OpenPictureReadsThePictureOnceForTheGraph) {
  home = std::make_unique<qvtesting::FlashHome>();
  pptest::MakeWorkFolders();
  ColourBarPicture picture;
  picture.frames = 4;
  ASSERT_EQ(WriteColourBarPicture(WidenText("\\\\fls0\\walk.q2p"), picture), 0);
  // Set after the flash home is made and put back inside the test, since the fixture's tear-down
  // resets just the box runner.
  FrameworkHooks().RunFlashFileDialog = AnswerWalkPicture;
  owner->OpenPictureCommand();
  PicturePlotGraphModuleWindow* window = Graph();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->BackgroundBitmap(), nullptr);
  EXPECT_EQ(window->FrameCounter(), 0);
  // The graph read the picture as it fitted its view; nothing reads it
  // again: a file gone now leaves the picture shown.
  home->Write("walk.q2p", "gone");
  run->Flush();
  ResetFrameworkHooks();
  EXPECT_NE(window->BackgroundBitmap(), nullptr);
  EXPECT_EQ(owner->PicturePathText(), "\\\\fls0\\walk.q2p");
  // The four frames give the sheet four rows, as a picture opened from the sheet does.
  EXPECT_EQ(owner->RowCount(), 4);
}

TEST_F(PictGraphCommandsTest, APictureGoneDuringPlotEditingKeepsThePoints) {
  GiveAnimatedPicture(3);
  // A row a frame.
  owner->SetRowCount(3);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->EditPlot();
  run->Flush();
  ASSERT_EQ(owner->GraphWorkState(), 3);
  ASSERT_NE(window->BackgroundBitmap(), nullptr);
  // The file is still there but no longer a picture, so the next read finds it and fails on its
  // contents.
  home->Write("walk.q2p", "gone");
  // Has the window load the picture once more during plot editing. The failure drops the picture,
  // its path and the animation, and the row count goes back to 50.
  Command(window, 3022);
  run->Flush();
  EXPECT_EQ(window->BackgroundBitmap(), nullptr);
  EXPECT_EQ(owner->PicturePathText(), "");
  EXPECT_EQ(owner->Animated(), 0);
  EXPECT_EQ(owner->RowCount(), 50);
  // Plot editing has ended with every point still in its cells.
  EXPECT_EQ(owner->GraphWorkState(), 0);
  // Losing the picture must not cost the user data: x and y of each of the three rows are checked
  // one by one.
  for (int32_t row = 1; row <= 3; ++row)
    for (int32_t column = 1; column <= 2; ++column) EXPECT_FALSE(CellEmpty(row, column)) << row << "," << column;
  ASSERT_NE(window->PPGraph(), nullptr);
  EXPECT_EQ(window->PPGraph()->DrawnMarks().size(), 3u);
}

TEST_F(PictGraphCommandsTest, EscBreaksAutomaticPlaybackAndLeavesManualPlaybackQuietly) {
  GiveAnimatedPicture(3);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  // The automatic run comes first and has to end completely, or the manual one would start from
  // leftover state.
  for (bool automatic : {true, false}) {
    window->Play(automatic);
    run->Flush();
    ASSERT_EQ(owner->GraphWorkState(), 1) << automatic;
    gBoxes.clear();
    EXPECT_EQ(Key(window, 27), 0) << automatic;
    // Just automatic playback is broken off with a box; for manual playback ESC is the ordinary
    // way out.
    EXPECT_EQ(gBoxes, automatic ? "Break|" : "") << automatic;
    EXPECT_EQ(owner->GraphWorkState(), 0) << automatic;
    EXPECT_EQ(window->LoopCounter(), 0) << automatic;
    // However playback ended, the graph shows all three points and not just those up to the last
    // frame.
    EXPECT_EQ(window->PPGraph()->DrawnMarks().size(), 3u) << automatic;
  }
}

TEST_F(PictGraphCommandsTest, CutGoesToAFocusedTextFieldAndLeavesTheCurve) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}});
  ASSERT_NE(window, nullptr);
  FitAndSelectALine(window);
  auto* field = new PegThing(PegRect::Make(10, 300, 100, 320), 0, 0);
  // A plain object with the type number of a text field is enough, because the window goes by this
  // number and not by the class.
  field->type_code = 22;  // a text field
  window->AddChild(field, false);
  run->manager().SetFocus(field);
  run->Flush();
  // Cut arrives as the kit's message or as a menu command. Both have to be passed to the focused
  // field and leave the selected curve alone, so the count stays 1 through both rounds.
  for (uint16_t type : {uint16_t{kMsgCut}, PegSignalType(1026, kSignalClicked)}) {
    EXPECT_EQ(window->HandleMessage(PegMessage(type, window, frame)), 0) << type;
    EXPECT_EQ(window->Objects().Count(), 1u) << type;
    EXPECT_EQ(TakeQueued(field, kMsgCut), 1) << type;
  }
  // Taken out of the window before it is freed, so the window does not keep a dead child.
  window->RemoveChild(field, false);
  delete field;
}

}  // namespace
namespace {

// The x-y window's trace takes the pen as the t-x/t-y window's does: the
// auxiliary window stands where the drawing area is, over the same view,
// and the select mode hands it every press, move and release.
TEST_F(PictGraphCommandsTest, TheTraceFollowsTheCurvesOverThePointsItStandsOn) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "1"}, {"2", "3"}, {"3", "2"}});
  ASSERT_NE(window, nullptr);
  frame->ActivateWindow(window, true);
  // A parabola through three points fits them exactly: -1.5 + 6.5 - 4 = 1 at x = 1, -6 + 13 - 4 =
  // 3 at x = 2 and -13.5 + 19.5 - 4 = 2 at x = 3. The readout can therefore be compared with the
  // formula itself.
  window->FitRegression(2);
  ASSERT_EQ(window->Objects().Count(), 1u);
  PicturePlotGeomWindow* geom = window->Geom();
  const PPCalcGraph::DrawnMark mark = window->PPGraph()->DrawnMarks().front();
  // The colour is taken before tracing begins and compared with the same pixel after the redraw.
  const uint16_t pointColour = run->Pixel(mark.x, mark.y);
  Command(window, 3019);
  run->Flush();
  auto* field = dynamic_cast<VFieldGraph*>(geom->GetGraph());
  ASSERT_NE(field, nullptr);
  // The curve is the trace graph's function graph, and the points and the
  // curve stay drawn under it.
  EXPECT_EQ(field->graphObjects.RawCount(), 1u);
  window->RedrawGraph();
  EXPECT_EQ(run->Pixel(mark.x, mark.y), pointColour);
  // Rules out white, which would make the comparison above hold for an empty picture as well.
  EXPECT_NE(pointColour, 0xFFFF);
  // The pen's readout is a point of the fitted parabola, -1.5x² + 6.5x - 4.
  VFieldTraceMode* mode = window->TraceMode();
  ASSERT_NE(mode, nullptr);
  const PegRect c = geom->client;
  for (uint16_t type : {kMsgPointerDown, kMsgPointerMove, kMsgPointerUp}) {
    PegMessage pen(type, geom);
    // The pen is well away from the curve in height. The y read out must come from the function at
    // the pen's x, not from the pen's own position.
    pen.SetPoint(static_cast<int16_t>(c.left + c.Width() / 2 + 30), static_cast<int16_t>(c.top + 20));
    geom->HandleMessage(pen);
  }
  const double x = std::stod(qvtest::Text(mode->world.x)), y = std::stod(qvtest::Text(mode->world.y));
  EXPECT_NEAR(y, -1.5 * x * x + 6.5 * x - 4, 1e-9) << x;
  // At x = 0 the formula gives -4, so a readout that was never set would mostly fail already; this
  // check makes sure that the cursor moved.
  EXPECT_NE(x, 0.0);
}

TEST_F(PictGraphCommandsTest, TraceTakesThePenAndSelectGivesTheGraphBack) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  // The trace mode writes the status of the active window.
  frame->ActivateWindow(window, true);
  PPCalcGraph* chart = window->PPGraph();
  ASSERT_NE(chart, nullptr);
  // Kept along with the graph's pointer, to show at the end that the same graph with the same
  // points comes back.
  const size_t marks = chart->DrawnMarks().size();
  ASSERT_EQ(marks, 2u);
  PicturePlotGeomWindow* geom = window->Geom();
  const OBCDRect view = geom->View();
  Command(window, 3019);
  ASSERT_TRUE(window->TemporaryGraph());
  auto* field = dynamic_cast<VFieldGraph*>(geom->GetGraph());
  ASSERT_NE(field, nullptr);
  VFieldGraphWindow* trace = window->TraceWindow();
  ASSERT_NE(trace, nullptr);
  // The shared check for both kinds of trace window. The comparisons that follow add that the
  // auxiliary window covers the same world rectangle, side by side as text.
  pptest::ExpectTraceWindowOver(*geom, *trace, *field);
  for (auto [shown, traced] : {std::pair{view.xmin, trace->World()->worldRect.xmin},
                               std::pair{view.xmax, trace->World()->worldRect.xmax},
                               std::pair{view.ymin, trace->World()->worldRect.ymin},
                               std::pair{view.ymax, trace->World()->worldRect.ymax}})
    EXPECT_EQ(qvtest::Text(shown), qvtest::Text(traced));
  VFieldTraceMode* mode = window->TraceMode();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(trace->currentMode.Get(), mode);
  // A field without text reads as an empty string, so a missing readout fails the comparison and
  // does not crash the test.
  const auto status = [&] {
    const char* text = window->StatusBar()->FindField(1)->DataGet();
    return std::string(text != nullptr ? text : "");
  };
  // Builds the expected text from the mode's own coordinates, so the status line is checked
  // against the mode and not against fixed numbers.
  const auto readout = [&] {
    return "x,y:(" + FieldCoordinateText(mode->world.x) + "," + FieldCoordinateText(mode->world.y) + ")";
  };
  const PegRect c = geom->client;
  // Offsets count from the drawing area's corner as it was before the new size. The later pen
  // events therefore use their own rectangle.
  const auto pen = [&](uint16_t type, int16_t dx, int16_t dy) {
    PegMessage message(type, geom);
    message.SetPoint(static_cast<int16_t>(c.left + dx), static_cast<int16_t>(c.top + dy));
    geom->HandleMessage(message);
  };
  // The cursor follows the pen (without a curve to snap to the readout
  // stays where the trace began); the pen stays with the drawing area, the
  // auxiliary window being off the screen.
  pen(kMsgPointerDown, 40, 40);
  EXPECT_EQ(mode->pixel.x, c.left + 40);
  EXPECT_EQ(mode->pixel.y, c.top + 40);
  // Were the auxiliary window to take the capture, later moves would go to it and pass by the
  // drawing area's mode.
  EXPECT_EQ(trace->status & kStatusHasCapture, 0);
  pen(kMsgPointerMove, 100, 60);
  EXPECT_EQ(mode->pixel.x, c.left + 100);
  EXPECT_EQ(mode->pixel.y, c.top + 60);
  pen(kMsgPointerUp, 100, 60);
  EXPECT_EQ(status(), readout());
  EXPECT_EQ(status().rfind("x,y:(", 0), 0u) << status();
  EXPECT_TRUE(window->TemporaryGraph());
  // The presses were the trace's; none of them may have selected something in the graph
  // underneath.
  EXPECT_EQ(chart->Chart().GetSelection(), nullptr);
  // A new size while tracing: the trace goes on over the drawing area
  // where it is now, on the same view.
  PegRect lower = window->outer;
  // Moves the window's top down by 40 pixels, which changes both the place and the height of the
  // drawing area.
  lower.top = static_cast<int16_t>(lower.top + 40);
  PegMessage resize(kMsgResize, window);
  resize.SetRect(lower);
  window->HandleMessage(resize);
  // Makes sure that the area really changed, since the checks after it would otherwise prove
  // nothing.
  ASSERT_FALSE(geom->client == c);
  EXPECT_TRUE(trace->outer == geom->client);
  EXPECT_EQ(qvtest::Text(trace->World()->worldRect.xmin), qvtest::Text(geom->View().xmin));
  EXPECT_EQ(qvtest::Text(trace->World()->worldRect.ymax), qvtest::Text(geom->View().ymax));
  const PegRect moved = geom->client;
  PegMessage press(kMsgPointerDown, geom);
  press.SetPoint(static_cast<int16_t>(moved.left + 30), static_cast<int16_t>(moved.top + 20));
  geom->HandleMessage(press);
  // The cursor is again at the corner plus the offset, now from the new corner. A trace that kept
  // the old rectangle would be off by the shift.
  EXPECT_EQ(mode->pixel.x, moved.left + 30);
  EXPECT_EQ(mode->pixel.y, moved.top + 20);
  PegMessage release(kMsgPointerUp, geom);
  release.SetPoint(static_cast<int16_t>(moved.left + 30), static_cast<int16_t>(moved.top + 20));
  geom->HandleMessage(release);
  // Select gives the graph back with its points.
  Command(window, 3009);
  EXPECT_FALSE(window->TemporaryGraph());
  EXPECT_EQ(window->TraceWindow(), nullptr);
  EXPECT_EQ(window->TraceMode(), nullptr);
  EXPECT_EQ(geom->frozen, 0);
  // The very same object as before: tracing set the graph aside and did not build it anew.
  EXPECT_EQ(window->PPGraph(), chart);
  // The marks are counted after a fresh drawing, so the number belongs to this graph as it stands
  // now.
  window->RedrawGraph();
  EXPECT_EQ(chart->DrawnMarks().size(), marks);
  EXPECT_EQ(geom->ModeKind(), kPicturePlotSelectModeKind);
}

}  // namespace
