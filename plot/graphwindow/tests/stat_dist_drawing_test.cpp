// The statistics wizard's distribution drawings in the graph window: the
// density drawn as the window's graph, a shaded region as a Draw Shade
// graph, the labelled values in the value fields (two below, the next two
// raised), the lists drawn as points and the redraw message clearing the
// window.
#include <string>
#include <vector>

#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "storage/memory/element_variables.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {

using namespace graphtest;
using qvtest::Num;

class StatDistDrawingTest : public GraphRedrawTest {
 protected:
  void SetUp() override {
    GraphRedrawTest::SetUp();
    InstallGraphWindowServices();
    shell::SetSetupFlag(14, 1);
    RedrawIfSettingsChanged(*window);
  }
  void TearDown() override {
    SetStatDistServices(nullptr);
    shell::SetSetupFlag(14, 0);
    GraphRedrawTest::TearDown();
  }
  static void WriteSystemList(const char* name, const std::vector<const char*>& values) {
    ASSERT_EQ(McsCreateList("system", name, sizeof(OBCD), static_cast<uint32_t>(values.size()), kElementReal), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      const OBCD v = Num(values[i]);
      ASSERT_EQ(McsWriteListElement("system", name, sizeof(OBCD), static_cast<uint32_t>(i), kElementReal, v.b), 0);
    }
  }
  std::string Field(int slot) const {
    const auto* field = window->ValueField(slot);
    return field != nullptr ? field->DataGet() : "(none)";
  }
};

TEST_F(StatDistDrawingTest, DensityShadeAndLabelsAreDrawnInTheGraphWindow) {
  const StatGraphServices& s = StatServices();
  s.setDistGraphFunction("1/(1+x^2)", 0x633F);
  ASSERT_EQ(window->Engine()->GraphCount(), 1);
  EXPECT_EQ(window->Engine()->Graph(0)->typeFlags & 0x108, 0x108u);
  const int32_t curve = Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0);
  EXPECT_GT(curve, 0);
  s.addDistShadedRegion("{0,1/(1+x^2)}", Num("1"), Num("4"), 0x633F);
  ASSERT_EQ(window->Engine()->GraphCount(), 2);
  EXPECT_EQ(window->Engine()->Graph(1)->typeFlags & 0xA008, 0xA008u);
  EXPECT_GT(Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0), curve);
  // Lower=, Upper= below the graph, p= raised above them; a fifth is dropped.
  s.writeDistLabel("Lower=", "1");
  s.writeDistLabel("Upper=", "4");
  s.writeDistLabel("p=", "0.1586");
  s.writeDistLabel("q=", "1");
  s.writeDistLabel("r=", "1");
  EXPECT_EQ(Field(0), "Lower=1");
  EXPECT_EQ(Field(1), "Upper=4");
  EXPECT_EQ(Field(2), "p=0.1586");
  EXPECT_EQ(Field(3), "q=1");
  // A new graph function clears the window (the earlier graphs go) and
  // starts the labels again.
  s.setDistGraphFunction("x", 0x633F);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
  s.writeDistLabel("z=", "-1.5");
  EXPECT_EQ(Field(0), "z=-1.5");
  // The calculator's exponent mark is read; a text that is no number shows
  // as Undefined.
  s.writeDistLabel("p=", "5.507\xee\x03\xec\xeb" "89");
  EXPECT_EQ(Field(1), "p=5.507\xee\x03\xec\xeb" "89");
  s.writeDistLabel("q=", "Error");
  EXPECT_EQ(Field(2), "q=Undefined");
}

TEST_F(StatDistDrawingTest, ListsAreDrawnAsPointsAndTheRedrawMessageClears) {
  const StatGraphServices& s = StatServices();
  const int32_t before = Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0);
  WriteSystemList("DistX", {"-2", "0", "2"});
  WriteSystemList("DistY", {"0.1", "0.2", "0.3"});
  s.drawDistPointGraph("DistX", "DistY");
  const int32_t points = Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0);
  EXPECT_GT(points, before);
  // Lists that are not there draw nothing.
  s.drawDistPointGraph("NoList", "DistY");
  EXPECT_EQ(Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0), points);
  s.sendDistWindowMessage(48344);
  EXPECT_LT(Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0), points);
}

}  // namespace
