#include "host/demo_launcher.h"

#include "guikit/core/destroy_processing.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"

namespace {

// A framed window filled with one colour.
PegWindow* Framed(int l, int t, int r, int b, uint16_t style, uint16_t colour, uint16_t id) {
  PegWindow* w = new PegWindow(PegRect::Make(l, t, r, b), style);
  w->colors[0] = colour;
  w->id = id;
  return w;
}

}  // namespace

void LaunchDemoApplication(PegPresentationManager* manager) {
  PegSetRestartCallback(LaunchDemoApplication);
  const int w = platform::LcdWidth();
  const int h = platform::LcdHeight();
  PegWindow* frame = Framed(0, 0, w - 1, h - 1, kFramePlain, 0xFFFF, 1);
  frame->AddChild(Framed(10, 10, 150, 120, kFrameThin, 0xFFE0, 11), false);     // yellow, thin outline
  frame->AddChild(Framed(170, 10, 309, 120, kFrameRaised, 0xC618, 12), false);  // grey, raised
  frame->AddChild(Framed(10, 140, 150, 250, kFrameRecessed, 0x07FF, 13), false);  // cyan, recessed
  frame->AddChild(Framed(170, 140, 309, 250, kFrameThick, 0xF81F, 14), false);   // magenta, thick
  // Two overlapping windows: a press on the back one brings it to the front.
  frame->AddChild(Framed(40, 280, 200, 420, kFrameThin, 0x001F, 15), false);  // blue, behind
  frame->AddChild(Framed(120, 340, 280, 480, kFrameThin, 0xF800, 16), false);  // red, in front
  manager->AddChild(frame, false);
}
