/*
 * Drives a G-Solve session against a fake graph window and checks what the user would see: the
 * status text, message boxes, the cursor's place and the stored cursor values. The fake answers
 * the session's questions about view and curve and keeps what is sent back, while a replaced box
 * runner collects the box texts. A test sets curve and view, runs a command and only then sends
 * keys, because a key acts on the point the last command left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/pictureplot/gsolve/gsolve_session.h"
#include "apps/pictureplot/gsolve/gsolve_window_services.h"
#include "guikit/core/peg_thing.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/system_settings.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace gsolve_session_test {

// The box runner is a free function with no way to reach the fixture, so the texts sit in a
// static; it outlives each test, hence the clear in SetUp.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

uint32_t RecordBox(const char*, const char* text, uint16_t) {
  Boxes().emplace_back(text);
  return 1;
}

// The graph window as G-Solve sees it: a tall plot area over the view, the
// curve's text, the status fields and a geometry window at (0, 40).
class FakeGraphWindow : public PPGSolveWindowServices {
 public:
  GSolveView SolveView() override { return view; }
  // The text is written even when the answer is false, so only the returned flag tells whether
  // there is a curve.
  bool CurveToSolve(std::string* text) override {
    *text = curve;
    return hasCurve;
  }
  void SetStatusField(int32_t field, const QVString& text) override {
    if (field == 1) status = text.Text();
  }
  PegThing* GeometryWindow() override { return geometry; }
  int32_t& AnalysisState() override { return state; }
  void CloseSliderWindow(bool) override { ++sliderCloses; }
  void ResetToSelectMode(bool) override {}
  void Redraw() override {}

  GSolveView view;
  std::string curve, status;
  bool hasCurve = true;
  PegThing* geometry = nullptr;
  int32_t state = 0, sliderCloses = 0;
};

class GSolveSessionTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    McsCreateFolder("system", nullptr);
    run = std::make_unique<qvtest::KitRun>();
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
    geometry = new PegThing(PegRect::Make(0, 40, 319, 480), 0, 0);
    run->manager().AddChild(geometry, false);
    window.geometry = geometry;
    // 308 columns over 4.62 make 0.015 a column and 424 rows over 4.24 make 0.01 a row, so the
    // point (2,0) falls on a whole pixel.
    SetView("-1", "3.62", "-2", "2.24");
  }
  // Order matters: the session goes first, since it may still have a cursor under the geometry
  // window; that window is detached before its delete, and the run, whose manager held it, goes
  // after it.
  void TearDown() override {
    session.reset();
    run->manager().RemoveChild(geometry, false);
    delete geometry;
    shell::SetBoxRunner(nullptr);
    run.reset();
    qvtest::CasEntryTest::TearDown();
  }
  void SetView(const char* xmin, const char* xmax, const char* ymin, const char* ymax) {
    window.view = GSolveViewOver(qvtest::Num(xmin), qvtest::Num(xmax), qvtest::Num(ymin), qvtest::Num(ymax), 424);
  }
  static std::string System(const char* token) {
    OBCD v{};
    EXPECT_EQ(shell::ReadSystemValue(token, v.b), 0u);
    return qvtest::Text(v);
  }

  std::unique_ptr<qvtest::KitRun> run;
  PegThing* geometry = nullptr;
  FakeGraphWindow window;
  // Declared after the window it takes, because members are built in declaration order.
  std::unique_ptr<PPGSolveSession> session = std::make_unique<PPGSolveSession>(window);
};

TEST_F(GSolveSessionTest, RootsThenMaxOfTheFittedParabola) {
  window.curve = "-x^2+2*x";
  session->RunCommand(kGSolveRoot);
  EXPECT_EQ(window.status, "x,y:(0,0)");
  EXPECT_EQ(session->DumpLine(), "gsolve command=3060 x=0 y=0 flags=0x0000");
  EXPECT_EQ(window.state, kGSolveShowing);
  EXPECT_EQ(window.sliderCloses, 1);
  EXPECT_EQ(System(kCursorX), "0E+0");
  session->HandleGSolveKey(kGSolveKeyRight);
  EXPECT_EQ(window.status, "x,y:(2,0)");
  EXPECT_EQ(session->DumpLine(), "gsolve command=3060 x=2 y=0 flags=0x0000");
  EXPECT_EQ(System(kCursorX), "2E+0");
  // The cursor centred on the point's pixel (column 2 + 200, row 424 - 200).
  ASSERT_NE(session->Cursor(), nullptr);
  EXPECT_EQ(session->Cursor()->outer.left, 202 - 9);
  EXPECT_EQ(session->Cursor()->outer.top, 40 + 224 - 8);
  EXPECT_EQ(session->Cursor()->outer.bottom, 40 + 224 + 10);
  EXPECT_EQ(session->Cursor()->Colour(), kGSolveCursorColour);
  // Run with a root still shown: the new command replaces its status and stored coordinates. The
  // curve is x(2-x), so its top lies midway between the roots 0 and 2.
  session->RunCommand(kGSolveMax);
  EXPECT_EQ(window.status, "x,y:(1,1)");
  EXPECT_EQ(System(kCursorX), "1E+0");
  EXPECT_EQ(System(kCursorY), "1E+0");
  EXPECT_TRUE(Boxes().empty());
  session->RemoveCursor();
  EXPECT_EQ(window.state, 0);
  EXPECT_EQ(session->Cursor(), nullptr);
  EXPECT_EQ(session->DumpLine(), "");
}

TEST_F(GSolveSessionTest, FailuresShowTheirBoxOrStatusAndEndTheCommand) {
  window.hasCurve = false;
  session->RunCommand(kGSolveRoot);
  EXPECT_EQ(window.status, "Need series selected");
  // The missing curve ends the command before the slider is closed.
  EXPECT_EQ(window.sliderCloses, 0);
  window.hasCurve = true;
  window.curve = "x^2+1";
  SetView("1", "4", "-5", "5");
  session->RunCommand(kGSolveYIntercept);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Not Found");
  EXPECT_EQ(window.state, 0);
  EXPECT_EQ(session->Cursor(), nullptr);
  // An evaluation error of the curve: the kernel's box, and the command ends.
  window.curve = "q*(x-10)";
  SetView("-4", "4", "-5", "5");
  session->RunCommand(kGSolveRoot);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1], "Undefined Variable");
  EXPECT_EQ(window.state, 0);
  EXPECT_EQ(session->DumpLine(), "");
  // An off-screen point parks the cursor at the corner; after a resize
  // (key 602) it is placed again in the new plot area.
  window.curve = "x^2+100";
  session->RunCommand(kGSolveMin);
  EXPECT_EQ(session->DumpLine(), "gsolve command=3062 x=0 y=100 flags=0x0100");
  ASSERT_NE(session->Cursor(), nullptr);
  EXPECT_EQ(session->Cursor()->outer.left, 0);
  EXPECT_EQ(session->Cursor()->outer.top, 0);
  SetView("-4", "4", "-5", "150");
  // The changed view reaches the session with this key. With ymax at 150 the y of 100 is inside,
  // so the flag 0x0100 clears, and x = 0 lands on column 2 + 308 * 4 / 8 = 156.
  session->HandleGSolveKey(kGSolveKeyRefresh);
  EXPECT_EQ(session->DumpLine(), "gsolve command=3062 x=0 y=100 flags=0x0000");
  EXPECT_EQ(session->Cursor()->outer.left, 156 - 9);
}

}  // namespace gsolve_session_test
