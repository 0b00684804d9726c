// Picture Plot's graph window services: the View Window dialog's checks and
// Default, the plot area and the y range between the tall and the short
// layout, the view kept in step with the owner, picking within 6 pixels
// with the coordinate status, dragging a point into the owner's cells, and
// the curves: paste, fits, deletion and clearing without undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_pointer.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "apps/pictureplot/window/picture_plot_view_window_dialog.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "sheet/model/charts/chart_settings.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/ggraph.h"
#include "geometry/selection/graph_selections.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "storage/messages/message_box.h"
#include "storage/objects/qv_string.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/modal_answer_pump.h"

namespace {

// Kept in a function-local static because the message box hook is a plain function and has no
// fixture to store into. The list outlives a test, so SetUp empties it.
std::vector<std::string>& SBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Takes the place of a message box: the call is recorded as "title|text" and answered with 1002 at
// once, so nothing waits for a user. The third argument is ignored.
int SRecordBox(const char* title, const char* text, int) {
  SBoxes().push_back(std::string(title) + "|" + text);
  return 1002;
}

// Answers OK in the top modal window after filling it: the View Window
// dialog's four fields with the texts, or the colour dialog's choice.
struct FillingPump : qvtest::ModalAnswerPump {
  // One OK is set up, which is enough for one dialog. A test that opens a second one sets both
  // answers and filled again.
  FillingPump() { answers = {kButtonOk}; }
  void PumpOne() override {
    // The search runs before the base class gives its answer. The other way round, OK would close
    // the dialog with the values it was opened with.
    for (PegThing* c = PegGetPresentationManager()->first_child; c != nullptr && !filled; c = c->next) {
      if (auto* view = dynamic_cast<PPViewWindowDialog*>(c)) {
        for (int32_t i = 0; i < 4; ++i) view->Field(i)->SetText(fields[i]);
        filled = true;
      } else if (auto* colours = dynamic_cast<QVColorSetting*>(c)) {
        // Every button is set, not just the wanted one, so exactly one choice is selected when OK
        // arrives.
        for (int k = 0; k < kStyleColorChoices; ++k) colours->Button(k)->SetSelected(k == colourButton);
        filled = true;
      }
    }
    ModalAnswerPump::PumpOne();
  }
  // In the order of the dialog's fields: x min, x max, y min, y max. These are pointers to
  // literals, so a test copies four new pointers in before it opens the dialog.
  const char* fields[4] = {"-1", "1", "-1", "1"};
  int colourButton = 0;
  // Stops the search once a dialog has been filled. Tests also assert it, which shows that the
  // expected dialog really appeared.
  bool filled = false;
};

// Runs each test with message boxes recorded and modal windows answered by the pump. Both are
// global settings, so TearDown undoes them in the reverse order before the application itself
// goes.
class PictGraphServicesTest : public pptest::PicturePlotAppTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    SBoxes().clear();
    // Read before the recorder is installed, since TearDown needs the earlier hook to put it back.
    savedBox_ = RunMessageBoxHook();
    SetRunMessageBoxHook(SRecordBox);
    StartAnswering(&pump);
  }
  void TearDown() override {
    StopAnswering();
    SetRunMessageBoxHook(savedBox_);
    qvtest::CasEntryTest::TearDown();
  }
  // Texts starting with "=" are formulas.
  PicturePlotGraphModuleWindow* Plot(std::initializer_list<std::pair<const char*, const char*>> rows) {
    // The rows go into the sheet before the graph command, so the window opens on data. When no
    // graph window comes up the result is null, which is why the tests assert it first.
    FillRows(rows, true);
    OwnerCommand(kCmdPictOpenGraph);
    PicturePlotGraphModuleWindow* window = Graph();
    if (window != nullptr) window->SetDispStat(0);
    return window;
  }
  // The client-relative pixel of the drawn mark of the row (0-based).
  static QVPoint MarkOf(PicturePlotGraphModuleWindow* window, int32_t point) {
    // Marks are kept in screen pixels while SelectAtPoint takes pixels counted from the client's
    // corner, so the corner is subtracted. A row without a mark gives (-100, -100), which lies
    // outside the client and can hit nothing.
    for (const PPCalcGraph::DrawnMark& m : window->PPGraph()->DrawnMarks())
      if (m.point == point)
        return QVPoint(static_cast<int16_t>(m.x - window->Geom()->client.left),
                       static_cast<int16_t>(m.y - window->Geom()->client.top));
    return QVPoint(-100, -100);
  }
  // Rows and columns count from 1, unlike the points of MarkOf: point 1 is row 2. A missing cell
  // reads as "", the same as an empty one.
  std::string Cell(int32_t row, int32_t column) {
    const SheetDataCell* cell = owner->Sheet()->DataCellAt(row, column);
    return cell != nullptr ? cell->DisplayText() : "";
  }
  // The drawn points as "x,y" of the graph's data, in point order.
  static std::vector<std::string> DrawnPoints(PicturePlotGraphModuleWindow* window) {
    // Goes through the marks and not through the rows, so a row that isn't drawn leaves no entry,
    // and a graph that wasn't redrawn shows its old points.
    std::vector<std::string> out;
    CalcGraphData* data = window->PPGraph()->Chart().GetData();
    for (const PPCalcGraph::DrawnMark& m : window->PPGraph()->DrawnMarks()) {
      OBCD x{}, y{};
      // Column 0 is x and column 1 is y. Both are put through ToDataValue after reading, so the
      // text is that of the data value.
      data->GetValue(x, m.point, 0);
      data->ToDataValue(m.point, 0, x);
      data->GetValue(y, m.point, 1);
      data->ToDataValue(m.point, 1, y);
      out.push_back(qvtest::Text(x) + "," + qvtest::Text(y));
    }
    return out;
  }
  // The pen down, moved and up at LCD pixels, routed as the host routes it.
  void Pen(int x, int y, int toX, int toY) {
    // Takes screen pixels, not client-relative ones. With the same start and end it is a tap.
    qvtest::Route(*run, kMsgPointerDown, x, y);
    qvtest::Route(*run, kMsgPointerMove, toX, toY);
    qvtest::Route(*run, kMsgPointerUp, toX, toY);
  }
  // Text typed into the sheet's current cell and entered, as from the keys.
  void TypeIntoCell(int16_t row, int16_t column, const char* text) {
    // Keys are routed through the application, so the grid must have the focus before the first
    // one; the graph window may have taken it. Key 13 at the end enters the text.
    run->manager().SetFocus(owner->Grid());
    owner->Grid()->SelectCell(CellAddress{row, column});
    for (const char* c = text; *c != '\0'; ++c) qvtest::RouteKey(*run, static_cast<uint16_t>(*c));
    qvtest::RouteKey(*run, 13);
  }

  RunMessageBoxFn savedBox_ = nullptr;
  FillingPump pump;
};

