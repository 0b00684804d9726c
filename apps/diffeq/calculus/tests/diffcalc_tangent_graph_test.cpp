// The Tangent page's module and graph view side by side: the secant through
// D and E, E fixed, the two-state buttons outside Trace, the pen's switch
// between close points, Zoom In bringing a point back into view, and the end
// of the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/fields/diffcalc_value_field.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_graph.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_module.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_window.h"
#include "apps/diffeq/calculus/tests/diffcalc_page_fixture.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "system/messages.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace diffcalc {
namespace {

using qvtest::Num;

class DiffCalcTangentGraph : public DiffCalcPageFixture {
 protected:
  // The page with D and E at the x values, after the first focus of the
  // graph view and the exchange it starts.
  void Open(const char* d, const char* e) {
    ASSERT_EQ(StoreNumberVariable(kSystemFolder, kPointDxVariable, Num(d)), 0);
    ASSERT_EQ(StoreNumberVariable(kSystemFolder, kPointExVariable, Num(e)), 0);
    // The module window holds the document (and deletes it at the end).
    document = new IADiffCalcDocument(frame);
    document->SetPage(kTangentPage);
    module = new IADiffCalcTangentModule(QVMainFrame::UpperHalf(), nullptr, document, frame);
    frame->ShowPrimaryWindow(module, false);
    graph = new IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, 1, 1, 0);
    frame->ShowSecondaryWindow(graph, false);
    PegMessage show(kMsgShow, graph);
    graph->HandleMessage(show);
    graph->HandleMessage(PegMessage(kMsgGainFocus, graph));
    run->Flush();
    ASSERT_EQ(graph->tangent.firstRefreshPending, 0);
  }
  // A command from the page's toolbar, as the module hands it to the view.
  void FromPage(uint16_t command, uint16_t index) {
    PegMessage m(PegSignalType(command, kSignalClicked), graph, module);
    m.SetWord(0, index);
    graph->HandleMessage(m);
    run->Flush();
  }
  PegMessage Key(uint16_t code) const {
    PegMessage key(kMsgKey, graph);
    key.SetKey(code);
    return key;
  }
  IADiffCalcTangentWindow* Panel() const { return module->TangentWindow(); }
  std::string D() const { return T(graph->tangent.pointD[0]); }
  std::string E() const { return T(graph->tangent.pointE[0]); }

  IADiffCalcDocument* document = nullptr;
  IADiffCalcTangentModule* module = nullptr;
  IADiffCalcGraphModule* graph = nullptr;
};

TEST_F(DiffCalcTangentGraph, TheSecantIsDrawnThroughDistinctPointsOnlyAndFollowsAStep) {
  Open("1", "1");
  EXPECT_TRUE(!graph->Tool()->HasGraph(1) || graph->Tool()->GraphHidden(1));
  EXPECT_EQ(Panel()->BoxText(kBoxSlope), "");
  EXPECT_EQ(graph->StateCode(), 5);
  // A right step moves E (active) one trace step: the secant appears and
  // the page shows the new E.
  EXPECT_TRUE(StepActivePoint(graph, 609));
  run->Flush();
  EXPECT_EQ(E(), "1.1E+0");
  ASSERT_TRUE(graph->Tool()->HasGraph(1));
  EXPECT_FALSE(graph->Tool()->GraphHidden(1));
  EXPECT_EQ(Panel()->BoxText(kBoxEx), "1.1");
  EXPECT_EQ(Panel()->BoxText(kBoxSlope), "2.1");
  EXPECT_EQ(T(graph->tangent.pointE[1]), "1.21E+0");
}

TEST_F(DiffCalcTangentGraph, FixPointEFromTheMenuFixesTheFieldAndLeavesOnlyDMovable) {
  Open("1", "2");
  ASSERT_EQ(graph->tangent.activePoint, 1);
  // The Options menu's item reaches the module through the frame.
  module->HandleMessage(PegMessage(PegSignalType(kFixPointE, 11), frame, nullptr));
  run->Flush();
  EXPECT_EQ(module->Controller()->GetPointMode(), 1);
  EXPECT_TRUE(Panel()->Box(kBoxEx)->GetField()->IsReadOnly());
  EXPECT_EQ(graph->tangentToolbar->GetPointMode(), 1);
  EXPECT_EQ(graph->tangent.activePoint, 0);
  // Neither the selector nor the up key reaches E; left moves D only.
  FromPage(3306, 1);
  EXPECT_EQ(graph->tangent.activePoint, 0);
  graph->HandleMessage(Key(606));
  EXPECT_EQ(graph->tangent.activePoint, 0);
  graph->HandleMessage(Key(608));
  run->Flush();
  EXPECT_EQ(D(), "9E-1");
  EXPECT_EQ(E(), "2E+0");
  // E fixed and active (as a failed selection leaves it) does not move.
  graph->tangent.activePoint = 1;
  EXPECT_FALSE(StepActivePoint(graph, 609));
  EXPECT_EQ(E(), "2E+0");
}

