// Picture Plot's x-y graph window on the running application: opened short
// beside the sheet with the short view, the status text by view and tool,
// the drawing area's limits, zoom keys, equal scales, the frozen state and
// clicks that are no drops, the first-frame message, the view written back
// at close, the status bar's slider button, and the graphs' refits, drags
// and the colour of a function curve.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>


#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_services.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "apps/pictureplot/window/picture_plot_status_bar.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/canvas/tz_window.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gob_list.h"
#include "geometry/selection/graph_selections.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/widgets/windows/status_bar_fields.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"
#include "plot/graphwindow/view_window_record.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/sheet_cell.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_colour_bars.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/picture_plot_windows.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"

namespace {

// Prints x min, x max, y min, y max. The rectangle's constructor takes x min, y min, x max, y max,
// so the texts and the literals in these tests are ordered differently.
std::string GViewText(const OBCDRect& r) {
  return qvtest::Text(r.xmin) + " " + qvtest::Text(r.xmax) + " " + qvtest::Text(r.ymin) + " " + qvtest::Text(r.ymax);
}

// Stores the mode with its most significant byte first, whatever the host's byte order. Mode 1
// becomes the bytes 0, 0, 0, 1, which a little-endian host holds in raw as 0x01000000.
void GWriteViewMode(int32_t mode) {
  const uint32_t v = static_cast<uint32_t>(mode);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v)};
  uint32_t raw = 0;
  std::memcpy(&raw, bytes, 4);
  McsWriteIntegerVariable("@APLWORK", "@PPMODE", &raw);
}

// Adds a way to send keys straight to the drawing area. They skip the routing by focus, so a test
// can zoom while the sheet is still the active window.
class PictGraphWindowTest : public pptest::PicturePlotAppTest {
 protected:
  static void Key(PicturePlotGeomWindow* geom, uint16_t key) {
    // Keys 43 and 45 are the characters plus and minus, which zoom in and out.
    PegMessage message(kMsgKey, geom);
    message.iData = key;
    geom->HandleMessage(message);
  }
};

TEST_F(PictGraphWindowTest, OpensShortBesideTheSheetWithTheShortView) {
  PicturePlotGraphModuleWindow* graph = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->type_code, kPicturePlotGraphWindowKind);
  EXPECT_FALSE(graph->Tall());
  // The sheet keeps the focus; the graph is the frame's other window.
  EXPECT_EQ(frame->ActiveWindow(), owner);
  EXPECT_EQ(frame->FindWindowByKind(kPicturePlotGraphWindowKind), graph);
  // The short preset: 7.7 is 154 columns at 0.05 and 5.2 is 104 rows at 0.05, half of the 308 by
  // 208 plot area each way.
  EXPECT_EQ(GViewText(graph->Geom()->View()), "-7.7E+0 7.7E+0 -5.2E+0 5.2E+0");
  EXPECT_EQ(graph->StatusText(), "x-y");
  ASSERT_NE(graph->PPGraph(), nullptr);
  EXPECT_EQ(graph->PPGraph()->DrawnMarks().size(), 3u);
  EXPECT_EQ(owner->PlotColour(), kPicturePlotDefaultColour);
}

TEST_F(PictGraphWindowTest, TheLayersBelowTellPicturePlotsWindowsByItsAnswer) {
  PicturePlotGraphModuleWindow* graph = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(graph, nullptr);
  using shell::PicturePlotWindow;
  // The View Window's variables from the Picture Plot preset.
  ViewWindowRecord preset;
  LoadViewWindowPreset(preset, 3045);
  // The variables are stored once and reloaded by each call of the lambda below, so a change in
  // the y range comes from the loading and not from the preset.
  StoreViewWindowVariables(preset);
  // The View Window's rows (208 dots in a graph window, 184 elsewhere), the
  // sheet's Picture Plot mode and the module window found from anywhere.
  const auto answers = [&] {
    // Puts all the answers into one string. A word is missing when its question is answered with
    // no, so one comparison also catches a yes that should not be there.
    ViewWindowRecord r;
    LoadViewWindowVariables(r);
    return qvtest::Text(r.ymax) + (shell::PicturePlotWindowActive(PicturePlotWindow::kGraph) ? " graph" : "") +
           (SheetPicturePlotActive() ? " sheet" : "") +
           (shell::FindPicturePlotWindow(PicturePlotWindow::kModule) == owner ? " module" : "");
  };
  // With the sheet active, 184 rows at 0.05 give 92 x 0.05 = 4.6.
  EXPECT_EQ(answers(), "4.6E+0 sheet module");
  frame->SetActiveWindow(graph);
  // The same stored variables now give 104 x 0.05 = 5.2, because the active window is a graph
  // window with 208 rows.
  EXPECT_EQ(answers(), "5.2E+0 graph sheet module");
  // The t-x window has the graph window's kind.
  OwnerCommand(kCmdPictTransformTX);
  ASSERT_NE(owner->TXTYWindow(), nullptr);
  frame->SetActiveWindow(owner->TXTYWindow());
  EXPECT_EQ(answers(), "5.2E+0 graph sheet module");
  EXPECT_TRUE(shell::IsPicturePlotWindow(owner->TXTYWindow(), PicturePlotWindow::kGraph));
  // Sharing the graph's kind must not make the t-x window pass as the module window, and the frame
  // itself is neither.
  EXPECT_FALSE(shell::IsPicturePlotWindow(owner->TXTYWindow(), PicturePlotWindow::kModule));
  EXPECT_FALSE(shell::IsPicturePlotWindow(frame, PicturePlotWindow::kModule));
}