// ---- the dialog -------------------------------------------------------------------------------------

TEST_F(PictGraphServicesTest, DialogChecksTheIntervals) {
  // The starting ranges differ from both presets, so the values read after Default can only have
  // come from the button.
  OBCD a = qvtest::Num("-1"), b = qvtest::Num("1"), c = qvtest::Num("-2"), d = qvtest::Num("2");
  auto* dialog = new PPViewWindowDialog(0, &a, &b, &c, &d, false);
  run->manager().AddChild(dialog, false);
  struct Case {
    const char *xmin, *xmax, *ymin, *ymax;
    uint32_t code;
  };
  // Equal or reversed bounds give 407. An x width of 0.0001 passes and 0.000099 gives 410, but a y
  // width of 0.0000001 passes, so that lower limit is not applied to y.
  const Case cases[] = {
      {"2", "2", "0", "1", 407},         {"0", "1", "3", "-3", 407},       {"0", "0.0001", "0", "1", 0},
      {"0", "0.000099", "0", "1", 410}, {"0", "1", "0", "0.0000001", 0},
  };
  for (const Case& k : cases) {
    SBoxes().clear();
    dialog->Field(0)->SetText(k.xmin);
    dialog->Field(1)->SetText(k.xmax);
    dialog->Field(2)->SetText(k.ymin);
    dialog->Field(3)->SetText(k.ymax);
    // The code and the box go together: a refusal shows exactly one message, and 0 shows none.
    EXPECT_EQ(dialog->ValidateAll(), k.code) << k.xmin << " " << k.xmax << " " << k.ymin << " " << k.ymax;
    EXPECT_EQ(SBoxes().size(), k.code != 0 ? 1u : 0u);
  }
  // Default: the preset for the short area, then for the tall one.
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonDefault, kSignalClicked), dialog));
  // The short area has 208 rows, and 104 of them at 0.05 on each side of 0 give 5.2. Across, 154
  // of the 308 columns give 7.7.
  EXPECT_STREQ(dialog->Field(2)->DataGet(), "-5.2");
  EXPECT_STREQ(dialog->Field(3)->DataGet(), "5.2");
  EXPECT_STREQ(dialog->Field(1)->DataGet(), "7.7");
  // The dialog was added by hand and not run as a modal window, so the test takes it out of the
  // manager before deleting it.
  run->manager().RemoveChild(dialog, false);
  delete dialog;
  auto* tall = new PPViewWindowDialog(0, &a, &b, &c, &d, true);
  run->manager().AddChild(tall, false);
  tall->HandleMessage(PegMessage(PegSignalType(kButtonDefault, kSignalClicked), tall));
  // Half of the tall area's 424 rows at the same 0.05 a pixel: 212 x 0.05 = 10.6. Only the last
  // constructor argument differs from the dialog above.
  EXPECT_STREQ(tall->Field(2)->DataGet(), "-10.6");
  EXPECT_STREQ(tall->Field(3)->DataGet(), "10.6");
  run->manager().RemoveChild(tall, false);
  delete tall;
}

