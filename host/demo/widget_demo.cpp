#include "host/demo/widget_demo.h"

#include <cstdio>

#include "framework/controls/qv_drop_down_button.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/status_bar.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/host_display.h"
#include "storage/objects/calc_chars.h"

namespace {

// A framed window filled with one colour.
PegWindow* Framed(int l, int t, int r, int b, uint16_t style, uint16_t colour, uint16_t id) {
  PegWindow* w = new PegWindow(PegRect::Make(l, t, r, b), style);
  w->colors[0] = colour;
  w->id = id;
  return w;
}

// The demo's pull-down and its bar: "File" opens the pull-down, "About" is a
// plain command.
const PegMenuDescription kDemoFileMenu[] = {
    {"New", -1, 102, kMenuEnabled, nullptr},
    {"Open", -1, 103, kMenuEnabled, nullptr},
    {nullptr, -1, 0, kMenuSeparator, nullptr},
    {"Check", -1, 104, kMenuEnabled | kMenuCheckItem, nullptr},
    {"Quit", -1, 105, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

const PegMenuDescription kDemoMenuBar[] = {
    {"File", -1, 101, kMenuEnabled, kDemoFileMenu},
    {"About", -1, 106, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

// Seven 16 x 12 one-bit pictures for the demo's drop-down button: picture k
// shows k + 1 vertical bars (columns 0, 2, 4, ...).
struct DemoIcons {
  uint8_t bytes[7][2 * 12] = {};
  PegBitmap bitmaps[7];
  QVDropDownItem items[8];
  DemoIcons() {
    for (int k = 0; k < 7; ++k) {
      for (int y = 0; y < 12; ++y) {
        for (int j = 0; j <= k; ++j) bytes[k][y * 2 + (2 * j) / 8] |= static_cast<uint8_t>(0x80 >> ((2 * j) % 8));
      }
      bitmaps[k].bits_per_pixel = 1;
      bitmaps[k].width = 16;
      bitmaps[k].height = 12;
      bitmaps[k].transparent = 0x0000;
      bitmaps[k].data = bytes[k];
      items[k] = QVDropDownItem{&bitmaps[k], static_cast<uint16_t>(401 + k)};
    }
    items[7] = QVDropDownItem{nullptr, 0};
  }
};

const QVDropDownItem* DemoDropDownItems() {
  static DemoIcons icons;
  return icons.items;
}

// Ids of the demo's status-bar fields.
constexpr uint16_t kDemoFieldName = 301;
constexpr uint16_t kDemoFieldEvent = 302;

// The demo's frame: the signals of its menu, buttons and text line are shown
// in the status bar's second field.
class DemoFrame : public PegWindow {
 public:
  DemoFrame(int w, int h) : PegWindow(PegRect::Make(0, 0, w - 1, h - 1), kFramePlain) {
    colors[0] = 0xFFFF;
    id = 1;
  }
  int32_t HandleMessage(const PegMessage& message) override {
    uint16_t from = 0;
    uint8_t signal = 0;
    if (status_bar != nullptr && message.type < kMsgFirstCommand &&
        PegSignalSplit(static_cast<int16_t>(message.type), from, signal) != 0) {
      if (from == 105 && signal == kSignalClicked) {
        Destroy(this);
        return kButtonClosed;
      }
      char text[32];
      std::snprintf(text, sizeof text, "id %u signal %u", static_cast<unsigned>(from), static_cast<unsigned>(signal));
      status_bar->SetFieldText(kDemoFieldEvent, text);
      return 0;
    }
    return PegWindow::HandleMessage(message);
  }
  PegStatusBar* status_bar = nullptr;
};

}  // namespace

void LaunchWidgetDemo(PegPresentationManager* manager) {
  PegSetRestartCallback(LaunchWidgetDemo);
  const int w = platform::LcdWidth();
  const int h = platform::LcdHeight();
  DemoFrame* frame = new DemoFrame(w, h);
  // A title bar with a close button, and a menu bar below it. The bar goes
  // to the end of the child list so that the title is shown (and takes its
  // height) before the bar places itself under it.
  frame->AddChild(new PegTitle("Veltrane demo", kTitleCloseButton), false);
  frame->AddChildToEnd(new PegMenuBar(kDemoMenuBar, kTypeMenuBar), false);
  frame->AddChild(Framed(10, 66, 150, 150, kFrameThin, 0xFFE0, 11), false);     // yellow, thin outline
  frame->AddChild(Framed(170, 66, 309, 150, kFrameRaised, 0xC618, 12), false);  // grey, raised
  frame->AddChild(Framed(10, 160, 150, 244, kFrameRecessed, 0x07FF, 13), false);  // cyan, recessed
  frame->AddChild(Framed(170, 160, 309, 244, kFrameThick, 0xF81F, 14), false);   // magenta, thick
  // Two overlapping windows: a press on the back one brings it to the front.
  frame->AddChild(Framed(40, 254, 200, 354, kFrameThin, 0x001F, 15), false);  // blue, behind
  frame->AddChild(Framed(120, 300, 280, 400, kFrameThin, 0xF800, 16), false);  // red, in front
  // A drop-down button of seven pictures in three columns.
  PegRect drop = PegRect::Make(240, 256, 240, 256);
  frame->AddChild(new QVDropDownButton(drop, DemoDropDownItems(), 3, 0, kDropDownColumns, kButtonEnabled), false);
  // A row of buttons.
  const int16_t row = static_cast<int16_t>(h - 120);
  frame->AddChild(new PegTextButton(6, row, "Apply", 201, kButtonEnabled, 0x633F), false);
  frame->AddChild(new PegTextButton(90, row, "Reset", 202, kButtonEnabled, 0xF986), false);
  frame->AddChild(new PegCheckBox(180, static_cast<int16_t>(row + 2), "Check", 203, kButtonEnabled), false);
  // A one-line text field: a tap gives it the focus, then keys edit it.
  frame->AddChild(new PegString(4, static_cast<int16_t>(h - 80), static_cast<int16_t>(w - 64), nullptr, 17,
                                static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed})),
                  false);
  // A status bar with two fields along the bottom.
  frame->status_bar = new PegStatusBar;
  frame->AddChild(frame->status_bar, false);
  frame->status_bar->AddTextField(100, kDemoFieldName, "Demo");
  frame->status_bar->AddTextField(120, kDemoFieldEvent, "Ready");
  manager->AddChild(frame, false);
}
