#include "testing/kit_fixture.h"

#include "guikit/core/destroy_processing.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/pixel_rows.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"

namespace qvtest {

void WatchdogPump::PumpOne() {
  if (++pumps < kLimit) return;
  fired = true;
  PegGetMessageQueue()->Push(PegMessage(kMsgEndRun, PegGetPresentationManager()));
}

KitRun::KitRun(int width, int height) {
  platform::ResetHostDisplay();
  ResetKitHooks();
  PegResetFontTable();
  PegResetRestartState();
  const PegRect lcd = PegRect::Make(0, 0, width - 1, height - 1);
  screen_ = std::make_unique<CountingScreen>(lcd);
  FillPixels(screen_->FrameBuffer(), width * height, 0xFFFF);
  PegSetScreen(screen_.get());
  queue_ = std::make_unique<PegMessageQueue>();
  PegSetMessageQueue(queue_.get());
  const PegRect visible = PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1);
  manager_ = new PegPresentationManager(visible);
  PegSetPresentationManager(manager_);
  platform::SetHostPump(&pump_);
}

KitRun::~KitRun() {
  delete manager_;
  PegDeleteParkedObjects();
  PegSetPresentationManager(nullptr);
  queue_.reset();
  PegSetMessageQueue(nullptr);
  PegSetScreen(nullptr);
  screen_.reset();
  ResetKitHooks();
  PegResetRestartState();
  platform::ResetHostDisplay();
  platform::SetTickClock(nullptr);
}

void KitRun::DrawAll() {
  screen_->Invalidate(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  screen_->BeginDraw(manager_);
  manager_->Draw();
  screen_->EndDraw();
}

}  // namespace qvtest
