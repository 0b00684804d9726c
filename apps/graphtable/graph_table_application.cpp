#include "apps/graphtable/graph_table_application.h"

#include <string>

#include "apps/graphtable/dialogs/view_window_dialog.h"
#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/editor/stat_editor_window.h"
#include "apps/graphtable/summary/summary_table_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/strip_graph_window.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/table/dialogs/input_range_dialog.h"
#include "plot/table/graph_status_bar.h"
#include "plot/table/table_graph_window.h"
#include "plot/table/table_window.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace graphtable {

namespace {

constexpr int32_t kInsufficientMemory = 4;
// The editor's Dynamic Graph, pending in a graph window it opens.
constexpr uint16_t kCmdPendingDynamicGraph = 3226;

QVModuleWindow* CreateGraphEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kGraphEditorWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  auto* window = new GraphEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

// The graph window: brought forward when shown; opened from the editor it
// takes the split view's lower half and gets the command that opened it,
// with the argument (Dynamic Graph, 3226) as its pending command.
// The summary table's Link (3011) queued for the graph window, so that it
// runs after a draw the window has queued.
void QueueSummaryLink(QVModuleWindow* window) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage link(kMsgCommand, window, nullptr);
    link.iData = kCmdSummaryLink;
    queue->Push(link);
  }
}

QVModuleWindow* CreateGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t pending) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kGraphWindowKind)) {
    frame->ActivateWindow(shown, focus);
    if (command == kCmdSummaryLink) QueueSummaryLink(shown);
    return shown;
  }
  QVModuleWindow* active = frame->ActiveWindow();
  const bool fromEditor = active != nullptr && active->type_code == kGraphEditorWindowKind;
  auto* window = new GraphWindow(frame->GetSplitRect(active), frame, 0);
  if (!window->IsComplete()) {
    delete window;
    shell::ShowErrorBox(kInsufficientMemory, 0);
    return nullptr;
  }
  if (fromEditor) {
    // Beside the editor, in the lower half, and active. The activation draws
    // the whole split frame, so the frame is drawn here only when the window
    // does not become active.
    frame->ShowSecondaryWindow(window, false);
    frame->ActivateWindow(window, focus);
    if (frame->ActiveWindow() != window && frame->IsVisible()) frame->Draw();
    if (command != kGraphWindowKind) {
      if (pending == kCmdPendingDynamicGraph) window->SetPendingCommand(kCmdPendingDynamicGraph);
      PegMessage start(kMsgCommand, window, nullptr);
      start.iData = command;
      window->HandleMessage(start);
    }
  } else {
    if (AnySheetGraphSelected()) {
      // Opened beside another application: the selected functions of the
      // current sheet are drawn once the window is shown.
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        PegMessage draw(kMsgCommand, window, nullptr);
        draw.iData = kCmdDrawSheet;
        queue->Push(draw);
      }
    }
    // Beside another application's window, in the split view's other half
    // as the work area's window menu places it (callers that place a window
    // themselves find this one placed). Left unplaced, the window of a tool
    // button such as Numeric Solver's GRPH was never shown nor freed.
    {
      DrawBracket bracket(frame);
      frame->ReplaceWindow(active, window, false);
    }
    if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && focus)
      manager->SetFocus(window);
    if (command == kCmdSummaryLink) QueueSummaryLink(window);
  }
  return window;
}

// The statistics (3002) and sequence (3000) graph windows: brought forward
// when shown, else made for the split view and left for the caller to place.
QVModuleWindow* CreateGraphVariantWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  for (int i = 0; i < 2; ++i) {
    QVModuleWindow* shown = i == 0 ? frame->ActiveWindow() : frame->GetOtherWindow(frame->ActiveWindow());
    if (shown != nullptr && shown->type_code == kGraphWindowKind &&
        static_cast<GraphWindow*>(shown)->WindowKind() == id) {
      frame->ActivateWindow(shown, focus);
      return shown;
    }
  }
  const PegRect rect = frame->GetSplitRect(frame->ActiveWindow());
  GraphWindow* window = id == 3002 ? static_cast<GraphWindow*>(new StatGraphWindow(rect, frame))
                                   : static_cast<GraphWindow*>(new SequenceGraphWindow(rect, frame));
  if (!window->IsComplete()) {
    delete window;
    shell::ShowErrorBox(kInsufficientMemory, 0);
    return nullptr;
  }
  return window;
}

// A notebook strip's editor and graph window: the functions and the view
// window live in "system", which the strip's settings image brings along.
// The notebook tells the graph window to draw when a function is selected.
QVModuleWindow* CreateStripGraphEditor(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*, const char*) {
  if (frame == nullptr) return nullptr;
  return new GraphEditorWindow(rect, frame->ActiveWindow(), nullptr, frame);
}

QVModuleWindow* CreateStripGraphWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*, const char*) {
  QVModuleWindow* made = NewStripGraphWindow<GraphWindow>(rect, frame, 0);
  // A graph strip shows its sheet: the window's redraws (the one that
  // follows the editor's GRPH, Zoom) draw the sheet's functions even when
  // the strip opened with none to draw (a new strip) and so never drew.
  if (auto* graph = dynamic_cast<GraphWindow*>(made)) graph->SetLastDrawCommand(kCmdDraw);
  return made;
}