// ---- plot area and layouts --------------------------------------------------------------------------

TEST(PictPlotArea, TallAndShortOnThePortraitLcd) {
  // The two areas share the left, right and top edges and differ in the bottom one only, so
  // switching the layout leaves the x scale alone.
  const PicturePlotPlotArea tall = PicturePlotPlotAreaFor(true), small = PicturePlotPlotAreaFor(false);
  EXPECT_EQ((std::vector<int>{tall.left, tall.right, tall.top, tall.bottom, tall.width, tall.height}),
            (std::vector<int>{2, 310, 0, 424, 308, 424}));
  EXPECT_EQ((std::vector<int>{small.left, small.right, small.top, small.bottom, small.width, small.height}),
            (std::vector<int>{2, 310, 0, 208, 308, 208}));
}

TEST_F(PictGraphServicesTest, ShortToTallAndBackReturnsTheRecord) {
  // A fixed seed gives the same 200 ranges in each run on one library, so the index printed with a
  // failure leads back to its range.
  std::mt19937 random(218);
  // The span starts at 1, so ymax is above ymin in every range. Both numbers use the same
  // exponent, which keeps their sum to a few digits.
  std::uniform_int_distribution<int> digits(-99999, 99999), span(1, 99999), exponent(-3, 5);
  for (int i = 0; i < 200; ++i) {
    ViewWindowRecord r{};
    const std::string e = "E" + std::to_string(exponent(random));
    r.ymin = qvtest::Num((std::to_string(digits(random)) + e).c_str());
    r.ymax = ObcdPlus(r.ymin, qvtest::Num((std::to_string(span(random)) + e).c_str()));
    ViewWindowRecord converted = r;
    // Short to tall, then tall to short. The results are compared as text, so the round trip has
    // to be exact and no rounding is let through.
    CentreYRange(converted, false, true);
    CentreYRange(converted, true, true);
    EXPECT_EQ(qvtest::Text(converted.ymin), qvtest::Text(r.ymin)) << i;
    EXPECT_EQ(qvtest::Text(converted.ymax), qvtest::Text(r.ymax)) << i;
  }
}

