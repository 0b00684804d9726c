// The probe's off-screen view: the GUI kit's screen, message queue and
// presentation manager while it lives, one canvas filling the screen and a
// world window on it (`geom` and `diffeq` draw into it and write its
// pixels as PNG files).
#pragma once

#include <memory>

#include "framework/canvas/tz_window.h"
#include "geometry/math/obcd_rect.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/l16_screen.h"
#include "plot/framework/tz_world_window.h"

// The kit's three globals while the view lives, one canvas filling the
// screen and the world window on it.
struct ProbeView {
  class Screen : public L16Screen {
   public:
    Screen(int w, int h) : L16Screen(PegRect::Make(0, 0, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1))) {}
    void MemoryToScreen() override {}
  };

  ProbeView(int w, int h, const OBCDRect& world) : width(w), height(h), screen(w, h) {
    PegSetScreen(&screen);
    PegSetMessageQueue(&queue);
    const PegRect all = PegRect::Make(0, 0, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1));
    manager = new PegPresentationManager(all);
    PegSetPresentationManager(manager);
    canvas = new TZWindow(all, 0, kTZColourDefault, 0);
    manager->AddChild(canvas, false);
    window = std::make_unique<TZWorldWindow>(canvas, world, false);
  }
  ~ProbeView() {
    window.reset();
    delete manager;
    PegSetPresentationManager(nullptr);
    PegSetMessageQueue(nullptr);
    PegSetScreen(nullptr);
  }
  ProbeView(const ProbeView&) = delete;
  ProbeView& operator=(const ProbeView&) = delete;

  int width;
  int height;
  Screen screen;
  PegMessageQueue queue;
  PegPresentationManager* manager = nullptr;
  TZWindow* canvas = nullptr;
  std::unique_ptr<TZWorldWindow> window;
};

