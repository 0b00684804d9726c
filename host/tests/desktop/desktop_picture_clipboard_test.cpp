// Pictures between the calculator's bitmap editor and another program of
// the desktop (xclip), through the desktop clipboard in the calculator
// window: the editor's copy is a PNG for the other program, and the other
// program's PNG pastes into the editor. Run by scripts/run_with_xvfb.sh;
// without a display the tests are skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/runcas_module_window.h"
#include "apps/more/bitmapeditor/bitmap_editor_application.h"
#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "platform/desktop/host_clipboard.h"
#include "platform/desktop/picture_png.h"
#include "testing/xclip.h"

namespace {

using namespace desktoptest;
using platform::HostKey;
using platform::HostPicture;

// Main with the bitmap editor opened from its window drop-down.
void LaunchBitmapEditor(PegPresentationManager* manager) {
  LaunchMainApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  if (auto* main = frame != nullptr ? dynamic_cast<RUNCASModuleWindow*>(frame->ActiveWindow()) : nullptr)
    main->OpenWindowFromMenu(kBitmapEditorKind);
}

// The top-left corner of the editor's client area, picture point (0, 0).
PegPoint EditorCorner() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (editor == nullptr || editor->type_code != kBitmapEditorKind) return PegPoint{-1, -1};
  return PegPoint{editor->client.left, editor->client.top};
}

DesktopInput EditorKey(HostKey key) { return {key, "", -1}; }

bool BlackAt(const HostPicture& p, uint32_t x, uint32_t y) {
  return x < p.width && y < p.height && (p.rows[y * ((p.width + 7) / 8) + x / 8] & (0x80u >> (x % 8))) != 0;
}

int BlackCount(const HostPicture& p) {
  int n = 0;
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x) n += BlackAt(p, x, y) ? 1 : 0;
  return n;
}

class DesktopPictureClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) return;
    ASSERT_TRUE(qvtest::XclipInstalled()) << "xclip is missing (scripts/install-deps.sh)";
    shell::ResetApplications();
    RegisterMainApplication();
    RegisterBitmapEditor();
    corner_ = FindInHeadlessRun(LaunchBitmapEditor, EditorCorner);
    ASSERT_GE(corner_.x, 0);
  }
  void TearDown() override { shell::ResetApplications(); }

  // The picture another program of the desktop pastes (false: none).
  static bool PastedElsewhere(HostPicture* out) {
    return platform::DecodePngAsPicture(qvtest::XclipOutput("-t image/png"), out);
  }

  PegPoint corner_{-1, -1};
};

// Two dots drawn with the mouse and Ctrl+C (the whole picture, as nothing
// is selected): another program pastes a PNG of the picture's size with the
// two dots where they were drawn.
TEST_F(DesktopPictureClipboard, TheEditorsCopyIsAPngForAnotherProgram) {
  SKIP_WITHOUT_DISPLAY();
  const PegPoint dots[2] = {{static_cast<int16_t>(corner_.x + 20), static_cast<int16_t>(corner_.y + 10)},
                            {static_cast<int16_t>(corner_.x + 101), static_cast<int16_t>(corner_.y + 57)}};
  const std::vector<DesktopInput> inputs = {TapInput(dots[0]),
                                            TapInput(dots[1]), EditorKey(HostKey::kCopy)};
  const DesktopResult result = RunInWindow(inputs, LaunchBitmapEditor);
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  EXPECT_NE(qvtest::XclipOutput("-t TARGETS").find("image/png\n"), std::string::npos);
  HostPicture pasted;
  ASSERT_TRUE(PastedElsewhere(&pasted));
  EXPECT_EQ(pasted.width, 312u);
  EXPECT_EQ(pasted.height, 209u);
  EXPECT_EQ(BlackCount(pasted), 2);
  EXPECT_TRUE(BlackAt(pasted, 20, 10));
  EXPECT_TRUE(BlackAt(pasted, 101, 57));
}

// Another program's picture, pasted with Ctrl+V, floats in the editor's top
// left corner, drawn there on the screen; copied again it reaches the other
// program unchanged.
TEST_F(DesktopPictureClipboard, AnotherProgramsPicturePastesIntoTheEditor) {
  SKIP_WITHOUT_DISPLAY();
  HostPicture offered;
  offered.width = 45;
  offered.height = 21;
  const uint32_t stride = (offered.width + 7) / 8;
  offered.rows.assign(size_t{stride} * offered.height, 0);
  // A black bar with a white hole, away from the edges a floating
  // selection's frame is drawn on.
  for (uint32_t y = 4; y < 17; ++y)
    for (uint32_t x = 5; x < 40; ++x)
      if (x < 18 || x > 25) offered.rows[y * stride + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
  std::string png;
  ASSERT_TRUE(platform::EncodePictureAsPng(offered, &png));
  ASSERT_TRUE(qvtest::XclipOffer("image/png", png));

  const std::vector<DesktopInput> inputs = {EditorKey(HostKey::kPaste), EditorKey(HostKey::kCopy)};
  const DesktopResult result = RunInWindow(inputs, LaunchBitmapEditor);
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  int wrong = 0;
  for (uint32_t y = 2; y + 2 < offered.height; ++y) {
    for (uint32_t x = 2; x + 2 < offered.width; ++x) {
      const uint32_t p = result.lcd[static_cast<size_t>(corner_.y + y) * result.lcd_width + corner_.x + x];
      wrong += ((p & 0xFFFFFF) == 0) != BlackAt(offered, x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  HostPicture back;
  ASSERT_TRUE(PastedElsewhere(&back));
  EXPECT_EQ(back.width, offered.width);
  EXPECT_EQ(back.height, offered.height);
  EXPECT_EQ(back.rows, offered.rows);
}

}  // namespace