TEST_F(PictGraphWindowTest, SelectionTextFollowsTheViewAndTheTool) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  PPCalcGraph* graph = window->PPGraph();
  ASSERT_NE(graph, nullptr);
  QVString text;
  // With nothing selected the text names the axes of the view. Tool 1 leaves that as it is, while
  // tool 3 shows no text at all.
  const struct {
    int32_t axes, tool;
    const char* text;
  } empty[] = {{0, 0, "x-y"}, {1, 0, "t-x"}, {2, 1, "t-y"}, {1, 3, ""}};
  for (const auto& c : empty) {
    graph->GetSelectionText(text, c.axes, c.tool);
    EXPECT_STREQ(text.Text(), c.text) << c.axes << " " << c.tool;
  }
  CalcGraph& chart = graph->Chart();
  // Once a point is selected the text starts with the names of the view's axes, here t and y, in
  // front of the numbers.
  chart.SetSelection(new CalcGraphSelection(chart.GetData(), 1, 1, 1));
  graph->GetSelectionText(text, 2, 0);
  EXPECT_EQ(std::string(text.Text()).substr(0, 4), "t,y:") << text.Text();
  chart.SetSelection(nullptr);
  // A line in the t-x view reads as x of t.
  ASSERT_NE(graph->AddRegression(1, false, 0), nullptr);
  gob_iterator it;
  gobject* curve = window->Objects().First(it);
  ASSERT_NE(curve, nullptr);
  chart.SetSelection(new geomsel::FunctionGeometrySelection(curve));
  graph->GetSelectionText(text, 1, 0);
  const std::string shown = text.Text();
  EXPECT_EQ(shown.substr(0, 2), "x=") << shown;
  // The search starts at position 1 to step over the x of "x=". An x found after it would mean
  // that the curve's variable was not renamed to t.
  EXPECT_EQ(shown.find('x', 1), std::string::npos) << shown;
  EXPECT_NE(shown.find('t'), std::string::npos) << shown;
  // Compared with the full mask, because both bits have to be set; a test for nonzero would pass
  // with one of them.
  EXPECT_EQ(curve->displayFlags & 0x3000, 0x3000);
}

TEST_F(PictGraphWindowTest, ViewLimitsByHeightAndTheFrozenState) {
  // A y span of 500000, chosen to lie between what the two heights allow.
  const OBCDRect high(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("10"), qvtest::Num("500000"));
  // The two areas differ by a single row, 277 against 278, which is the step from short to tall.
  // The same rectangle is refused by the first and taken by the second.
  PicturePlotGeomWindow shortArea(PegRect::Make(0, 0, 300, 277));
  PicturePlotGeomWindow tallArea(PegRect::Make(0, 0, 300, 278));
  EXPECT_FALSE(shortArea.SetWorldRect(high));
  EXPECT_TRUE(tallArea.SetWorldRect(high));
  // Both end values are themselves refused, for x through SetWorldRect and for y through
  // SetViewRect, so a caller has to check the result of either function.
  for (const char* span : {"0.000001", "1000000"}) {
    EXPECT_FALSE(tallArea.SetWorldRect(OBCDRect(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num(span), qvtest::Num("1")))) << span;
    EXPECT_FALSE(tallArea.SetViewRect(OBCDRect(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("1"), qvtest::Num(span)))) << span;
  }
  // A plain unit square is refused as well while the area is frozen. A false result therefore
  // doesn't have to mean that the range was bad.
  tallArea.frozen = 1;
  EXPECT_FALSE(tallArea.SetWorldRect(OBCDRect(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("1"), qvtest::Num("1"))));
}

TEST_F(PictGraphWindowTest, ZoomKeysReturnTheViewAndFrozenKeepsIt) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  PicturePlotGeomWindow* geom = window->Geom();
  const std::string before = GViewText(geom->View());
  // Zooming in halves both spans about the centre: 7.7 becomes 3.85 and 5.2 becomes 2.6.
  Key(geom, 43);
  EXPECT_EQ(GViewText(geom->View()), "-3.85E+0 3.85E+0 -2.6E+0 2.6E+0");
  // The view window follows the keys.
  EXPECT_EQ(qvtest::Text(window->ViewWindow().xmax), "3.85E+0");
  // Zooming out doubles the spans again. The texts must be equal, so a pair of keys leaves no
  // rounding behind in the view.
  Key(geom, 45);
  EXPECT_EQ(GViewText(geom->View()), before);
  // The flag has to stop the keys and the panning alike, so both are tried before the view is
  // compared.
  geom->frozen = 1;
  Key(geom, 43);
  geom->PanByPixels(QVPoint(10, 10));
  EXPECT_EQ(GViewText(geom->View()), before);
  geom->frozen = 0;
  // Panning works again once the flag is off, which shows that the flag and nothing else held the
  // view still.
  geom->PanByPixels(QVPoint(10, 0));
  EXPECT_NE(GViewText(geom->View()), before);
}

TEST_F(PictGraphWindowTest, ToggleAxesCyclesAndIsKeptInTheOwner) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Geom()->axesSetting, 2u);
  // The setting starts at 2 and wraps after 4, so five clicks pass through each value once and end
  // where they began.
  const uint32_t expected[] = {3, 4, 0, 1, 2};
  // The graph's 0x0004 flag goes with settings 3 and 4 only. It has to be cleared again when the
  // cycle wraps to 0.
  const bool frame[] = {true, true, false, false, false};
  for (size_t i = 0; i < 5; ++i) {
    window->HandleMessage(PegMessage(PegSignalType(3014, kSignalClicked), window));
    EXPECT_EQ(window->Geom()->axesSetting, expected[i]);
    // The owner's copy is compared after every click, so the setting has to be passed on at once
    // and not just when the window closes.
    EXPECT_EQ(owner->GeometryDisplaySetting(), expected[i]);
    EXPECT_EQ((window->Geom()->GetGraph()->flags & 0x0004) != 0, frame[i]) << i;
  }
  // The zoom commands are the keys'.
  window->HandleMessage(PegMessage(PegSignalType(3012, kSignalClicked), window));
  EXPECT_EQ(GViewText(window->Geom()->View()), "-3.85E+0 3.85E+0 -2.6E+0 2.6E+0");
  window->HandleMessage(PegMessage(PegSignalType(3013, kSignalClicked), window));
  EXPECT_EQ(GViewText(window->Geom()->View()), "-7.7E+0 7.7E+0 -5.2E+0 5.2E+0");
}