TEST_F(PictGraphServicesTest, ATallWindowStoresTheShortFormInTheOwner) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  window->Resize(PegRect::Make(0, 0, 319, 500));
  ASSERT_TRUE(window->Tall());
  EXPECT_EQ(window->PlotArea().height, 424);
  // The corners are given as x min, y min, x max, y max. Here 15.4 over 308 columns and 21.2 over
  // 424 rows both make 0.05 a pixel.
  window->Geom()->SetWorldRect(OBCDRect(qvtest::Num("-7.7"), qvtest::Num("-9.6"), qvtest::Num("7.7"), qvtest::Num("11.6")));
  // The rectangle was set on the drawing area directly, so the window's record and the owner's are
  // brought into step here before they are read.
  window->SyncViewWindow();
  const ViewWindowRecord& own = window->ViewWindow();
  EXPECT_EQ(qvtest::Text(own.ymin), "-9.6E+0");
  EXPECT_EQ(qvtest::Text(own.ymax), "1.16E+1");
  EXPECT_EQ(qvtest::Text(own.xdot), "5E-2");
  EXPECT_EQ(qvtest::Text(own.ydot), "5E-2");
  // The owner's record: the same centre (1) and dot over the short rows.
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().ymin), "-4.2E+0");
  // The centre is (-9.6 + 11.6) / 2 = 1 and half the short height is 104 x 0.05 = 5.2, which gives
  // -4.2 and 6.2.
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().ymax), "6.2E+0");
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().ydot), "5E-2");
}

TEST_F(PictGraphServicesTest, ViewWindowCommandSetsOrRefusesTheView) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  const char* accepted[4] = {"-2", "6", "-1", "3"};
  // The texts must be in place before the dialog opens, because the pump fills the fields while
  // the dialog is running.
  std::copy(accepted, accepted + 4, pump.fields);
  window->EditViewWindow();
  run->Flush();
  ASSERT_TRUE(pump.filled);
  EXPECT_EQ(qvtest::Text(window->Geom()->View().xmax), "6E+0");
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().ymax), "3E+0");
  // The dot is derived from the accepted range: x from -2 to 6 is 8 wide, spread over the area's
  // 308 columns.
  EXPECT_EQ(qvtest::Text(window->ViewWindow().xdot), qvtest::Text(ObcdDivideByInt(qvtest::Num("8"), 308)));
  // A y width under 1E-6 passes the dialog, and the drawing area refuses it.
  const char* narrow[4] = {"0", "1", "0", "0.0000001"};
  // The pump has already filled one dialog and would leave the next untouched, so filled is
  // cleared and a new OK supplied along with the texts.
  std::copy(narrow, narrow + 4, pump.fields);
  pump.filled = false;
  pump.answers = {kButtonOk};
  window->EditViewWindow();
  run->Flush();
  // One box and no more: the refusal comes after the dialog has closed. Both the drawing area and
  // the owner's record keep the view accepted before.
  EXPECT_EQ(SBoxes(), std::vector<std::string>{"ERROR!|Invalid View Window Value"});
  EXPECT_EQ(qvtest::Text(window->Geom()->View().xmax), "6E+0");
  EXPECT_EQ(qvtest::Text(owner->ViewWindow().ymax), "3E+0");
}

// ---- pointer services -------------------------------------------------------------------------------

TEST_F(PictGraphServicesTest, ThePickBoxSpansThirteenPixelsAtEveryZoom) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}});
  ASSERT_NE(window, nullptr);
  // Checks three scales: as opened, zoomed in once, then zoomed out twice from there, which is one
  // step wider than at the start.
  for (int step = 0; step < 3; ++step) {
    TZWorldWindow* world = window->Geom()->World();
    const OBCDPoint at(qvtest::Num("1.3"), qvtest::Num("-0.7"));
    const OBCDRect box = window->PickRectAround(at);
    const QVRect pixels = world->WorldRectToScreen(box);
    // Left and right are both inside the box, so a difference of 12 is 13 pixels: the point's own
    // and 6 on each side.
    EXPECT_EQ(pixels.right - pixels.left, 12) << step;
    EXPECT_EQ(pixels.bottom - pixels.top, 12) << step;
    if (step == 0) window->Geom()->ZoomIn();
    else window->Geom()->ZoomOut(), window->Geom()->ZoomOut();
  }
}

