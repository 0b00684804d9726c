/*
 * Posts exchange window commands and file drops as messages in the calculator's queue, to be acted
 * on when its loop dispatches them. The open/close toggle and the drops go to one static
 * ExchangeCommandThing, which looks up the current window at that moment, while rename and context
 * menu are addressed straight to the window open at the time of the call. Without a message queue
 * each request is silently dropped.
 */
#include "host/exchange_window_key.h"

#include "exchange/ui/qwx_command_ids.h"
#include "exchange/ui/qwx_drag_drop.h"
#include "exchange/ui/qwx_exchange_window.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"

#include <vector>

namespace {

// Receives the queued command (never part of the window tree).
class ExchangeCommandThing : public PegThing {
 public:
  ExchangeCommandThing() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgCommand) return PegThing::HandleMessage(message);
    if (message.iData == kDropFiles) {
      std::vector<std::string> paths;
      // Swapping empties the shared list before DropFiles runs. If two drops are queued before the
      // first is dispatched, the first message delivers both paths and the second an empty list.
      // With no window open by then, the paths are discarded.
      paths.swap(dropped);
      if (QWXExchangeWindow* open = QWXExchangeWindow::Current()) open->DropFiles(paths);
      return 0;
    }
    // Whether to open or close is decided at dispatch, so two toggles queued in a row open the
    // window and then close it.
    if (QWXExchangeWindow* open = QWXExchangeWindow::Current()) {
      open->RequestClose();
    } else {
      RunExchangeWindow();
    }
    return 0;
  }
  // Dropped paths waiting for the window.
  std::vector<std::string> dropped;
  // Sent as iData, it must differ from kCmdCloseExchange, or a toggle would be taken for a drop.
  static constexpr uint16_t kDropFiles = 1;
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

namespace {

void QueueWindowCommand(int id) {
  PegMessageQueue* queue = PegGetMessageQueue();
  QWXExchangeWindow* open = QWXExchangeWindow::Current();
  if (queue == nullptr || open == nullptr) return;
  PegMessage message(kMsgCommand, open);
  message.iData = static_cast<uint16_t>(id);
  queue->Push(message);
}

}  // namespace

void QueueExchangeRename() { QueueWindowCommand(qwx_commands::kCmdRename); }

void QueueExchangeContextMenu() { QueueWindowCommand(qwx_commands::kCmdContextMenu); }

void QueueExchangeFileDrop(const std::string& path) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  // The message carries no path, so the path is stored before the push, and only once a queue is
  // known to exist.
  ExchangeThing().dropped.push_back(path);
  PegMessage message(kMsgCommand, &ExchangeThing());
  message.iData = ExchangeCommandThing::kDropFiles;
  queue->Push(message);
}

uint32_t PenKeys(bool shift, bool ctrl, bool alt, bool right) {
  return (shift ? kDropKeyShift : 0u) | (ctrl ? kDropKeyCtrl : 0u) | (alt ? kDropKeyAlt : 0u) |
         (right ? kDropKeyRight : 0u);
}