TEST_F(PictGraphWindowTest, EqualScalesFitTheYRangeOnly) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  PicturePlotGeomWindow* geom = window->Geom();
  const OBCDRect r(qvtest::Num("-4"), qvtest::Num("-1"), qvtest::Num("4"), qvtest::Num("1"));
  ASSERT_TRUE(geom->SetWorldRect(r));
  EXPECT_EQ(GViewText(geom->View()), "-4E+0 4E+0 -1E+0 1E+0");
  // Setting the flag doesn't move the view; it takes effect with the next rectangle, so the same
  // one is set again.
  geom->GetGraph()->flags |= kGraphEqualScales;
  ASSERT_TRUE(geom->SetWorldRect(r));
  const OBCDRect v = geom->View();
  EXPECT_EQ(qvtest::Text(v.xmin), "-4E+0");
  EXPECT_EQ(qvtest::Text(v.xmax), "4E+0");
  const PegRect& c = geom->client;
  // Scales are equal when the spans have the same ratio as the pixels. On an area of 308 by 208 an
  // x span of 8 would need a y span of 8 x 208 / 308, about 5.4.
  const OBCD pixels = ObcdDivide(ObcdFromInt(c.bottom - c.top), ObcdFromInt(c.right - c.left));
  const OBCD world = ObcdDivide(ObcdMinus(v.ymax, v.ymin), ObcdMinus(v.xmax, v.xmin));
  // The quotients are rounded, so they are compared within a tolerance. The x bounds are taken
  // over as they are and can be compared as text.
  const OBCD tiny = qvtest::Num("1E-12");
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(world, pixels)), tiny)) << qvtest::Text(world) << " " << qvtest::Text(pixels);
  // The bounds add up to 0, so the y range grew equally on both sides and kept its centre.
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdPlus(v.ymin, v.ymax)), tiny)) << GViewText(v);
}

TEST_F(PictGraphWindowTest, OnlyTheXYViewDrawsThePicture) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  PegBitmap* picture = run->screen().CreateBitmap(40, 30);
  ASSERT_NE(picture, nullptr);
  window->SetBackgroundBitmap(picture);
  PicturePlotGeomWindow* geom = window->Geom();
  // The graph's bitmap is looked at after a draw, and the area is invalidated first so that Draw
  // has something to do.
  geom->Invalidate();
  geom->Draw();
  EXPECT_EQ(geom->GetGraph()->backgroundBitmap, picture);
  // Set on the drawing area directly. The window still has its picture; only the graph being drawn
  // must go without it.
  geom->viewKind = 1;
  geom->Invalidate();
  geom->Draw();
  EXPECT_EQ(geom->GetGraph()->backgroundBitmap, nullptr);
  // Put back to x-y, so that the rest of the test's life runs with the view the window was opened
  // with.
  geom->viewKind = 0;
}

TEST_F(PictGraphWindowTest, TheFirstFrameIsLoadedStretchedAndAVanishedPictureIsDropped) {
  qvtesting::FlashHome home;
  McsCreateFolder("system", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
  // After the escapes the path reads \\fls0\walk.q2p, the same file that home.Write names without
  // the prefix further down.
  const std::u16string path = WidenText("\\\\fls0\\walk.q2p");
  ColourBarPicture walk;
  walk.frames = 5;
  ASSERT_EQ(WriteColourBarPicture(path, walk), 0);
  // The owner's picture state is set before the graph opens, because the window decides on the
  // first frame while it is being constructed.
  owner->SetPicturePathText("\\\\fls0\\walk.q2p");
  owner->SetPicturePresent(1);
  owner->SetAnimated(1);
  owner->SetFrameCount(5);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->BackgroundBitmap(), nullptr);
  // The bitmap has the size of the drawing area and not that of the file, so it can be laid under
  // the graph without scaling.
  EXPECT_EQ(window->BackgroundBitmap()->width, 311);
  EXPECT_EQ(window->BackgroundBitmap()->height, 401);
  // The counter stands at -1 until the first frame has been handled, so 0 shows that the message
  // got through.
  EXPECT_EQ(window->FrameCounter(), 0);
  EXPECT_EQ(window->Geom()->GetGraph()->backgroundBitmap, window->BackgroundBitmap());
  // The file goes: the next frame leaves the graph without a picture.
  home.Write("walk.q2p", "gone");
  // The name still exists but now holds four letters and no picture, so opening succeeds where
  // reading the frame can't. The message is sent directly to make the window load again.
  window->HandleMessage(PegMessage(kMsgPicturePlotFirstFrame, window));
  EXPECT_EQ(window->BackgroundBitmap(), nullptr);
  // Losing the picture must not cost the plot: the one point is still drawn.
  EXPECT_EQ(window->PPGraph()->DrawnMarks().size(), 1u);
  owner->SetPicturePresent(0);
  owner->SetAnimated(0);
  owner->SetPicturePathText("");
}

