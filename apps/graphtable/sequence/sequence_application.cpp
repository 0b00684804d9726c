/*
 * Starts the Sequence application and connects its windows to the shell's window factory.
 * Registration stores the launch function and one creation function per window id; later requests
 * by id come back through these. The frame creates its editor in its constructor, and the creation
 * function hands out that same editor again instead of a second one. The dump at the end reads the
 * active editor line by line.
 */
#include "apps/graphtable/sequence/sequence_application.h"

#include <string>

#include "apps/graphtable/sequence/recursion_table_window.h"
#include "apps/graphtable/sequence/sequence_editor_window.h"
#include "apps/graphtable/sequence/sequence_graph_opening.h"
#include "apps/graphtable/sequence/sequence_line.h"
#include "apps/graphtable/sequence/sequence_notebook.h"
#include "apps/graphtable/sequence/sequence_range_dialog.h"
#include "apps/graphtable/sequence/sequence_run_window.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/kernel_start.h"

namespace graphtable {

namespace {

QVModuleWindow* CreateSequenceEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // An editor already shown in the frame is activated and returned, so repeated requests do not
  // stack up editors.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kSequenceEditorWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  QVModuleWindow* editor = nullptr;
  // The application's frame keeps its editor in editor_ even while it is not shown, so that object
  // is shown again with its state. Another application's frame has none and gets a new editor.
  if (auto* app = dynamic_cast<SequenceAplWindow*>(frame); app != nullptr && app->Editor() != nullptr) {
    editor = app->Editor();
  } else {
    editor = new SequenceEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  }
  frame->ShowPrimaryWindow(editor, true);
  frame->ActivateWindow(editor, focus);
  return editor;
}

// A notebook strip's sequence editor: the sequences live in "system", which
// the strip's settings image brings along.
QVModuleWindow* CreateStripSequenceEditor(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*,
                                          const char*) {
  if (frame == nullptr) return nullptr;
  // Unlike the creation function above, this one makes a new editor per call and leaves showing it
  // to the caller.
  return new SequenceEditorWindow(rect, frame->ActiveWindow(), nullptr, frame);
}

SequenceEditorWindow* ActiveSequenceEditor() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kSequenceEditorWindowKind) return nullptr;
  return static_cast<SequenceEditorWindow*>(active);
}

}  // namespace

SequenceAplWindow::SequenceAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  editor_ = new SequenceEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, this);
  // The editor is both primary and base window, and it has to exist before either call.
  ShowPrimaryWindow(editor_, false);
  SetBaseWindow(editor_);
}

void LaunchSequenceApplication(PegPresentationManager* manager) {
  // The kernel is started before the frame, because the frame's constructor already builds the
  // editor.
  shell::StartAlgebraKernel();
  // The rectangle's right and bottom edges are inclusive, hence the −1: a width of 320 ends at
  // 319.
  auto* frame = new SequenceAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  SequenceEditorWindow* editor = frame->Editor();
  // Focus goes to the editor's inner target so that keys reach it at once; without a target the
  // editor itself takes it.
  PegThing* target = editor->GetFocusTarget();
  manager->SetFocus(target != nullptr ? target : editor);
}

void RegisterSequenceApplication() {
  shell::RegisterApplication(kSequenceApplicationIndex, LaunchSequenceApplication);
  shell::RegisterModuleWindow(kSequenceEditorWindowKind, CreateSequenceEditor);
  shell::RegisterStripWindow(kSequenceEditorWindowKind, CreateStripSequenceEditor);
  RegisterWindowDump(kSequenceEditorWindowKind, DumpSequenceEditor);
  // The recursion table by its id and by the display commands that select
  // its columns.
  for (uint16_t id : {uint16_t{3003}, uint16_t{3104}, uint16_t{3105}, uint16_t{3106}, uint16_t{3107}, uint16_t{3108}})
    shell::RegisterModuleWindow(id, CreateRecursionTableWindow);
  RegisterWindowDump(kRecursionTableWindowKind, DumpRecursionTableWindow);
  shell::RegisterModuleWindow(kSequenceRangeDialogId, OpenSequenceRangeDialog);
  shell::RegisterModuleWindow(kSequenceRunWindowKind, CreateSequenceRunWindow);
  RegisterWindowDump(kSequenceRunWindowKind, DumpSequenceRunWindow);
  // The four ids share one function, which receives the id and can tell by it which was asked for.
  for (uint16_t id : {uint16_t{3010}, uint16_t{3111}, uint16_t{3112}, uint16_t{3189}})
    shell::RegisterModuleWindow(id, OpenSequenceGraphWindow);
}

bool DumpSequenceEditor(std::FILE* out) {
  SequenceEditorWindow* editor = ActiveSequenceEditor();
  SequenceNoteBook* book = editor != nullptr ? editor->Notebook() : nullptr;
  if (book == nullptr || PopupCoversFrame()) return false;
  std::fprintf(out, "seqeditor page=%u kind=%u\n", book->CurrentPage(), book->CurrentKind());
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  // Lines are counted from 1, so a focus of 0 in the output means that no line's field holds it.
  uint32_t focusLine = 0, k = 0;
  for (SequenceLineControl* line : book->Lines()) {
    ++k;
    // Start value lines and others that are no definition cannot be selected and print "-" instead
    // of 0 or 1.
    const char* selected = !line->IsDefinition() ? "-" : line->IsSelected() ? "1" : "0";
    std::fprintf(out, "line %s %s %s\n", Utf8FromCalcTextEscaped(line->Label().c_str()).c_str(), selected,
                 Utf8FromCalcTextEscaped(line->Field()->Text().c_str()).c_str());
    if (focus != nullptr && line->Field()->IsAncestorOf(focus)) focusLine = k;
  }
  std::fprintf(out, "focus %u\n", focusLine);
  return true;
}

}  // namespace graphtable
