// The graph window's later commands: the picture commands run here; the
// draws that other applications supply go to RunPendingGraphDraw.
#include "plot/graphwindow/graph_later_commands.h"

#include "framework/dialogs/files_screen.h"
#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kCmdSavePicture = 3087, kCmdOpenPicture = 3088, kCmdClearPicture = 3219, kCmdFade = 3222;
constexpr int32_t kOpenPictureKind = 13, kSavePictureKind = 14, kPictureRoot = 9;
constexpr uint16_t kPictureTitle = 1523, kClearPictureText = 2587;
constexpr uint16_t kCmdSequenceWeb = 3189;
constexpr uint16_t kCmdDrawShade = 3197;
constexpr int32_t kSaveCancelled = 134;

// Answers 0 on every path, a cancelled screen or a failed load included, so the caller can't tell
// from the result whether a picture was loaded.
uint32_t OpenPicture(GraphWindow& window) {
  QVString item(""), folder("");
  if (RunFlashFilesScreen(item, folder, kOpenPictureKind, kPictureRoot, kPictureTitle) != kButtonOk) return 0;
  window.CloseFadeSlider();
  bool report = false;
  // False only in a draw-only view whose last draw command is not 3189; in any other view it is
  // true whatever was drawn last.
  const bool take = !window.IsDrawOnlyView() || window.LastDrawCommand() == kCmdSequenceWeb;
  const uint32_t code = LoadGraphPicture(window, item.Text(), folder.Text(), 0, take, &report, false);
  // The window is marked as holding a picture only after a load with code 0. A failing code gets
  // an error box only if the loader set report.
  if (code == 0) window.SetPictureLoaded(true);
  else if (report) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return 0;
}

uint32_t SavePicture(GraphWindow& window) {
  QVString item(""), folder("");
  if (RunFlashFilesScreen(item, folder, kSavePictureKind, kPictureRoot, kPictureTitle) != 1006) return 0;
  if (GraphPlotEngine* engine = window.Engine()) {
    // The record starts zeroed and a failed load leaves it so; storing only after code 0 keeps
    // those zeros out of the stored View Window.
    ViewWindowRecord record{};
    if (engine->LoadViewWindow(record, false) == 0) engine->StoreViewWindow(record);
  }
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  if (bitmap == nullptr) return 0;
  const int32_t code =
      SaveScreenPicture(item.Text(), folder.Text(), window.IsFullHeight(), bitmap->client.top, bitmap->client.bottom,
                        true);
  // Code 134 is a cancelled save, so it ends without an error box, as success does.
  if (code != 0 && code != kSaveCancelled) shell::ShowErrorBox(code, 0);
  return 0;
}

uint32_t ClearPicture(GraphWindow& window) {
  // With no picture there is nothing to confirm, so the message box is skipped.
  if (!window.HasPicture()) return 0;
  const char* text = shell::MessageTextOr(kClearPictureText);
  if (RunMessageBoxButtons(text, text, 0x424) != kButtonOk) return 0;
  window.CloseFadeSlider();
  window.ClearGraphPicture();
  window.Invalidate();
  window.Draw();
  return 0;
}

}  // namespace

// Each command with its own case in RunLaterGraphCommand must also pass here. The ranges include
// both ends: 3096 and 3098 pass, 3097 does not.
bool IsLaterGraphCommand(uint16_t command) {
  return (command >= 3091 && command <= 3096) || command == 3098 || command == 3225 || command == 3109 ||
         command == 3110 || command == 3111 || command == 3112 || command == 3135 ||
         (command >= 3183 && command <= 3185) || command == 3189 || (command >= 3143 && command <= 3153) ||
         command == 3207 || command == 3209 || command == kCmdDrawShade || command == kCmdSavePicture ||
         command == kCmdOpenPicture || command == kCmdClearPicture || command == kCmdFade;
}

uint32_t RunLaterGraphCommand(GraphWindow& window, uint16_t command) {
  switch (command) {
    case kCmdOpenPicture: return OpenPicture(window);
    case kCmdSavePicture: return SavePicture(window);
    case kCmdClearPicture: return ClearPicture(window);
    case kCmdFade:
      window.OpenFadeSlider();
      return 0;
    case kCmdDrawShade: return RunDrawShadeCommand(window);
    // The result is handed back unchanged, so unlike the picture commands these can answer
    // non-zero: 3091 matches no branch there and gives 1.
    default: return RunPendingGraphDraw(window, command);
  }
}