TEST_F(PictGraphWindowTest, ToolbarsByWorkState) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  using Ids = std::vector<uint16_t>;
  // The order matters as well as the contents, since the vectors are compared element by element.
  const Ids plotting = {3009, 2655, 2656, 3015, 2281, 3019, 3014, 3016, 3017};
  EXPECT_EQ(window->ToolbarCommands(), plotting);
  owner->SetAnimated(1);
  owner->SetFrameCount(5);
  // Plain playing is work state 1 and leaves three commands. Play(true), further down, leaves
  // none.
  window->Play(false);
  EXPECT_EQ(owner->GraphWorkState(), 1);
  EXPECT_EQ(window->ToolbarCommands(), (Ids{3020, 3021, 3022}));
  // Leaving the state has to bring back the full plotting toolbar as well as state 0.
  window->LeaveWorkState();
  EXPECT_EQ(owner->GraphWorkState(), 0);
  EXPECT_EQ(window->ToolbarCommands(), plotting);
  window->Play(true);
  EXPECT_TRUE(window->ToolbarCommands().empty());
  window->LeaveWorkState();
  window->EditPlot();
  EXPECT_EQ(owner->GraphWorkState(), 3);
  EXPECT_EQ(window->ToolbarCommands(), (Ids{3009, 2655, 3014, 3020, 3022}));
  // The last frame of plot editing: "Plotting is finished", then plotting.
  static std::string box;
  // The runner is a plain function pointer, so the lambda can't capture anything; the text goes
  // into a static for that reason.
  shell::SetBoxRunner([](const char*, const char* text, uint16_t) -> uint32_t {
    box = text;
    return 1002;
  });
  // One call for each of the five frames; the last one ends plot editing.
  for (int i = 0; i < 5; ++i) window->NextFrame();
  // Flushed while the runner is still installed, so a box raised from the queue is recorded as
  // well.
  run->Flush();
  shell::SetBoxRunner(nullptr);
  EXPECT_EQ(box, "Plotting is finished");
  EXPECT_EQ(owner->GraphWorkState(), 0);
  owner->SetAnimated(0);
}

TEST_F(PictGraphWindowTest, APlotTapGoesIntoTheNextFreeRowRounded) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  window->HandleMessage(PegMessage(PegSignalType(2655, kSignalClicked), window));
  EXPECT_EQ(window->ToolState(), 1);
  const PegRect& c = window->Geom()->client;
  const QVPoint tap(static_cast<int16_t>((c.right - c.left) / 3), static_cast<int16_t>((c.bottom - c.top) / 4));
  // The tap is client-relative and ScreenToWorld wants screen pixels, so the client's corner is
  // added.
  const OBCDPoint at = window->Geom()->World()->ScreenToWorld(
      QVPoint(static_cast<int16_t>(tap.x + c.left), static_cast<int16_t>(tap.y + c.top)));
  char x[kObcdTextSize] = {}, y[kObcdTextSize] = {};
  // The expected texts are made with the same rounding, to 4, that the cells should show, so the
  // test doesn't depend on the exact size of the client.
  ObcdFormatRounded(at.x, x, 4);
  ObcdFormatRounded(at.y, y, 4);
  window->PlotPointAt(tap);
  // Row 1 is taken by the point the graph was opened with, so the tap belongs in row 2, x in
  // column 1 and y in column 2.
  const SheetDataCell* a2 = owner->Sheet()->DataCellAt(2, 1);
  const SheetDataCell* b2 = owner->Sheet()->DataCellAt(2, 2);
  ASSERT_NE(a2, nullptr);
  ASSERT_NE(b2, nullptr);
  // The edit text is compared, so the cell must really contain the rounded number and not just
  // display it that way.
  EXPECT_EQ(a2->EditText(), x);
  EXPECT_EQ(b2->EditText(), y);
  EXPECT_EQ(owner->PlottedRows(), 2u);
  EXPECT_EQ(window->PPGraph()->DrawnMarks().size(), 2u);
  // The last row: "Plotting is finished" and the select tool again.
  static std::string box;
  shell::SetBoxRunner([](const char*, const char* text, uint16_t) -> uint32_t {
    box = text;
    return 1002;
  });
  // With three rows in all, the next tap fills the last one. That point is still accepted; the
  // message and the return to the select tool come after it.
  owner->SetRowCount(3);
  window->PlotPointAt(tap);
  EXPECT_EQ(box, "Plotting is finished");
  EXPECT_EQ(window->ToolState(), 0);
  // No row left: the plot tool is refused.
  window->HandleMessage(PegMessage(PegSignalType(2655, kSignalClicked), window));
  shell::SetBoxRunner(nullptr);
  // The tool state stays 0: the command is turned down when the tool is chosen, before any tap
  // could be made.
  EXPECT_EQ(window->ToolState(), 0);
  EXPECT_EQ(box, "No more plots are possible because the maximum number of plots has been reached.");
  owner->SetRowCount(kPicturePlotDefaultRows);
}

TEST_F(PictGraphWindowTest, SelectingAPointAndEmptySpace) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  PPCalcGraph* graph = window->PPGraph();
  ASSERT_NE(graph, nullptr);
  ASSERT_FALSE(graph->DrawnMarks().empty());
  const PegRect& c = window->Geom()->client;
  // A copy and not a reference, so that it stays usable should selecting a point redraw the marks.
  const PPCalcGraph::DrawnMark mark = graph->DrawnMarks()[0];
  // Two pixels beside the mark and still a hit, since the pick reaches 6 pixels each way.
  window->SelectAtPoint(QVPoint(static_cast<int16_t>(mark.x - c.left + 2), static_cast<int16_t>(mark.y - c.top)),
                        true);
  // Both start at -1, a value no point or series has, so an output left unset would be noticed.
  int32_t point = -1, series = -1;
  ASSERT_TRUE(graph->Chart().GetSelectedPoint(point, series));
  EXPECT_EQ(point, 0);
  EXPECT_EQ(window->StatusText().substr(0, 5), "x,y:(");
  // Empty space drops the selection and still shows where the pen is.
  window->SelectAtPoint(QVPoint(10, 10), true);
  EXPECT_EQ(graph->Chart().GetSelection(), nullptr);
  EXPECT_EQ(window->StatusText().substr(0, 5), "x,y:(");
  // The pick rectangle is 6 pixels each way at every zoom.
  for (uint16_t key : {uint16_t{43}, uint16_t{43}, uint16_t{45}}) {
    // Zooms in twice and out once, with the size checked after each key. A box with a fixed size
    // in world units would fail at the first one.
    Key(window->Geom(), key);
    const OBCDRect r = window->PickRectAround(OBCDPoint(qvtest::Num("1"), qvtest::Num("1")));
    TZWorldWindow* world = window->Geom()->World();
    const OBCD twelve = ObcdFromInt(12), tiny = qvtest::Num("1E-10");
    // World width times pixels per unit gives 12, that is 6 to either side of the point. Dividing
    // to get the world size rounds, hence the small tolerance.
    const OBCD wide = ObcdMultiply(ObcdMinus(r.xmax, r.xmin), world->xPixelsPerUnit);
    const OBCD high = ObcdMultiply(ObcdMinus(r.ymax, r.ymin), world->yPixelsPerUnit);
    EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(wide, twelve)), tiny)) << qvtest::Text(wide);
    EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(high, twelve)), tiny)) << qvtest::Text(high);
  }
}