TEST_F(PictGraphServicesTest, SelectingAPointAndEmptySpace) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->SelectAtPoint(MarkOf(window, 1), true);
  ASSERT_NE(window->Selection(), nullptr);
  EXPECT_EQ(window->PPGraph()->Chart().GetSelection(), window->Selection());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(window->StatusText().rfind("x,y:(", 0), 0u) << window->StatusText();
  // Empty space: unmarked, the coordinates still shown.
  window->SelectAtPoint(QVPoint(20, 20), true);
  EXPECT_EQ(window->Selection(), nullptr);
  // The pixel (20, 20) is near the upper left corner, where x is negative in this view; hence the
  // minus sign straight after the bracket.
  EXPECT_EQ(window->StatusText().rfind("x,y:(-", 0), 0u) << window->StatusText();
  PegRect whole;
  // With nothing selected the rectangle covers the width of the whole client, so a caller gets a
  // usable area and not an empty one.
  window->GetSelectionScreenRect(whole);
  EXPECT_EQ(whole.Width(), window->Geom()->client.Width());
}

TEST_F(PictGraphServicesTest, DragWritesAShortNumberIntoTheOwnersCells) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->SelectAtPoint(MarkOf(window, 1), true);
  ASSERT_NE(window->Selection(), nullptr);
  // Ten pixels up at 0.05 a pixel: 5.5.
  EXPECT_EQ(qvtest::Text(window->VerticalDragOffset(-10)), "5E-1");
  // The preview changes only the status text. The cell still reads 5 after the refused drop below,
  // so nothing was written here.
  window->PreviewDrag(0, -10);
  EXPECT_EQ(window->StatusText(), "2,5.5");
  // While the work state is not 0 a drop is ignored. The same call with state 0 then writes 5.5,
  // so the state alone made the difference.
  owner->SetGraphWorkState(1);
  window->ApplyDrag(0, -10);
  EXPECT_EQ(Cell(2, 2), "5");
  owner->SetGraphWorkState(0);
  window->ApplyDrag(0, -10);
  EXPECT_EQ(Cell(2, 2), "5.5");
  EXPECT_EQ(Cell(2, 1), "2");
  // Snapping takes 5.5123 to 5.5, the nearest multiple of the 0.05 dot. This is what keeps long
  // fractions out of the cells.
  EXPECT_EQ(qvtest::Text(SnapYValue(*window->Geom(), qvtest::Num("5.5123"))), "5.5E+0");
}

TEST_F(PictGraphServicesTest, APointDraggedWithThePenIsUndoneAndRedoneInTheSheetAndTheGraph) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"1", "2"}});
  ASSERT_NE(window, nullptr);
  const PegRect c = window->Geom()->client;
  // A tap on empty space makes the graph window active; a tap on the mark
  // selects the point, and the pen pressed on it drags it 20 pixels right
  // and up (one pixel is 0.05 both ways).
  Pen(c.left + 5, c.bottom - 5, c.left + 5, c.bottom - 5);
  ASSERT_EQ(frame->ActiveWindow(), window);
  const QVPoint mark = MarkOf(window, 0);
  // The mark is client-relative and the pen works in screen pixels, so the client's corner is
  // added back.
  const int x = c.left + mark.x, y = c.top + mark.y;
  Pen(x, y, x, y);
  Pen(x, y, x + 20, y - 20);
  EXPECT_EQ(Cell(1, 1) + " " + Cell(1, 2), "2 4");
  // 20 pixels at 0.05 are 1 unit, so (1, 3) becomes (2, 4). The points stay in row order even
  // though x no longer rises from one to the next.
  EXPECT_EQ(DrawnPoints(window), (std::vector<std::string>{"2E+0,4E+0", "1E+0,2E+0"}));
  // Undo/Redo of the frame's Edit menu, as the user chooses it.
  const auto undo = [&] {
    frame->HandleMessage(PegMessage(PegSignalType(3846, kSignalClicked), frame));
    run->Flush();
  };
  undo();
  EXPECT_EQ(Cell(1, 1) + " " + Cell(1, 2), "1 3");
  EXPECT_EQ(DrawnPoints(window), (std::vector<std::string>{"1E+0,3E+0", "1E+0,2E+0"}));
  // The same menu command now redoes the drag. Sheet and graph are compared after each step, since
  // one could change without the other.
  undo();
  EXPECT_EQ(Cell(1, 1) + " " + Cell(1, 2), "2 4");
  EXPECT_EQ(DrawnPoints(window), (std::vector<std::string>{"2E+0,4E+0", "1E+0,2E+0"}));
}