GraphEditorWindow* ActiveEditor() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kGraphEditorWindowKind) return nullptr;
  return static_cast<GraphEditorWindow*>(active);
}

std::string Shown(const std::string& text) { return Utf8FromCalcTextEscaped(text.c_str()); }

}  // namespace

GraphTableAplWindow::GraphTableAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  editor_ = new GraphEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, this);
  ShowPrimaryWindow(editor_, false);
  SetBaseWindow(editor_);
}

void LaunchGraphTableApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  auto* frame =
      new GraphTableAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  GraphEditorWindow* editor = frame->Editor();
  PegThing* target = editor->GetFocusTarget();
  manager->SetFocus(target != nullptr ? target : editor);
}

void RegisterGraphTableApplication() {
  shell::RegisterApplication(kGraphTableApplicationIndex, LaunchGraphTableApplication);
  shell::RegisterModuleWindow(kGraphEditorWindowKind, CreateGraphEditor);
  shell::RegisterStripWindow(kGraphEditorWindowKind, CreateStripGraphEditor);
  shell::RegisterStripWindow(kGraphWindowKind, CreateStripGraphWindow);
  // The graph window by its id and by the editor's commands that draw.
  for (uint16_t id : {uint16_t{kGraphWindowKind}, uint16_t{3097}, uint16_t{3089}, uint16_t{3197}})
    shell::RegisterModuleWindow(id, CreateGraphWindow);
  for (uint16_t id : {uint16_t{3000}, uint16_t{3002}}) shell::RegisterModuleWindow(id, CreateGraphVariantWindow);
  // The Statistics graph editor, the function editor opened from Statistics.
  shell::RegisterModuleWindow(kStatEditorWindowId, CreateStatEditor);
  RegisterWindowDump(kGraphEditorWindowKind, DumpGraphEditor);
  // The summary table, and the graph window as its Link and G-Plot open it.
  for (uint16_t id : {uint16_t{kSummaryTableWindowKind}, kSummaryWindowId})
    shell::RegisterModuleWindow(id, CreateSummaryTableWindow);
  for (uint16_t id : {uint16_t{3011}, uint16_t{3110}}) shell::RegisterModuleWindow(id, CreateGraphWindow);
  RegisterWindowDump(kSummaryTableWindowKind, DumpSummaryTableWindow);
  // The 3D form of the View Window dialog, run modally.
  shell::RegisterModuleWindow(kView3DDialogWindowId, Open3DViewWindowDialog);
  // The table window by its id and by the editor's Table command, the
  // table range dialog, and the graph window as G-Connect and Link open it.
  for (uint16_t id : {uint16_t{kTableWindowKind}, uint16_t{3102}}) shell::RegisterModuleWindow(id, CreateTableWindow);
  RegisterWindowDump(kTableWindowKind, DumpTableWindow);
  shell::RegisterModuleWindow(kTableRangeDialogId, OpenTableRangeDialog);
  for (uint16_t id : {uint16_t{3109}, uint16_t{3009}}) shell::RegisterModuleWindow(id, OpenGraphWindowBesideTable);
}

bool DumpGraphEditor(std::FILE* out) {
  GraphEditorWindow* editor = ActiveEditor();
  if (editor == nullptr || PopupCoversFrame() || editor->Notebook() == nullptr) return false;
  GraphNoteBook* book = editor->Notebook();
  std::fprintf(out, "editor sheet=%u type=%u\n", book->CurrentPage() + 1u, book->DefaultType());
  std::string tabs;
  for (uint8_t page = 0; page < book->PageCount(); ++page) {
    if (page > 0) tabs += "|";
    tabs += Shown(book->TabText(page) != nullptr ? book->TabText(page) : "");
  }
  std::fprintf(out, "tabs %s\n", tabs.c_str());
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  uint32_t focusLine = 0, focusField = 0;
  uint32_t k = 0;
  for (LineControl* line : book->Lines()) {
    ++k;
    std::fprintf(out, "line %u %s %d %u %04X %s", k, Shown(line->FirstLabel()).c_str(), line->IsSelected() ? 1 : 0,
                 line->Style(), line->Colour(), Shown(line->FirstField()->Text()).c_str());
    if (line->IsParametric())
      std::fprintf(out, " | %s %s", Shown(line->SecondLabel()).c_str(), Shown(line->SecondField()->Text()).c_str());
    std::fprintf(out, "\n");
    if (focus != nullptr && line->FirstField()->IsAncestorOf(focus)) focusLine = k, focusField = 1;
    if (focus != nullptr && line->IsParametric() && line->SecondField()->IsAncestorOf(focus))
      focusLine = k, focusField = 2;
  }
  std::fprintf(out, "focus %u %u\n", focusLine, focusField);
  auto* bar = dynamic_cast<GraphStatusBar*>(editor->StatusBar());
  std::fprintf(out, "status %s %s\n", bar != nullptr ? Shown(bar->FieldText(2)).c_str() : "",
               bar != nullptr ? Shown(bar->FieldText(3)).c_str() : "");
  return true;
}

}  // namespace graphtable