TEST_F(PictGraphWindowTest, ClearAllThroughTheGraphWindow) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  window->SetDispStat(0);
  // Adds a curve, so that clearing has both points and curves to remove.
  window->RegressionCommand(1);
  // Static because the runner can't capture. The answer is a variable too, so it can be changed
  // between calls without installing another runner.
  static int boxes = 0;
  static uint32_t answer = 1002;
  shell::SetBoxRunner([](const char*, const char*, uint16_t) -> uint32_t {
    ++boxes;
    return answer;
  });
  // Declined: everything stays.
  answer = 1003;
  window->HandleMessage(PegMessage(PegSignalType(1914, kSignalClicked), window));
  // The question is asked once, and the check of cell (1, 1) shows that a refusal comes before
  // anything is deleted.
  EXPECT_EQ(boxes, 1);
  ASSERT_NE(owner->Sheet()->DataCellAt(1, 1), nullptr);
  // The graph's own Clear All: the points and curves go, the times stay.
  answer = 1002;
  window->HandleMessage(PegMessage(PegSignalType(1914, kSignalClicked), window));
  EXPECT_EQ(boxes, 2);
  // One x cell and one y cell are looked at. A cleared cell may be gone or still exist without
  // content, and either counts as cleared.
  for (const auto& [row, column] : {std::pair{1, 1}, std::pair{2, 2}}) {
    const SheetDataCell* cell = owner->Sheet()->DataCellAt(row, static_cast<int16_t>(column));
    EXPECT_TRUE(cell == nullptr || cell->ContentKind() == kCellEmpty) << row << "," << column;
  }
  // Column 3 holds the times, and the cell is still there.
  ASSERT_NE(owner->Sheet()->DataCellAt(2, 3), nullptr);
  ASSERT_NE(window->PPGraph(), nullptr);
  EXPECT_TRUE(window->PPGraph()->DrawnMarks().empty());
  gob_iterator it;
  EXPECT_EQ(window->Objects().First(it), nullptr);
  // The owner's New goes through the graph window; with nothing left to
  // lose no question is asked.
  owner->ClearAll(0);
  run->Flush();
  // The count is still 2, so the second clearing asked nothing. The request flag below is 0 again,
  // so it won't be carried out a second time.
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(owner->ClearRequested(), 0);
  shell::SetBoxRunner(nullptr);
}

TEST_F(PictGraphWindowTest, AClickIsNoDrop) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  PicturePlotGraphWaitForDropMode mode(window->Geom(), window);
  TZEvent event{};
  // The event is zero-initialised and so carries nothing that could be dropped. A press and its
  // release have to pass without being taken for a drop.
  mode.OnPointerDown(&event);
  EXPECT_EQ(mode.pressedHere, 1);
  mode.OnPointerUp(&event);
  EXPECT_EQ(mode.pressedHere, 0);
  // Nothing is dragged: entering shows no highlight.
  mode.OnPointerEnter(&event);
  EXPECT_EQ(mode.highlighted, 0);
  // Clone returns a new object that the caller has to delete; the unique_ptr does that here.
  std::unique_ptr<TZWMode> copy(mode.Clone());
  // The clone must refer to the same window as the original, or a drop handled by it would go
  // nowhere.
  EXPECT_EQ(static_cast<PicturePlotGraphWaitForDropMode*>(copy.get())->window, PicturePlotGraphModeHostOf(window));
}

TEST_F(PictGraphWindowTest, FirstFrameMessageOnlyWithAPicture) {
  // Set before the windows are constructed, because the post is made in the constructor.
  owner->SetPicturePresent(1);
  for (bool noFirstFrame : {false, true}) {
    auto* window = new PicturePlotGraphModuleWindow(nullptr, owner, noFirstFrame, PegRect::Make(0, 0, 319, 250),
                                                    owner->Sheet());
    EXPECT_EQ(window->FirstFramePosts(), noFirstFrame ? 0 : 1);
    // With a picture the counter starts at -1 even if no message is posted. Without a picture it
    // starts at 0, as the last window shows.
    EXPECT_EQ(window->FrameCounter(), -1);
    // The posted message still points at this window. It is taken out of the queue before the
    // window is deleted, or it would be delivered to freed memory.
    run->queue().PurgeObject(window);
    // The owner's pointer is set anew here, so that it doesn't go on naming the window about to be
    // deleted.
    owner->SetXYGraphWindow(Graph());
    delete window;
  }
  owner->SetPicturePresent(0);
  auto* plain = new PicturePlotGraphModuleWindow(nullptr, owner, false, PegRect::Make(0, 0, 319, 250), owner->Sheet());
  EXPECT_EQ(plain->FirstFramePosts(), 0);
  EXPECT_EQ(plain->FrameCounter(), 0);
  delete plain;
}

