// The GeomWindow's pictures of y = x² over [−10, 10]² in the five axes
// settings (none, axes, and axes with tick labels three times), each a
// full drawing, against golden PNGs (QV_UPDATE_GOLDEN=1 renews them).
#include <gtest/gtest.h>

#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"
#include "testing/golden_png.h"
#include "testing/kit_fixture.h"

namespace {

TEST(GeomWindowGolden, TheFiveAxesSettings) {
  const int32_t savedGrid = shell::GetColorSetting(5);
  shell::SetColorSetting(5, 2);  // no integer grid
  qvtest::KitRun run;
  auto* geom = new GeomWindow(PegRect::Make(0, 0, 200, 200), false, 0);
  geom->client = PegRect::Make(0, 0, 200, 200);
  run.manager().AddChild(geom, false);
  geom->SetGraph(new SimpleGraph(new plottest::DoubleFunction([](double x) { return x * x; })));
  for (uint32_t setting = 0; setting < 5; ++setting) {
    geom->axesSetting = setting;
    geom->ApplyAxesSetting();
    geom->Redraw();
    EXPECT_TRUE(qvtest::MatchesGolden(run, PegRect::Make(0, 0, 200, 200),
                                      "plot/framework/tests/golden/geom_axes_" + std::to_string(setting) + ".png"))
        << setting;
  }
  shell::SetColorSetting(5, savedGrid);
  shell::ResetBusyState();
}

}  // namespace