TEST_F(PictGraphServicesTest, TheGraphShowsAndFitsWhatTheSheetHoldsNow) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "1"}, {"2", "2"}, {"3", "3"}});
  ASSERT_NE(window, nullptr);
  // Typed beside the open graph: a new row appears, a changed one moves,
  // a cleared one goes.
  TypeIntoCell(4, 1, "4");
  TypeIntoCell(4, 2, "9");
  TypeIntoCell(3, 2, "5");
  EXPECT_EQ(DrawnPoints(window), (std::vector<std::string>{"1E+0,1E+0", "2E+0,2E+0", "3E+0,5E+0", "4E+0,9E+0"}));
  // Both cells of row 2 are selected, so that the clear command sent to the owner removes the
  // whole point and not just its y.
  owner->Grid()->SetSelectionCorners(CellAddress{2, 1}, CellAddress{2, 2});
  owner->HandleMessage(PegMessage(PegSignalType(1029, kSignalClicked), owner));
  run->Flush();
  EXPECT_EQ(Cell(2, 1) + Cell(2, 2), "");
  EXPECT_EQ(DrawnPoints(window), (std::vector<std::string>{"1E+0,1E+0", "3E+0,5E+0", "4E+0,9E+0"}));
  // The fit takes the three points the sheet holds: the parabola through
  // (1, 1), (3, 5) and (4, 9) is y = (2/3)x² - (2/3)x + 1.
  window->FitRegression(2);
  ASSERT_EQ(window->Objects().Count(), 1u);
  gob_iterator it;
  auto* curve = dynamic_cast<CGRegressionFunction*>(window->Objects().First(it));
  ASSERT_NE(curve, nullptr);
  // At x = 3 the parabola gives 6 - 2 + 1 = 5, and at x = 2 it gives 2.33. A fit that still held
  // the cleared point (2, 2) would therefore show other coefficients.
  QVString formula;
  curve->GetFormulaText(formula);
  // (the calculator's multiplication dot, as the curve's text shows it).
  EXPECT_STREQ(formula.Text(), "0.66667\xEE\x92x^2-0.66667\xEE\x92x+1");
}

TEST_F(PictGraphServicesTest, AFormulaCellCannotBeDragged) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "=2+2"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->SelectAtPoint(MarkOf(window, 1), true);
  ASSERT_NE(window->Selection(), nullptr);
  window->PreviewDrag(0, -10);
  EXPECT_EQ(window->StatusText(), "Cannot modify formula");
  // The drop is tried although the preview refused it, because the check has to hold in both
  // places. The cell shows the formula's result, 4, before and after.
  window->ApplyDrag(0, -10);
  EXPECT_EQ(Cell(2, 2), "4");
}

// ---- curves -----------------------------------------------------------------------------------------

TEST_F(PictGraphServicesTest, PastedFunctionTextsMakeCurves) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  QVTextClipboard withEquals("=x^2"), plain("x^2"), point("(1,2)");
  EXPECT_TRUE(window->PasteObject(&withEquals));
  EXPECT_TRUE(window->PasteObject(&plain));
  // Text that is a coordinate pair is turned down and adds no object, so the count below stays at
  // the two functions.
  EXPECT_FALSE(window->PasteObject(&point));
  EXPECT_EQ(window->Objects().Count(), 2u);
  EXPECT_EQ(window->UndoKind(), kPPUndoCurves);
  gob_iterator it;
  gobject* first = window->Objects().First(it);
  gobject* second = window->Objects().Next(it);
  ASSERT_NE(second, nullptr);
  // Both curves hold the same expression, so the leading "=" is only a marker and does not become
  // part of the function.
  EXPECT_STREQ(dynamic_cast<gfunction*>(first)->GetExpressionText().Text(),
               dynamic_cast<gfunction*>(second)->GetExpressionText().Text());
}

