#include "host/exchange_window_key.h"

#include "exchange/ui/qwx_command_ids.h"
#include "exchange/ui/qwx_exchange_window.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"

namespace {

// Receives the queued command (never part of the window tree).
class ExchangeCommandThing : public PegThing {
 public:
  ExchangeCommandThing() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgCommand) return PegThing::HandleMessage(message);
    if (QWXExchangeWindow* open = QWXExchangeWindow::Current()) {
      open->RequestClose();
    } else {
      RunExchangeWindow();
    }
    return 0;
  }
};

ExchangeCommandThing& ExchangeThing() {
  static ExchangeCommandThing thing;
  return thing;
}

}  // namespace

void QueueExchangeWindowCommand() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegMessage message(kMsgCommand, &ExchangeThing());
  message.iData = static_cast<uint16_t>(qwx_commands::kCmdCloseExchange);
  queue->Push(message);
}

bool ExchangeWindowIsOpen() { return QWXExchangeWindow::Current() != nullptr; }

void QueueExchangeRename() {
  PegMessageQueue* queue = PegGetMessageQueue();
  QWXExchangeWindow* open = QWXExchangeWindow::Current();
  if (queue == nullptr || open == nullptr) return;
  PegMessage message(kMsgCommand, open);
  message.iData = static_cast<uint16_t>(qwx_commands::kCmdRename);
  queue->Push(message);
}
