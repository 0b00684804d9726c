// The default buttons' press in the calculator window on a real display
// server: Enter on a box presses its OK for 100 ms, and the window shows
// the button held down meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/main/main_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

uint16_t Rgb565(uint32_t p) {
  return static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
}

// Main started by a tap on its icon, "1/" entered: the Invalid Syntax box.
// Enter presses its OK button (a pen press at its centre, 100 ms, a
// release): a frame the window shows during the press has the button's face
// blue, and the box is gone after it. (The window showed no frame during
// the press's wait, so the pressed button was never seen.)
TEST(DesktopWindow, EnterOnABoxShowsItsOkButtonPressedDuringThePress) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  const int main = kMainApplicationIndex;
  const PegPoint icon = IconPoint(main);
  ASSERT_GE(icon.x, 0);
  using platform::HostKey;
  DesktopOptions options = WindowRunOptions();
  options.inputs = {TapInput(icon), {HostKey::kNone, "1/", main}, {HostKey::kEnter, "", main},
                    {HostKey::kEnter, "", main}};
  // A point of the OK button's face, left of its caption.
  options.sample_x = 125;
  options.sample_y = 250;
  options.sample_each_frame = true;
  const DesktopResult result = RunInWindow(options);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(options.inputs.size())));
  constexpr uint16_t kPressedFace = 0x5EDF;  // (90, 219, 255)
  constexpr uint16_t kWhite = 0xFFFF;
  int pressed = 0;
  for (uint32_t p : result.sampled_frames) pressed += Rgb565(p) == kPressedFace ? 1 : 0;
  EXPECT_GE(pressed, 1) << result.sampled_frames.size() << " frames";
  EXPECT_EQ(Rgb565(result.sample_pixel), kWhite);
}

}  // namespace
