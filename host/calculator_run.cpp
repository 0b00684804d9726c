#include "host/calculator_run.h"

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "host/ambrel_screen.h"
#include "host/scripted_pump.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"

HeadlessResult RunHeadlessScript(const std::vector<std::string>& lines, const std::string& out_dir,
                                 ApplicationLauncher launcher, std::FILE* report) {
  platform::VirtualTickClock clock;
  platform::SetTickClock(&clock);

  AmbrelScreen* screen = new AmbrelScreen;
  PegSetScreen(screen);
  LcdViewImage view;
  screen->AddView(&view);
  PegMessageQueue* queue = new PegMessageQueue;
  PegSetMessageQueue(queue);
  const PegRect lcd = PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1);
  PegPresentationManager* manager = new PegPresentationManager(lcd);
  PegSetPresentationManager(manager);

  ScriptedPump pump(lines, out_dir, screen, &view, &clock, report);
  platform::SetHostPump(&pump);

  manager->Resize(lcd);
  if (launcher != nullptr) launcher(manager);
  screen->Invalidate(lcd);
  screen->BeginDraw(manager);
  manager->Draw();
  screen->EndDraw();
  manager->Execute();

  platform::SetHostPump(nullptr);
  delete manager;
  PegDeleteParkedObjects();
  PegSetPresentationManager(nullptr);
  delete queue;
  PegSetMessageQueue(nullptr);
  screen->RemoveView(&view);
  PegSetScreen(nullptr);
  delete screen;
  PegResetRestartState();
  platform::SetTickClock(nullptr);
  return HeadlessResult{pump.WatchdogFired(), pump.Errors(), pump.Snapshots()};
}
