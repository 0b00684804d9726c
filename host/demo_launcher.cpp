#include "host/demo_launcher.h"

#include <cstring>

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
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

// A line of text under the windows: a sample with two-byte characters, then
// what is typed (Backspace takes the last character back, EXE clears the line).
class DemoTextLine : public PegWindow {
 public:
  DemoTextLine(int l, int t, int r, int b) : PegWindow(PegRect::Make(l, t, r, b), kFrameThin) {
    colors[0] = 0xFFFF;
    id = 17;
  }

  void Draw() override {
    PegScreen* screen = PegGetScreen();
    if (screen == nullptr) return;
    screen->BeginDraw(this);
    PegWindow::Draw();
    // x, the superscript 2, +, pi, the arrow of a store, then the typed text.
    static const char kSample[] = "x\xED\xF2+\xEE\x04\xEE\x0F";
    DrawTextInClient(2, 2, kSample, PegColor{0x0000, 0xFFFF, 0}, PegGetDefaultFont(), -1, 0, 0);
    const int16_t x = static_cast<int16_t>(6 + screen->TextWidth(kSample, PegGetDefaultFont()));
    DrawTextInClient(x, 2, typed_, PegColor{0x001F, 0xFFFF, 0}, PegGetDefaultFont(), -1, 0, 0);
    screen->EndDraw();
  }

  // Takes one calculator key; true when the line changed.
  bool TakeKey(uint16_t code) {
    const size_t n = std::strlen(typed_);
    if (code == kKeyBackspace) {
      if (n == 0) return false;
      const int32_t chars = PegCharCount(typed_);
      typed_[PegBytesOfChars(typed_, chars - 1)] = 0;
    } else if (code == kKeyEnter) {
      typed_[0] = 0;
    } else if (code >= 32 && code <= 126 && n + 1 < sizeof typed_) {
      typed_[n] = static_cast<char>(code);
      typed_[n + 1] = 0;
    } else {
      return false;
    }
    Invalidate();
    Draw();
    return true;
  }

 private:
  char typed_[64] = {};
};

// The demo's frame: keys go to the text line.
class DemoFrame : public PegWindow {
 public:
  DemoFrame(int w, int h) : PegWindow(PegRect::Make(0, 0, w - 1, h - 1), kFramePlain) {
    colors[0] = 0xFFFF;
    id = 1;
  }
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgKey && line != nullptr && line->TakeKey(message.iData)) return 0;
    return PegWindow::HandleMessage(message);
  }
  DemoTextLine* line = nullptr;
};

}  // namespace

void LaunchDemoApplication(PegPresentationManager* manager) {
  PegSetRestartCallback(LaunchDemoApplication);
  const int w = platform::LcdWidth();
  const int h = platform::LcdHeight();
  DemoFrame* frame = new DemoFrame(w, h);
  frame->AddChild(Framed(10, 10, 150, 120, kFrameThin, 0xFFE0, 11), false);     // yellow, thin outline
  frame->AddChild(Framed(170, 10, 309, 120, kFrameRaised, 0xC618, 12), false);  // grey, raised
  frame->AddChild(Framed(10, 140, 150, 250, kFrameRecessed, 0x07FF, 13), false);  // cyan, recessed
  frame->AddChild(Framed(170, 140, 309, 250, kFrameThick, 0xF81F, 14), false);   // magenta, thick
  // Two overlapping windows: a press on the back one brings it to the front.
  frame->AddChild(Framed(40, 280, 200, 420, kFrameThin, 0x001F, 15), false);  // blue, behind
  frame->AddChild(Framed(120, 340, 280, 480, kFrameThin, 0xF800, 16), false);  // red, in front
  frame->line = new DemoTextLine(4, h - 40, w - 60, h - 18);
  frame->AddChild(frame->line, false);
  manager->AddChild(frame, false);
}
