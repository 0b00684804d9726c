/*
 * Swaps the module windows when the page changes and carries messages between the graph module and
 * its partner. ShowPage reads the page from the document, closes the old pair and builds the new
 * one around the frame's base window, which it does not close. The messaging functions look their
 * target up in the main frame at call time, holding no window pointers between calls, and return
 * -1 when it is absent. Posted messages wait in the queue, while sent ones are handled before the
 * call returns.
 */
#include "apps/diffeq/calculus/diffcalc_pages.h"

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/page_modules.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

// A copy of the message for the target, from the sender, with value in the
// low 16 bits of its first payload word.
PegMessage Addressed(const PegMessage& message, QVModuleWindow* target, QVModuleWindow* sender, uint16_t value) {
  PegMessage copy = message;
  copy.target = target;
  copy.source = sender;
  copy.SetWord(0, (copy.Word(0) & 0xFFFF0000u) | value);
  return copy;
}

QVModuleWindow* GraphModule(QVMainFrame* frame) {
  return frame != nullptr ? frame->FindWindowByKind(kGraphModuleKind) : nullptr;
}

int32_t Push(const PegMessage& message) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return -1;
  queue->Push(message);
  return 0;
}

// With post the copy is queued; without it the graph module handles it here and its result is
// dropped. The focus moves after delivery, so a failed lookup or push leaves it alone.
int32_t ToGraphModule(const PegMessage& message, QVModuleWindow* sender, uint16_t value, bool focus, bool post) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* graph = GraphModule(frame);
  if (graph == nullptr) return -1;
  const PegMessage copy = Addressed(message, graph, sender, value);
  if (post) {
    if (Push(copy) != 0) return -1;
  } else {
    graph->HandleMessage(copy);
  }
  if (focus) PegSetFocus(graph);
  return 0;
}

int32_t GraphRefresh(QVModuleWindow* sender, bool post) {
  PegMessage refresh(PegSignalType(kGraphRefreshId, kSignalClicked));
  refresh.iData = kGraphRefreshId;
  return ToGraphModule(refresh, sender, kGraphRefreshId, false, post);
}

// pick finds the window from the frame and may return null, which gives -1 with nothing closed.
int32_t CloseWindowOf(QVModuleWindow* (*pick)(QVMainFrame*)) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? pick(frame) : nullptr;
  if (window == nullptr) return -1;
  DrawBracket bracket(frame);
  frame->CloseModuleWindow(window);
  return 0;
}

}  // namespace

void ShowPage() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  // Declared outside the block so the trace error is reported after the draw bracket has ended.
  int32_t traceCode = 0;
  {
    DrawBracket bracket(frame);
    QVModuleWindow* graph = GraphModule(frame);
    // The partner is looked up through the graph module, so this has to come before either window
    // is closed.
    QVModuleWindow* partner = graph != nullptr ? frame->GetOtherWindow(graph) : nullptr;
    QVModuleWindow* base = frame->BaseWindow();
    auto* document = base != nullptr ? dynamic_cast<IADiffCalcDocument*>(base->Document()) : nullptr;
    if (base == nullptr || document == nullptr) return;
    const PegRect half = frame->GetSplitRect(base);
    // Without a split the partner can be the base window, which must survive because the new
    // windows are placed from it and it supplies the document.
    if (partner != nullptr && partner != base) frame->CloseModuleWindow(partner);
    if (graph != nullptr) {
      SetGraphModuleClosing(graph);
      frame->CloseModuleWindow(graph);
    }
    const uint8_t page = document->GetPage();
    QVModuleWindow* newGraph = nullptr;
    // A page outside this range gets no graph module; the split is left and the base window
    // remains.
    if (page >= kTangentPage && page <= kTracePage) {
      newGraph = CreateGraphModule(half, document, frame, page, 1, 0);
      if (newGraph != nullptr) frame->ReplaceWindow(base, newGraph, false);
      // Asked once the graph module has taken its place, so the page module gets the rectangle
      // beside it.
      const PegRect other = newGraph != nullptr ? frame->GetSplitRect(newGraph) : half;
      QVModuleWindow* module = nullptr;
      if (page == kTangentPage) module = CreateTangentModule(other, document, frame);
      else if (page == kDerivativePage) module = CreateDerivativeModule(other, document, frame);
      else module = CreateDerivativeTraceModule(other, document, frame, &traceCode);
      // Without the graph module the page module takes the base window's
      // place alone; without the page module the graph stays beside the base.
      if (module != nullptr) frame->ReplaceWindow(newGraph != nullptr ? newGraph : base, module, false);
    } else {
      frame->LeaveSplit();
    }
    // The focus goes to the new graph module just when it is visible; the page module is not
    // focused here.
    if (newGraph != nullptr && (newGraph->status & kStatusVisible) != 0) PegSetFocus(newGraph);
    frame->Invalidate();
    frame->Draw();
  }
  if (traceCode != 0) ReportErrorAndClosePage(traceCode);
}

int32_t PostToOtherWindow(const PegMessage& message, QVModuleWindow* sender, uint16_t value) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* other = frame != nullptr && sender != nullptr ? frame->GetOtherWindow(sender) : nullptr;
  if (other == nullptr) return -1;
  return Push(Addressed(message, other, sender, value));
}

int32_t SendToGraphModule(const PegMessage& message, QVModuleWindow* sender, uint16_t value, bool focus) {
  return ToGraphModule(message, sender, value, focus, false);
}

int32_t PostToGraphModule(const PegMessage& message, QVModuleWindow* sender, uint16_t value, bool focus) {
  return ToGraphModule(message, sender, value, focus, true);
}

int32_t PostGraphRefresh(QVModuleWindow* sender) { return GraphRefresh(sender, true); }

int32_t SendGraphRefresh(QVModuleWindow* sender) { return GraphRefresh(sender, false); }

int32_t PostValuesChanged(QVModuleWindow* sender) {
  PegMessage changed(PegSignalType(kValuesChangedId, kSignalClicked));
  changed.iData = kValuesChangedId;
  return PostToOtherWindow(changed, sender, 0);
}

int32_t CloseGraphModule() { return CloseWindowOf(GraphModule); }

int32_t CloseGraphPartner() {
  // The lambda captures nothing, which lets it convert to the plain function pointer CloseWindowOf
  // takes.
  return CloseWindowOf([](QVMainFrame* frame) -> QVModuleWindow* {
    QVModuleWindow* graph = GraphModule(frame);
    return graph != nullptr ? frame->GetOtherWindow(graph) : nullptr;
  });
}

// Codes 0 and -1 close without an error box. The close is queued, not run here, so the caller can
// finish before its windows go.
void ReportErrorAndClosePage(int32_t code) {
  if (code != 0 && code != -1) shell::ShowErrorBox(code, 0);
  Push(PegMessage(kMsgFrameClose));
}

// Returns 2 when the state flag is 0 and no fit is tried, 0 when the fit succeeds, and -1 when it
// fails. A failure restores the initial view window and then clears the flag, so later calls
// return 2 until something sets it again.
int32_t AutoFitViewWindow(QVModuleWindow* window, const char* functionText) {
  if (GetViewWindowStateFlag() == 0) return 2;
  if (ComputeAutoViewWindow(window, functionText) == 0) return 0;
  ResetViewWindowToInitial();
  SetViewWindowStateFlag(0);
  return -1;
}

}  // namespace diffcalc
