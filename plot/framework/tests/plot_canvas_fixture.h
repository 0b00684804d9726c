// A 200 × 200 canvas on the kit's screen with a world window over [−10, 10]²
// on it, for the plot framework's drawing tests, with the integer grid off
// unless a test asks for it: Draw runs a graph's whole drawing in a draw
// bracket of its own, and Marked lists the pixels of one colour.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace plottest {

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : savedGrid(shell::GetColorSetting(5)) {
    shell::SetColorSetting(5, 2);
    canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
    canvas->client = PegRect::Make(0, 0, 200, 200);
    run.manager().AddChild(canvas, false);
    world = std::make_unique<TZWorldWindow>(
        canvas, OBCDRect(qvtest::Num("-10"), qvtest::Num("-10"), qvtest::Num("10"), qvtest::Num("10")), false);
  }
  ~CanvasTest() override {
    shell::SetColorSetting(5, savedGrid);
    shell::ResetBusyState();
  }
  void Draw(Graph& g) {
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    g.Draw(*world);
    screen->EndDraw();
  }
  std::vector<std::pair<int, int>> Marked(uint16_t colour) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y <= 200; ++y)
      for (int x = 0; x <= 200; ++x)
        if (run.Pixel(x, y) == colour) out.emplace_back(x, y);
    return out;
  }
  int32_t savedGrid;
  qvtest::KitRun run;
  TZWindow* canvas = nullptr;
  std::unique_ptr<TZWorldWindow> world;
};

}  // namespace plottest