TEST_F(PictGraphServicesTest, FitsReplaceTheSelectedCurveOnly) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}});
  ASSERT_NE(window, nullptr);
  // One x-y pair: no selection needed.
  window->FitRegression(1);
  EXPECT_EQ(window->Objects().Count(), 1u);
  EXPECT_NE(window->StatusText(), "Need series selected");
  CalcGraph& chart = window->PPGraph()->Chart();
  // The series selected: the second fit of the model does nothing.
  chart.SetSelection(new CalcGraphSelection(chart.GetData(), 0, 1, 1));
  window->FitRegression(1);
  EXPECT_EQ(window->Objects().Count(), 1u);
  // The curve selected: it is replaced.
  gob_iterator it;
  // Kept to compare addresses. After the next fit this object is no longer in the list, so the
  // pointer must not be followed.
  gobject* curve = window->Objects().First(it);
  chart.SetSelection(new geomsel::FunctionGeometrySelection(curve));
  window->FitRegression(1);
  EXPECT_EQ(window->Objects().Count(), 1u);
  // The count is 1 whether the curve was replaced or left alone; only the different object tells
  // the two cases apart.
  EXPECT_NE(window->Objects().First(it), curve);
}

TEST_F(PictGraphServicesTest, ClearingCurvesIsNotUndoable) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}});
  ASSERT_NE(window, nullptr);
  // Clearing an empty list must not leave an undo record either.
  window->ClearCurves();
  EXPECT_EQ(window->UndoKind(), kPPUndoNone);
  window->FitRegression(1);
  ASSERT_EQ(window->Objects().Count(), 1u);
  // The fit before this has left a record of its own. Clearing has to drop it too, or Undo would
  // act on a list that is already gone.
  window->ClearCurves();
  EXPECT_EQ(window->Objects().Count(), 0u);
  window->Undo();
  EXPECT_EQ(window->Objects().Count(), 0u);
}

TEST_F(PictGraphServicesTest, DeletingTheSelectedCurveIsUndoable) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "8"}});
  ASSERT_NE(window, nullptr);
  window->FitRegression(1);
  CalcGraph& chart = window->PPGraph()->Chart();
  gob_iterator it;
  chart.SetSelection(new geomsel::FunctionGeometrySelection(window->Objects().First(it)));
  // Deleting through the selection keeps a record, unlike ClearCurves, so one Undo brings the
  // curve back.
  window->DeleteSelection();
  EXPECT_EQ(window->Objects().Count(), 0u);
  window->Undo();
  EXPECT_EQ(window->Objects().Count(), 1u);
}

TEST_F(PictGraphServicesTest, StyleStoresWhiteAsNearWhite) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  window->SelectAtPoint(MarkOf(window, 0), true);
  ASSERT_NE(window->Selection(), nullptr);
  // Set before the dialog opens; the pump selects this button and clears the others.
  pump.colourButton = 7;  // White
  window->EditStyle();
  run->Flush();
  ASSERT_TRUE(pump.filled);
  // Full white in 16 bits is 0xFFFF. The stored colour is one less, so the two values stay
  // distinct.
  EXPECT_EQ(owner->PlotColour(), 0xFFFE);
}

TEST_F(PictGraphServicesTest, ARecordOfAnotherChartTypeHoldsNoChartData) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}});
  ASSERT_NE(window, nullptr);
  CalcGraphSettingsRef settings = owner->PlotSettings();
  // Makes sure there is data to lose; without it the last check would pass on a record that was
  // empty from the start.
  ASSERT_NE(settings->definition.sourceData, nullptr);
  settings->chartType = 1;
  // The settings are shared by reference, so the rebuild works on the very record that was changed
  // above, and the result can be read from it.
  window->RebuildPlot(settings, false, true);
  EXPECT_EQ(settings->definition.sourceData, nullptr);
}

}  // namespace
