/*
 * Runs one table command in a window that exists just for the call: the window is built on the
 * heap, given the command, cleared out of the message queue and destroyed when its owner goes out
 * of scope.
 */
#include "apps/graphtable/table/hidden_table_build.h"

#include <memory>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/sequence/recursion_table_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/function_table.h"
#include "plot/table/table_window.h"
#include "system/window_kinds.h"

namespace graphtable {

int32_t BuildTableInHiddenWindow(uint32_t windowId, uint16_t command) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 1;
  const PegRect rect = frame->GetSplitRect(frame->ActiveWindow());
  std::unique_ptr<TableWindow> window;
  if (windowId == kTableWindowKind)
    window = std::make_unique<TableWindow>(rect, nullptr, nullptr, frame, kTableWindowKind, TableVariant::kFunctions);
  else if (windowId == kRecursionTableWindowId) window = std::make_unique<RecursionTableWindow>(rect, nullptr, nullptr, frame);
  else return 1;
  // HandleMessage is called directly instead of posting the message, so the build's answer is
  // known on return. The command travels both as the click signal and in iData.
  PegMessage message(Clicked(command), window.get(), window.get());
  message.iData = command;
  const int32_t answer = window->HandleMessage(message);
  // Nothing the build queued may reach the window once it is gone.
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    // Timers and queued messages refer to the window by address, so both go before the return
    // destroys it.
    queue->KillTimersBelow(window.get());
    queue->PurgeObject(window.get());
  }
  return answer;
}

}  // namespace graphtable
