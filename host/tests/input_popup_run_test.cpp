// The shell's one-line input pop-up, run from a window's key handler in a
// headless run: typed keys replace its selected start text, EXE answers 1002 and leaves the
// text in the buffer; Esc answers without touching it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "host/calculator_run.h"
#include "platform/host_display.h"
#include "system/input_popup.h"

namespace {

char g_buffer[9];
uint16_t g_answer = 0;

// Opens the pop-up on the key 'i'.
class Opener : public PegWindow {
 public:
  Opener() : PegWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1), kFramePlain) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgKey && message.iData == 'i') {
      g_answer = shell::RunInputPopup("Create Folder", "Folder:", g_buffer, 8, 0);
      return 0;
    }
    return PegWindow::HandleMessage(message);
  }
};

void LaunchOpener(PegPresentationManager* manager) {
  auto* opener = new Opener;
  manager->AddChild(opener, false);
  manager->SetFocus(opener);
}

TEST(InputPopupRun, ExeKeepsTheTypedTextEscLeavesTheBuffer) {
  std::strcpy(g_buffer, "ab");
  g_answer = 0;
  HeadlessResult result = RunHeadlessScript({"key 105", "key 99", "key 100", "key 13"}, QV_BINARY_DIR,
                                            LaunchOpener, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(g_answer, 1002);
  EXPECT_EQ(std::string(g_buffer), "cd");  // the first key replaces the selected text

  std::strcpy(g_buffer, "xy");
  g_answer = 0;
  result = RunHeadlessScript({"key 105", "key 122", "key 27"}, QV_BINARY_DIR, LaunchOpener, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_NE(g_answer, 1002);
  EXPECT_EQ(std::string(g_buffer), "xy");
}

}  // namespace
