// The 3D View Window: its defaults by angle unit, the store and load of the
// 14 variables, and the checks a record passes before surfaces are drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd.h"
#include "system/setup_flags.h"

namespace {

using graphtest::GraphTableTest;
using namespace graphtable;

// Gives the number in scientific form, so 25 reads "2.5E+1" and the checks compare exact digits.
std::string ViewText3d(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

TEST_F(GraphTableTest, DefaultsFollowTheAngleUnitAndRoundTrip) {
  ViewWindow3DValues v{};
  // The s and t limits span half a turn either way in the given unit: 180 for 0, π for 1, 200 for
  // 2.
  Default3DViewWindow(v, 0);
  EXPECT_EQ(ViewText3d(v.xgrid3D), "2.5E+1");
  EXPECT_EQ(ViewText3d(v.anglePhi), "7E+1");
  EXPECT_EQ(ViewText3d(v.smin3D), "-1.8E+2");
  EXPECT_EQ(ViewText3d(v.tmax3D), "1.8E+2");
  Default3DViewWindow(v, 1);
  EXPECT_EQ(ViewText3d(v.smax3D), "3.14159265358979E+0");
  Default3DViewWindow(v, 2);
  EXPECT_EQ(ViewText3d(v.tmin3D), "-2E+2");
  // Setup flag 2 holds the angle unit; it is set to match the unit v was last filled for.
  shell::SetSetupFlag(2, 2);
  Store3DViewWindow(v);
  ViewWindow3DValues back{};
  Load3DViewWindow(back);
  EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
}

TEST_F(GraphTableTest, ThreeDimensionalChecksRefuseWhatCannotBeDrawn) {
  struct Case {
    int row;
    const char* text;
    bool parametric;
    uint32_t code;
    // Expected only when code is 0. The grid is rounded before its range check: 1.6 gives 2, 1.4
    // is refused. Parametric adds one, so 100 gives 101.
    int32_t xgrid;
  } cases[] = {
      {2, "100", true, 0, 101},  {2, "101", false, 84, 0}, {2, "1.6", false, 0, 2},  {2, "1.4", false, 84, 0},
      {8, "-180", false, 48, 25}, {8, "360", false, 0, 25}, {9, "360", false, 0, 25}, {9, "-1", false, 48, 0},
      {1, "-3", false, 81, 0},    {0, "1\xe4\x04" "998", false, 84, 0},
  };
  for (const Case& c : cases) {
    ViewWindow3DValues v{};
    // Fresh defaults each time, so the code comes from the one changed row: xmax -3 meets the
    // default xmin -3 and gives 81.
    Default3DViewWindow(v, 0);
    TextToObcd(c.text, View3DValue(v, c.row));
    ViewWindow3DGrid grid;
    EXPECT_EQ(Check3DViewWindow(v, c.parametric, grid), c.code) << c.row << " " << c.text;
    if (c.code == 0) {
      EXPECT_EQ(grid.xgrid, c.xgrid) << c.text;
    }
  }
}

}  // namespace
