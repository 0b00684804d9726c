// The Conics application's draw and ReDraw (3098, 3225): "ConicsEq" drawn
// in place of the window's graphs.
#include <cstring>

#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/memory/main_memory.h"

namespace {

using namespace graphtest;

using GraphStoredConicTest = GraphRedrawTest;

// Replaces the stored equation. The size counts the closing NULs: "x^2+y^2=4" has 9 characters,
// and two written NULs plus the literal's own make 12.
void StoreEquation(const char* bytes, uint32_t size) {
  McsDeleteItem("system", kConicsEquationItem);
  ASSERT_EQ(McsStoreItem("system", kConicsEquationItem, 5, size, bytes), 0);
}

TEST_F(GraphStoredConicTest, DrawAndRedrawReplaceTheGraphs) {
  StoreEquation("x^2+y^2=4\0\0", 12);
  GraphPlotEngine* engine = window->Engine();
  // One draw and two redraws in a row: a count that stays at 1 shows that each run replaces the
  // graph and does not add another.
  for (uint16_t command : {3098, 3225, 3225}) {
    ASSERT_EQ(RunPendingGraphDraw(*window, command), 0u) << command;
    ASSERT_EQ(engine->GraphCount(), 1) << command;
    EXPECT_EQ(engine->Graph(0)->typeFlags & 0xFFFF, 0x1409u);
    EXPECT_EQ(engine->Graph(0)->number, 7);
  }
  // This factors into y=x and y=-x, so one equation gives two graphs.
  StoreEquation("x^2-y^2=0\0\0", 12);
  ASSERT_EQ(RunPendingGraphDraw(*window, 3225), 0u);
  EXPECT_EQ(engine->GraphCount(), 2);  // two branches, two records
}

TEST_F(GraphStoredConicTest, MissingDamagedOrNoConicDrawsNothing) {
  GraphPlotEngine* engine = window->Engine();
  McsDeleteItem("system", kConicsEquationItem);
  EXPECT_EQ(RunPendingGraphDraw(*window, 3098), 1u);
  EXPECT_EQ(engine->GraphCount(), 0);
  StoreEquation("x^2+y^2=4444", 12);  // no NUL within the item: absent
  EXPECT_EQ(RunPendingGraphDraw(*window, 3098), 1u);
  EXPECT_EQ(engine->GraphCount(), 0);
  // Properly ended within its 12 bytes, so it is refused for not being a conic, with the same
  // answer 1 as a missing item.
  StoreEquation("y=sin(x)\0\0\0", 12);
  EXPECT_EQ(RunPendingGraphDraw(*window, 3098), 1u);
  EXPECT_EQ(engine->GraphCount(), 0);
}

}  // namespace