TEST_F(PictGraphWindowTest, ClosingWritesTheViewIntoTheOwner) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  Key(window->Geom(), 43);
  frame->CloseModuleWindow(window);
  // The queue is run before the owner is examined, so that whatever closing has posted is done by
  // then.
  run->Flush();
  EXPECT_EQ(owner->XYGraphWindow(), nullptr);
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().xmin), "-3.85E+0");
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().ymax), "2.6E+0");
  // Opening again starts from the owner's record and not from the preset: the halved ranges are
  // back without any key.
  PicturePlotGraphModuleWindow* again = Plot({{"1", "3"}});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GViewText(again->Geom()->View()), "-3.85E+0 3.85E+0 -2.6E+0 2.6E+0");
}

TEST_F(PictGraphWindowTest, TallFromTheHeightOn) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  // The window switches at the same height, 278, as the drawing area's range limits do; the two
  // have to stay together.
  window->Resize(PegRect::Make(0, 0, 319, 277));
  EXPECT_FALSE(window->Tall());
  window->Resize(PegRect::Make(0, 0, 319, 278));
  EXPECT_TRUE(window->Tall());
}

// Tells a field that doesn't exist, "(none)", from one that is there but blank, "". The slider
// button test needs that difference after the click.
std::string FieldText(PegStatusBar* bar, uint16_t id) {
  PegPrompt* field = bar->FindField(id);
  if (field == nullptr) return "(none)";
  return field->DataGet() != nullptr ? field->DataGet() : "";
}

TEST_F(PictGraphWindowTest, UndoTwiceRestoresTheFit) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->SetDispStat(0);
  // Counts by walking the list, so it also shows that the list can still be followed after curves
  // were taken out and put back.
  const auto curves = [window] {
    gob_iterator it;
    int n = 0;
    for (gobject* o = window->Objects().First(it); o != nullptr; o = window->Objects().Next(it)) ++n;
    return n;
  };
  window->RegressionCommand(1);
  EXPECT_EQ(curves(), 1);
  EXPECT_EQ(window->UndoKind(), kPPUndoCurves);
  // The window is itself the frame's undo record. The cast gives the address of its undo base,
  // which is what the frame stores.
  EXPECT_EQ(frame->UndoRecord(), static_cast<QVUndoThing*>(window));
  window->Undo();
  EXPECT_EQ(curves(), 0);
  // Undo swaps the lists rather than stepping back further, so a second call is the redo.
  window->Undo();
  EXPECT_EQ(curves(), 1);
  // Too few points for a quartic: nothing is added and nothing recorded.
  window->RegressionCommand(4);
  // A fourth-degree polynomial has five coefficients and there are three points. The command has
  // to leave the existing line alone.
  EXPECT_EQ(curves(), 1);
}

TEST_F(PictGraphWindowTest, SliderButtonOfTheStatusBar) {
  auto* bar = new PicturePlotStatusBar;
  run->manager().AddChild(bar, false);
  // Counts the children whose type code is 17, the bar's fields, to see whether the button was
  // added more than once.
  const auto fields = [bar] {
    int n = 0;
    for (PegThing* c = bar->first_child; c != nullptr; c = c->next) n += c->type_code == 17 ? 1 : 0;
    return n;
  };
  bar->SetSliderButton(true, QVString("sliders"));
  // The repeated call must reuse the field made by the first. Two fields in all are the status
  // text and the button.
  bar->SetSliderButton(true, QVString("sliders"));
  EXPECT_EQ(fields(), 2);
  ASSERT_NE(bar->FindField(kPicturePlotSliderButtonField), nullptr);
  EXPECT_EQ(FieldText(bar, kPicturePlotStatusTextField), "sliders");
  // The click without a slider window only blanks the button.
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  bar->HandleMessage(PegMessage(kMsgPicturePlotSliderButton, bar));
  EXPECT_EQ(FieldText(bar, kPicturePlotSliderButtonField), "");
  // Only the button is blanked; the status text beside it keeps what it showed.
  EXPECT_EQ(FieldText(bar, kPicturePlotStatusTextField), "sliders");
  // A bar of another id is left alone.
  bar->id = 5;
  bar->SetSliderButton(true, QVString("other"));
  EXPECT_EQ(FieldText(bar, kPicturePlotStatusTextField), "sliders");
  run->manager().RemoveChild(bar, false);
  delete bar;
}

