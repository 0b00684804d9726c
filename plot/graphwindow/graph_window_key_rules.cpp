/*
 * Key decisions rest on the key number alone, while the hand-over to the table window looks up its
 * target through the application frame and posts a message instead of calling it.
 */
#include "plot/graphwindow/graph_window_key_rules.h"

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kExitKey = 602;

}  // namespace

int32_t IsPassThroughKey(int16_t key) {
  switch (key) {
    case 0: case 8: case 9: case 13: case 27: case 61: return 0;
    default: break;
  }
  // The key is signed, so codes from 0x8000 up arrive negative, miss both ranges and give 1.
  return (key >= 600 && key <= 616) || (key >= 650 && key <= 661) ? 0 : 1;
}

int32_t ShowErrorUnlessExitKey(uint32_t code, uint16_t key) {
  if (key == kExitKey) return 0;
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return 2;
}

int32_t SendValueToTableWindow(TableValueHolder& holder, const OBCD& value, uint32_t data) {
  PegPresentationManager* manager = PegGetPresentationManager();
  auto* frame = manager != nullptr ? dynamic_cast<QVMainFrame*>(manager->GetApplicationFrame()) : nullptr;
  auto* self = dynamic_cast<QVModuleWindow*>(holder.window);
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(self) : nullptr;
  PegMessageQueue* queue = PegGetMessageQueue();
  // Returns the same 0 as after a post, and holder.value keeps its previous content.
  if (other == nullptr || other->type_code != kTableWindowKind || queue == nullptr) return 0;
  // The message carries only data and the command number, so the value must be in the holder
  // before the push.
  holder.value = value;
  PegMessage message(kMsgTableValue, other, holder.window);
  message.SetWord(0, data);
  message.SetWord(1, kTableValueCommand);
  queue->Push(message);
  return 0;
}
