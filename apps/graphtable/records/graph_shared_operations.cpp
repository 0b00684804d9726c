/*
 * Finds which stored graph function carries a given number, and tells the open graph windows that
 * functions changed. The lookup probes the item store name by name and has no side effect beyond
 * the caller's buffer. The notification works through the frame: the editors get their signals
 * first, then a single display window gets a closing notice and may be closed.
 */
#include "apps/graphtable/records/graph_shared_operations.h"

#include <cstdio>

#include "apps/graphtable/conics/conics_editor_window.h"
#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_editor_window.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/sequence/sequence_editor_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace graphtable {

namespace {

// The editors' signal ids: rebuild the notebook, refresh the lines.
constexpr uint16_t kRebuildId = 3188, kRefreshId = 3121;

// Delivers the signal by calling the window's handler directly, so the editor has dealt with it on
// return. A kind with no open window gives 0.
int32_t SendSignal(QVMainFrame* frame, uint8_t kind, uint16_t id) {
  QVModuleWindow* window = frame->FindWindowByKind(kind);
  if (window == nullptr) return 0;
  PegMessage m(PegSignalType(id, 8), window);
  return window->HandleMessage(m);
}

}  // namespace

uint32_t FindGraphFunctionName(char* nameOut, uint32_t number) {
  static constexpr struct {
    const char* prefix;
    uint32_t family;
  } kOrder[] = {{"y", kTypeY}, {"x", kTypeX}, {"r", kTypePolar}, {kShadePrefix, 1},
                {"xt", kTypeParametric}, {kParametricYPrefix, kTypeParametric}};
  // The table order is the priority: if both y2 and r2 exist, number 2 gives "y2" and kTypeY. The
  // buffer is rewritten for each probe, so on a hit it already holds the found name.
  for (const auto& entry : kOrder) {
    std::snprintf(nameOut, kGraphNameSize, "%s%u", entry.prefix, number);
    if (McsFindItem(kGraphFolder, nameOut, nullptr, nullptr, nullptr, nullptr) == kMcsOk) return entry.family;
  }
  // Without this the caller would see the last name probed, which does not exist.
  nameOut[0] = 0;
  return 0;
}

void RefreshGraphApplicationWindows(uint32_t rebuild) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  SendSignal(frame, kGraphEditorWindowKind, rebuild != 0 ? kRebuildId : kRefreshId);
  SendSignal(frame, kEditor3DWindowKind, rebuild != 0 ? kRebuildId : kRefreshId);
  SendSignal(frame, kSequenceEditorWindowKind, kRefreshId);
  SendSignal(frame, kConicsEditorWindowKind, kRefreshId);
  QVModuleWindow* shown = nullptr;
  // The list order decides: a shown graph window takes the notice, and a table behind it is not
  // told.
  for (uint8_t kind : {kGraphWindowKind, kGraph3DWindowKind, kTableWindowKind, kSummaryTableWindowKind}) {
    shown = frame->FindWindowByKind(kind);
    if (shown != nullptr) break;
  }
  if (shown == nullptr) return;
  PegMessage notice(kMsgWindowClosing, shown, frame);
  const uint16_t taken = static_cast<uint16_t>(shown->HandleMessage(notice));
  // Messages queued by now are dispatched before the decision to close, so the program loader is
  // looked up in the state they leave.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  if (taken == 0 && frame->FindWindowByKind(kProgramLoaderWindowKind) != nullptr &&
      frame->CloseModuleWindow(shown) != 0) {
    frame->Invalidate();
    frame->Draw();
  }
}

}  // namespace graphtable
