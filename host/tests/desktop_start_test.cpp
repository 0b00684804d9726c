// The calculator program started where no display server can be reached: it
// must say that it cannot open its window and end with a failure status, not
// run on with no window (SDL would otherwise fall back to drawing into memory).
#include <gtest/gtest.h>

#include <string>

#include "testing/probe_run.h"
#include "testing/temp_folder.h"

namespace {

TEST(DesktopStart, WithoutADisplayServerSaysSoAndFails) {
  qvtesting::TempFolder home;
  const std::string program = std::string(QV_BINARY_DIR) + "/host/veltrane";
  // timeout ends a program that runs on regardless (status 124).
  const qvtesting::ProbeResult result = qvtesting::RunCommand(
      "env -u SDL_VIDEODRIVER DISPLAY= WAYLAND_DISPLAY= XDG_CONFIG_HOME='" + home.Path("") + "' timeout 60 " + program);
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("veltrane: cannot open the calculator window"), std::string::npos) << result.output;
}

}  // namespace