TEST_F(DiffCalcTangentGraph, TheTwoStateButtonsChangeNothingOutsideTrace) {
  Open("1", "2");
  graph->SetStateCode(1);
  FromPage(3308, 1);
  FromPage(kFixPointE, 1);
  FromPage(3305, 0);
  EXPECT_EQ(graph->tangentToolbar->GetTangentVisibility(), 0);
  EXPECT_EQ(graph->tangent.tangentShown, 1);
  EXPECT_EQ(graph->tangentToolbar->GetPointMode(), 0);
  EXPECT_EQ(graph->tangent.activePoint, 1);
  // The page's buttons were put back too.
  EXPECT_EQ(module->Controller()->GetTangentVisibility(), 0);
  EXPECT_EQ(module->Controller()->GetPointMode(), 0);
  EXPECT_FALSE(Panel()->Box(kBoxEx)->GetField()->IsReadOnly());
  // In Trace the same commands hold.
  graph->SetStateCode(5);
  FromPage(3308, 1);
  EXPECT_EQ(graph->tangent.tangentShown, 0);
}

// Options ▸ Hide Tangent and Show Tangent, as the menu's radio items send
// them (signal 11 through the frame): the tangent goes and comes back; the
// marks of D and E and the rise/run guides stay.
TEST_F(DiffCalcTangentGraph, TheOptionsMenuHidesAndShowsTheTangentOnly) {
  Open("1", "2");
  const auto marks = [&] {
    const uint8_t* layer = graph->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer6);
    int32_t count = 0;
    for (int32_t row = 0; layer != nullptr && row < GraphLayerHeight(); ++row)
      for (int32_t column = 0; column < GraphLayerWidth(); ++column)
        count += ReadLayerPixel(column, row, layer) == 0xF99B ? 1 : 0;
    return count;
  };
  const int32_t guides = marks();
  ASSERT_GT(guides, 0);
  const struct {
    uint16_t command;
    uint8_t shown;
  } steps[] = {{3308, 0}, {3307, 1}, {3308, 0}, {3307, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    module->HandleMessage(PegMessage(PegSignalType(step.command, 11), frame, nullptr));
    run->Flush();
    EXPECT_EQ(graph->tangent.tangentShown, step.shown);
    EXPECT_EQ(graph->tangentToolbar->GetTangentVisibility(), 1 - step.shown);
    EXPECT_EQ(module->Controller()->GetTangentVisibility(), 1 - step.shown);
    EXPECT_EQ(marks(), guides);
  }
}

TEST_F(DiffCalcTangentGraph, APenDownNearBothPointsSwitchesTheActivePoint) {
  Open("1", "1.05");
  int32_t x = 0, y = 0;
  PointOnScreen(graph, 1, &x, &y);
  ASSERT_EQ(PointsUnderPen(graph, x, y), 3u);
  graph->HandleMessage(qvtest::Pointer(kMsgPointerDown, x, y, graph));
  graph->HandleMessage(qvtest::Pointer(kMsgPointerUp, x, y, graph));
  EXPECT_EQ(graph->tangent.activePoint, 0);
  graph->HandleMessage(qvtest::Pointer(kMsgPointerDown, x, y, graph));
  graph->HandleMessage(qvtest::Pointer(kMsgPointerUp, x, y, graph));
  EXPECT_EQ(graph->tangent.activePoint, 1);
  // 11 rows away neither is under the pen.
  EXPECT_EQ(PointsUnderPen(graph, x, y + 14), 0u);
}

TEST_F(DiffCalcTangentGraph, ZoomInKeepsTheTraceAndBringsAPointLeftOutsideBackIntoView) {
  Open("-7", "1");
  FromPage(3037, 2);
  EXPECT_EQ(graph->StateCode(), 5);
  EXPECT_TRUE(IsXInViewWindow(graph->tangent.pointD[0])) << D();
  EXPECT_NE(D(), "-7E+0");
  OBCD stored{};
  ASSERT_EQ(ReadNumberVariable(kSystemFolder, kPointDxVariable, stored), 0);
  EXPECT_EQ(T(stored), D());
  // The page shows the moved D.
  EXPECT_EQ(Panel()->ValueD().b[0], graph->tangent.pointD[0].b[0]);
}

TEST_F(DiffCalcTangentGraph, AResizeInTheFixedFaceDrawsThePointsAgain) {
  Open("1", "2");
  platform::SetWindowMode(platform::kWindowModeSkinned);
  // With the overlay emptied, as new layers are, the resize draws D's marker
  // on it again.
  graph->BitmapWindow()->ClearLayer(GraphBitmapWindow::kLayer6);
  graph->HandleMessage(PegMessage(kMsgResize, graph));
  const uint8_t* layer = graph->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayer6);
  ASSERT_NE(layer, nullptr);
  const int32_t row = graph->tangent.pixelD[1] + (graph->IsFullHeight() ? 0 : GraphLayerRowOffset());
  EXPECT_EQ(ReadLayerPixel(graph->tangent.pixelD[0], row, layer), 0x0000);
  platform::SetWindowMode(platform::kWindowModeLcd);
}

TEST_F(DiffCalcTangentGraph, TheEndOfThePageSetsPageZeroAndNoCommitFollows) {
  Open("1", "2");
  module->HandleMessage(PegMessage(kEndPageMessage, module));
  EXPECT_EQ(document->GetPage(), kFunctionPage);
  EXPECT_EQ(Panel()->LeaveState(), kLeaveClosing);
  EXPECT_EQ(frame->FindWindowByKind(kGraphModuleKind), nullptr);
  // An empty D would be refused with an error box on a commit.
  Panel()->Box(kBoxDx)->SetRawText("");
  PegMessage leave(kMsgMayLoseFocus, Panel());
  EXPECT_EQ(Panel()->HandleMessage(leave), 0);
  EXPECT_TRUE(Boxes().empty());
  Panel()->SetLeaveState(kLeavePassed);
  EXPECT_EQ(Panel()->HandleMessage(leave), 1);
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
}  // namespace diffcalc