TEST_F(PictGraphWindowTest, RefitsByViewModeAndDrags) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}});
  ASSERT_NE(window, nullptr);
  PPCalcGraph* graph = window->PPGraph();
  ASSERT_NE(graph, nullptr);
  int32_t series = -1;
  // x and y columns: the one y series has a regression series.
  ASSERT_TRUE(graph->GetRegressionSeries(series));
  EXPECT_EQ(series, 1);
  PPCGRegressionFunction* line = graph->AddRegression(1, false, 0);
  ASSERT_NE(line, nullptr);
  // A fitted line starts in the fixed regression colour and not in that of the plotted points.
  EXPECT_EQ(line->attrB, PPCGRegressionFunction::kRegressionColour);
  EXPECT_TRUE(graph->HasRegression(1));
  QVString fitted, after;
  line->GetFormulaText(fitted);
  CalcGraph& chart = graph->Chart();
  // The sheet changes under the line; a drag that moves nothing refits it
  // only while "@PPMODE" can be read.
  owner->WorkDocument()->SetTextAt("20", 3, 2, 2);
  RecalculateSheet(owner->WorkDocument());
  // The sheet is recalculated and then the graph's data reread, in that order. The new y of 20 is
  // therefore in the data before the drag, and only the line is out of date.
  chart.GetData()->Refresh();
  chart.SetSelection(new CalcGraphSelection(chart.GetData(), 2, 1, 1));
  // Without the variable the view mode can't be read, and the drag then leaves the line as it was.
  // This is checked first, while the old formula is still there to compare with.
  McsDeleteItem("@APLWORK", "@PPMODE");
  chart.DragSelection(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("0"));
  line->GetFormulaText(after);
  EXPECT_STREQ(after.Text(), fitted.Text());
  // The variable is back with mode 0, and the same zero drag now refits the line through the
  // changed third point.
  GWriteViewMode(0);
  chart.DragSelection(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("0"));
  line->GetFormulaText(after);
  EXPECT_STRNE(after.Text(), fitted.Text());
  // With an out value only y moves.
  auto* scatter = dynamic_cast<PPScatterCalcGraph*>(&chart);
  ASSERT_NE(scatter, nullptr);
  OBCD newY{};
  // The offsets are 5 and 1, but with newY passed the x offset is ignored: x stays 3 and y goes
  // from 20 to 21, which is also what newY returns.
  scatter->DragPoint(qvtest::Num("5"), qvtest::Num("1"), &newY);
  chart.GetData()->Refresh();
  OBCD x{}, y{};
  chart.GetData()->GetValue(x, 2, 0);
  chart.GetData()->GetValue(y, 2, 1);
  EXPECT_EQ(qvtest::Text(x), "3E+0");
  EXPECT_EQ(qvtest::Text(newY), "2.1E+1");
  EXPECT_EQ(qvtest::Text(y), "2.1E+1");
}

TEST_F(PictGraphWindowTest, SingleColumnDragRefitsNothing) {
  // Fills one column with 1, 4 and 9. There is no x column, so the graph gets only a y range below
  // and two empty ones.
  for (int32_t r = 1; r <= 3; ++r) owner->Sheet()->SetTextAt(std::to_string(r * r).c_str(), r, 1, 2);
  RecalculateSheet(owner->Sheet());
  SheetRange range{};
  range.row1 = 1;
  range.col1 = 1;
  range.row2 = 3;
  range.col2 = 1;
  CalcGraphDataRef data(new PrescaledSpreadGraphData(SpreadGraphDefinition(owner->Sheet(), {}, {}, range, 0)));
  gob_list curves;
  auto* graph = new PPSingleColumnScatterCalcGraph(data.Get(), &curves);
  graph->GetData()->Refresh();
  EXPECT_EQ(graph->GetChartTypeOf(), 4);
  // The mode is made readable on purpose, so a missing variable can't be the reason why the drag
  // leaves the line alone.
  GWriteViewMode(0);
  // Named with its class, so that PPCalcGraph's own version runs whatever the single-column graph
  // declares under that name.
  PPCGRegressionFunction* line = graph->PPCalcGraph::AddRegression(1, false, 0);
  ASSERT_NE(line, nullptr);
  QVString fitted, after;
  line->GetFormulaText(fitted);
  owner->Sheet()->SetTextAt("20", 3, 1, 2);
  RecalculateSheet(owner->Sheet());
  graph->GetData()->Refresh();
  graph->SetSelection(new CalcGraphSelection(graph->GetData(), 2, 0, 0));
  graph->DragSelection(qvtest::Num("0"), qvtest::Num("0"), qvtest::Num("0"));
  line->GetFormulaText(after);
  EXPECT_STREQ(after.Text(), fitted.Text());
  // An explicit update does refit, so the line had been out of date and the drag simply left it
  // so.
  graph->Update(true);
  line->GetFormulaText(after);
  EXPECT_STRNE(after.Text(), fitted.Text());
  // Taken down by hand in this order: the selection, then the curves, whose list belongs to the
  // test and is only pointed at by the graph, then the graph.
  graph->SetSelection(nullptr);
  curves.Clear();
  delete graph;
}

TEST_F(PictGraphWindowTest, FunctionCurveColourIsStoredInItsFunction) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  // The colour sits in the low 16 bits of the second 32-bit word. Byte 4 set to 0x1F therefore
  // reads as 0x001F on a little-endian host.
  const uint8_t attributes[8] = {0, 0, 0, 0, 0x1F, 0, 0, 0};
  uint32_t errorPos = 0;
  ASSERT_EQ(StoreTokenisedText("system", "py2", "2*x+1", "", attributes, &errorPos), 0);
  StoredFunction before;
  ASSERT_EQ(ReadStoredFunction(2, &before), 1);
  PPCalcGraph* graph = window->PPGraph();
  ASSERT_NE(graph, nullptr);
  gfunction source;
  source.SetExpressionText(QVString("2*x+1"));
  // The last argument ties the curve to stored function 2, the one kept under "py2"; this is how a
  // colour change finds the variable to write.
  PPCGRegressionFunction* curve = graph->AddFunctionCurve(false, 0x001F, &source, 2);
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(graph->HasSingleFunction());
  EXPECT_EQ(graph->FindFirstFunction(), curve);
  graph->Chart().SetSelection(new geomsel::FunctionGeometrySelection(curve));
  graph->SetCurveColour(0x07E0);
  EXPECT_EQ(curve->attrB, 0x07E0);
  uint8_t written[8] = {};
  ASSERT_EQ(ReadTextVarAttributes("system", "py2", written), 0);
  uint32_t words[2] = {};
  // Copied into words rather than read through a cast pointer, since a byte array need not be
  // aligned for 32-bit access.
  std::memcpy(words, written, sizeof words);
  EXPECT_EQ(words[1] & 0xFFFF, 0x07E0u);
  StoredFunction after;
  ASSERT_EQ(ReadStoredFunction(2, &after), 1);
  // Writing the attributes must not disturb the stored expression, so the text is read again and
  // compared with the one from before.
  EXPECT_EQ(after.text, before.text);
}

