// Measured angles follow the measurement angle unit of the setup (bits 5
// and 6 of byte 38: 1 radian, 2 degree, 3 grad, 0 the calculator's own).
#include "geometry/math/measure_angle_unit.h"

#include <gtest/gtest.h>

#include "geometry/math/geometry_constants.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

TEST(GeometryMeasureAngleUnit, ConvertsByTheSetupUnit) {
  McsInitArena();
  shell::RecreateSystemDefaults();
  struct Case {
    uint8_t code;
    const char* converted;
  } cases[] = {{1, "3.14159265358979E+0"}, {2, "1.8E+2"}, {3, "2E+2"}};
  for (const Case& c : cases) {
    shell::SetSetupFlag(38, static_cast<uint8_t>(c.code << 5));
    OBCD out{};
    EXPECT_EQ(Text(*RadiansToMeasureAngleUnit(&out, GeometryPi())), c.converted) << int(c.code);
    EXPECT_EQ(Text(*MeasureAngleUnitToRadians(&out, Num(c.converted))), Text(GeometryPi())) << int(c.code);
  }
  shell::SetSetupFlag(38, 0);
}

}  // namespace
