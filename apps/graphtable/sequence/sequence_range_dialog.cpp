/*
 * Runs the two-number dialog on the stored start and end, writes both back on OK and queues a
 * command for the active window. No window is created, so every path returns null.
 */
#include "apps/graphtable/sequence/sequence_range_dialog.h"

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/table/dialogs/input_dialog.h"
#include "system/messages.h"

namespace graphtable {

QVModuleWindow* OpenSequenceRangeDialog(uint16_t, QVMainFrame*, bool, intptr_t) {
  OBCD start{}, end{};
  ReadSequenceValue(kTokenSqStart, &start);
  ReadSequenceValue(kTokenSqEnd, &end);
  const uint32_t result = RunInputNumbers(shell::MessageTextOr(2769, "Sequence Table Input"),
                                          shell::MessageTextOr(717, "Start"), &start, shell::MessageTextOr(715, "End"),
                                          &end, 1, 1, 0);
  if (result != kButtonOk) return nullptr;
  // One test covers both writes. If the start fails, code 4 is shown and the end is not written;
  // if the end fails, its own code is shown and the new start is already stored.
  if (const int32_t code = WriteSequenceValue(kTokenSqStart, &start) != 0 ? 4 : WriteSequenceValue(kTokenSqEnd, &end)) {
    shell::ShowErrorBox(code, 0);
    return nullptr;
  }
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // Without an active window or a queue only the notice is lost; the numbers stay stored.
  if (PegMessageQueue* queue = PegGetMessageQueue(); active != nullptr && queue != nullptr) {
    PegMessage notice(kMsgCommand, active, nullptr);
    notice.iData = kCmdClearAll;
    queue->Push(notice);
  }
  return nullptr;
}

}  // namespace graphtable