// The View Window a picture is written with: x -5 to 5, y -3 to 3.
int StoredSixByTenView(OBCD values[11]) {
  // The x range is in places 0 and 1 and the y range in places 4 and 5. The function has the form
  // of the load hook and returns 0.
  const char* texts[11] = {"-5", "5", "1", "0", "-3", "3", "1", "0", "0", "360", "3.6"};
  for (int i = 0; i < 11; ++i) values[i] = qvtest::Num(texts[i]);
  return 0;
}

TEST_F(PictGraphWindowTest, ANewPictureBringsItsOwnViewWindowAndFillerLeavesTheView) {
  qvtesting::FlashHome home;
  McsCreateFolder("system", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
  // The picture writer gets its View Window through this hook. It is in place for the first file
  // only and is removed before the second is written.
  SetLoadViewWindowHook(StoredSixByTenView);
  ColourBarPicture still;
  ASSERT_EQ(WriteColourBarPicture(WidenText("\\\\fls0\\viewed.q2p"), still), 0);
  SetLoadViewWindowHook(nullptr);
  // Written without a View Window: the section holds filler bytes.
  ASSERT_EQ(WriteColourBarPicture(WidenText("\\\\fls0\\plain.q2p"), still), 0);
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  owner->SetPicturePresent(1);
  const std::string before = GViewText(window->Geom()->View());
  owner->SetPicturePathText("\\\\fls0\\plain.q2p");
  FitPicturePlotGraphToPicture(owner);
  // The picture is loaded although its view section can't be used, so a bad section costs only the
  // view and not the picture.
  EXPECT_NE(window->BackgroundBitmap(), nullptr);
  EXPECT_EQ(GViewText(window->Geom()->View()), before);
  // The stored form has 184 rows of its y dot; the short window shows 208
  // of them about the same centre, x as stored.
  owner->SetPicturePathText("\\\\fls0\\viewed.q2p");
  FitPicturePlotGraphToPicture(owner);
  // 6 / 184 x 104 = 3.3913043478260869…, to the drawing area's pixels.
  const OBCDRect view = window->Geom()->View();
  // Only y is converted between the two heights. The x bounds come through unchanged and can be
  // compared exactly.
  EXPECT_EQ(qvtest::Text(view.xmin) + " " + qvtest::Text(view.xmax), "-5E+0 5E+0");
  // 6 / 184 doesn't end as a decimal, so y is compared within a tolerance. The owner's record has
  // to agree with the drawing area as well.
  EXPECT_NEAR(std::stod(qvtest::Text(view.ymin)), -3.3913043478260869, 1e-12);
  EXPECT_NEAR(std::stod(qvtest::Text(view.ymax)), 3.3913043478260869, 1e-12);
  EXPECT_NEAR(std::stod(qvtest::Text(owner->ViewWindow().ymax)), 3.3913043478260869, 1e-12);
  owner->SetPicturePresent(0);
  owner->SetPicturePathText("");
}

TEST_F(PictGraphWindowTest, AFitWithPointsLeftOutShowsTheNotice) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "-1"}});
  ASSERT_NE(window, nullptr);
  window->SetDispStat(0);
  // Exponential: the point with y below 0 is left out.
  window->RegressionCommand(6);
  // The expected text goes through the same lookup with the same fallback, so the check holds
  // whether or not a message 1500 is found.
  EXPECT_EQ(window->StatusText(), shell::MessageTextOr(1500, "Values \xEE\x12 0 ignored"));
  EXPECT_TRUE(window->NoticeShown());
  // Linear takes every point: no notice.
  window->RegressionCommand(1);
  // The notice belongs to one fit: the next one that uses every point has to take it down again.
  EXPECT_FALSE(window->NoticeShown());
  EXPECT_NE(window->StatusText(), shell::MessageTextOr(1500, "Values \xEE\x12 0 ignored"));
}

TEST(PictFrameStatus, BlanksFillTheWidthBetweenTimeAndFrame) {
  struct Case {
    const char* time;
    int32_t frame, frames, blanks;
  };
  // The blanks depend on the frame part and not on the time: 55 less two for each of its
  // characters. "1/9" has 3 and gets 49, "9/12" gets 47 and "10/30" gets 45.
  for (const Case& c : {Case{"0", 1, 9, 49}, Case{"0.5", 2, 2, 49}, Case{"4.5", 10, 30, 45}, Case{"14.5", 30, 30, 45},
                        Case{"-1.25", 9, 12, 47}}) {
    const std::string want = std::string("t=") + c.time + std::string(static_cast<size_t>(c.blanks), ' ') +
                             std::to_string(c.frame) + "/" + std::to_string(c.frames);
    EXPECT_EQ(PicturePlotFrameStatusText(c.time, c.frame, c.frames), want) << c.frame << "/" << c.frames;
  }
}

TEST_F(PictGraphWindowTest, ForcingSelectLeavesTheRegressionDropDownsItem) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}, {"4", "9"}});
  ASSERT_NE(window, nullptr);
  window->SetDispStat(0);
  ASSERT_NE(window->RegressionButton(), nullptr);
  ASSERT_NE(window->ViewButton(), nullptr);
  // The command given picks its item in the drop-down that has it.
  window->HandleMessage(PegMessage(PegSignalType(2283, kSignalClicked), window));
  window->HandleMessage(PegMessage(PegSignalType(3011, kSignalClicked), window));
  // Each drop-down took only its own command, so giving 3011 second didn't disturb the 2283 chosen
  // before.
  EXPECT_EQ(window->RegressionButton()->CurrentId(), 2283);
  EXPECT_EQ(window->ViewButton()->CurrentId(), 3011);
  // Select forced: the view drop-down shows Select, the other has none.
  window->ResetToSelectMode(true);
  EXPECT_EQ(window->ViewButton()->CurrentId(), 3009);
  EXPECT_EQ(window->RegressionButton()->CurrentId(), 2283);
}

}  // namespace
