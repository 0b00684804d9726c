/*
 * Sets up the 3D graph application and makes its windows. Register3DGraphApplication enters the
 * launcher, the window creators and the dump functions with the shell; the launcher then builds a
 * frame that owns an editor from the start, and the creators reuse a window already shown before
 * making another. The dumps write the state of the active editor or graph window as text lines,
 * and answer false without writing when that window is not the active one or a popup covers the
 * frame.
 */
#include "apps/graphtable/graph3d/graph3d_application.h"
#include "apps/graphtable/graph3d/graph3d_commands.h"

#include <string>

#include "apps/graphtable/dialogs/obcd_prompt.h"
#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_editor_window.h"
#include "apps/graphtable/graph3d/surface_line.h"
#include "apps/graphtable/graph3d/surface_notebook.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "platform/host_display.h"
#include "plot/table/graph_status_bar.h"
#include "system/application_data.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kInsufficientMemory = 4;

Graph3DAplWindow* AppFrame(QVMainFrame* frame) { return dynamic_cast<Graph3DAplWindow*>(frame); }

// Tries three sources in turn: an editor the frame already shows, the one held by a
// Graph3DAplWindow, and last a new one.
QVModuleWindow* CreateSurfaceEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kEditor3DWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  QVModuleWindow* editor = nullptr;
  // In the 3D application the frame made its editor in its constructor, so that one is shown again
  // with its contents. Under another kind of frame AppFrame gives null and a new editor is made.
  if (Graph3DAplWindow* app = AppFrame(frame); app != nullptr && app->Editor() != nullptr) {
    editor = app->Editor();
  } else {
    editor = new DDDGraphEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  }
  frame->ShowPrimaryWindow(editor, true);
  frame->ActivateWindow(editor, focus);
  return editor;
}

// The 3D graph window runs full height; opened by the draw command it
// draws the selected surfaces at once.
QVModuleWindow* Create3DGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // The search goes by kGraph3DWindowKind whichever command came in, so a draw command reuses a
  // graph window that is already open.
  QVModuleWindow* window = frame->FindWindowByKind(kGraph3DWindowKind);
  if (window != nullptr) {
    frame->ActivateWindow(window, focus);
  } else {
    auto* created = new DDDGraphWindow(QVMainFrame::ModuleArea(), frame);
    // The bitmap is tested before ShowPrimaryWindow, so a window that got none can be deleted
    // without having been shown.
    if (created->Picture() == nullptr || created->Picture()->Bitmap() == nullptr) {
      delete created;
      shell::ShowErrorBox(kInsufficientMemory, 0);
      return nullptr;
    }
    window = created;
    frame->ShowPrimaryWindow(window, true);
    frame->ActivateWindow(window, focus);
  }
  // The window itself holds the focus: its keys turn and zoom the picture.
  if (focus) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window);
  }
  if (command == cmd3d::kDraw3D) {
    // The draw command is handed straight to the window, not queued, so it is handled before this
    // function returns and after the window was shown and activated.
    PegMessage draw(PegSignalType(cmd3d::kDraw3D, kSignalClicked), window, nullptr);
    draw.iData = cmd3d::kDraw3D;
    window->HandleMessage(draw);
  }
  return window;
}

// A notebook strip's 3D editor and 3D graph window: the surfaces and the
// view live in "system", which the strip's settings image brings along.
QVModuleWindow* CreateStripSurfaceEditor(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*,
                                         const char*) {
  if (frame == nullptr) return nullptr;
  return new DDDGraphEditorWindow(rect, frame->ActiveWindow(), nullptr, frame);
}

// Unlike Create3DGraphWindow, this shows no error box when the bitmap is missing; the caller just
// gets null.
QVModuleWindow* CreateStrip3DGraphWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*,
                                         const char*) {
  if (frame == nullptr) return nullptr;
  auto* window = new DDDGraphWindow(rect, frame);
  if (window->Picture() == nullptr || window->Picture()->Bitmap() == nullptr) {
    delete window;
    return nullptr;
  }
  return window;
}

// The static_cast is covered only by the type_code comparison, so a caller must pair Window with
// the kind that belongs to that class.
template <class Window>
Window* ActiveOfKind(uint8_t kind) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kind) return nullptr;
  return static_cast<Window*>(active);
}

std::string Shown(const std::string& text) { return Utf8FromCalcTextEscaped(text.c_str()); }

// The buffer starts zeroed, so the result is an empty string if BcdToText writes nothing.
std::string NumberText(const OBCD& x) {
  char text[48] = {};
  BcdToText(&x, text, sizeof text);
  return text;
}

}  // namespace

Graph3DAplWindow::Graph3DAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  editor_ = new DDDGraphEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, this);
  ShowPrimaryWindow(editor_, false);
  SetBaseWindow(editor_);
}

// The kernel is started before the frame, whose constructor already builds the editor. Focus is
// set last, once the frame hangs in the presentation manager's tree.
void Launch3DGraphApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  auto* frame = new Graph3DAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  DDDGraphEditorWindow* editor = frame->Editor();
  PegThing* target = editor->GetFocusTarget();
  manager->SetFocus(target != nullptr ? target : editor);
}

void Register3DGraphApplication() {
  shell::RegisterApplication(k3DGraphApplicationIndex, Launch3DGraphApplication);
  // The 3D graph window does not run on the landscape screen.
  shell::SetApplicationPortraitOnly(k3DGraphApplicationIndex, true);
  // The braces turn the two window kinds into uint16_t; the entries need one common type for the
  // loop's initializer list to compile.
  for (uint16_t window : {uint16_t{kEditor3DWindowKind}, uint16_t{kGraph3DWindowKind}, cmd3d::kDraw3D})
    shell::SetWindowPortraitOnly(window);
  shell::RegisterModuleWindow(kEditor3DWindowKind, CreateSurfaceEditor);
  shell::RegisterStripWindow(kEditor3DWindowKind, CreateStripSurfaceEditor);
  shell::RegisterStripWindow(kGraph3DWindowKind, CreateStrip3DGraphWindow);
  shell::RegisterModuleWindow(kGraph3DWindowKind, Create3DGraphWindow);
  // Both ids lead to the same creator, which looks at the id it receives to decide whether to draw
  // at once.
  shell::RegisterModuleWindow(cmd3d::kDraw3D, Create3DGraphWindow);
  RegisterWindowDump(kEditor3DWindowKind, Dump3DGraphEditor);
  RegisterWindowDump(kGraph3DWindowKind, Dump3DGraphWindow);
  shell::RegisterApplicationDataReset("Graph", Reset3DGraphData);
}

bool Dump3DGraphEditor(std::FILE* out) {
  auto* editor = ActiveOfKind<DDDGraphEditorWindow>(kEditor3DWindowKind);
  if (editor == nullptr || PopupCoversFrame() || editor->Notebook() == nullptr) return false;
  DDDGraphNoteBook* book = editor->Notebook();
  // Pages count from 0 inside the notebook and from 1 in the dump, so page 0 prints as sheet=1.
  std::fprintf(out, "editor3d sheet=%u kind=%u\n", book->CurrentPage() + 1u, book->Kind());
  std::string tabs;
  for (uint8_t page = 0; page < book->PageCount(); ++page) {
    if (page > 0) tabs += "|";
    tabs += Shown(book->TabText(page) != nullptr ? book->TabText(page) : "");
  }
  std::fprintf(out, "tabs %s\n", tabs.c_str());
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  // Line and field count from 1, which leaves "focus 0 0" to mean that no field holds the focus.
  // With the focus in the second field of the third line, the dump says "focus 3 2".
  uint32_t focusLine = 0, focusField = 0, k = 0;
  for (DDDLineControl* line : book->Lines()) {
    ++k;
    std::fprintf(out, "line %u %s %d %04X %04X %s", k, Shown(line->Label(0)).c_str(), line->IsSelected() ? 1 : 0,
                 line->Colour(), line->Colour2(), Shown(line->Field(0)->Text()).c_str());
    // Fields 1 and 2 are read for a parametric line only; other lines print field 0 alone, and the
    // focus search below keeps to the same limit.
    if (line->IsParametric()) {
      for (int i = 1; i < 3; ++i)
        std::fprintf(out, " | %s %s", Shown(line->Label(i)).c_str(), Shown(line->Field(i)->Text()).c_str());
    }
    std::fprintf(out, "\n");
    // The focus may sit on a window inside the field, so the test asks for an ancestor and not for
    // the field itself.
    for (int i = 0; i < (line->IsParametric() ? 3 : 1); ++i)
      if (focus != nullptr && line->Field(i)->IsAncestorOf(focus)) focusLine = k, focusField = i + 1u;
  }
  std::fprintf(out, "focus %u %u\n", focusLine, focusField);
  // If the status bar is missing or of another class, the cast gives null and both texts print
  // empty, but the line is still written.
  auto* bar = dynamic_cast<GraphStatusBar*>(editor->StatusBar());
  std::fprintf(out, "status %s %s\n", bar != nullptr ? Shown(bar->FieldText(2)).c_str() : "",
               bar != nullptr ? Shown(bar->FieldText(3)).c_str() : "");
  return true;
}

bool Dump3DGraphWindow(std::FILE* out) {
  auto* window = ActiveOfKind<DDDGraphWindow>(kGraph3DWindowKind);
  if (window == nullptr || PopupCoversFrame()) return false;
  std::fprintf(out, "graph3d mode=%u theta=%d phi=%d scale=%d functions=%u current=%u\n", window->Mode(),
               window->Theta(), window->Phi(), window->Scale(), window->FunctionCount(), window->CurrentFunction());
  // Surfaces are numbered from 0 here, while the editor dump numbers its lines from 1.
  for (uint32_t i = 0; i < window->FunctionCount(); ++i)
    std::fprintf(out, "surface %u %u %04X %04X %s\n", i, window->FunctionKind(i), window->FillColour(i),
                 window->LineColour(i), Shown(window->DisplayText(i)).c_str());
  std::fprintf(out, "input %s\n", Shown(window->InputText()).c_str());
  // The trace line is left out altogether when there is no trace point, so a reader of the dump
  // can't count on a fixed number of lines.
  if (const TracePoint3D* t = window->Trace()) {
    std::fprintf(out, "trace %d %d %s %s %s %d %d %d\n", t->rowIndex, t->columnIndex, NumberText(t->pointX).c_str(),
                 NumberText(t->pointY).c_str(), NumberText(t->pointZ).c_str(), t->screenX, t->screenY, t->outside);
  }
  std::string readouts;
  // A slot without a prompt still gets its separator, which keeps the six positions fixed: with
  // texts a and c in slots 0 and 2 alone, the result is "a||c|||".
  for (int i = 0; i < 6; ++i) {
    if (i > 0) readouts += "|";
    if (OBCDPrompt* prompt = window->ValuePrompt(i)) {
      const char* text = prompt->GetDisplayText();
      readouts += Shown(text != nullptr ? text : "");
    }
  }
  std::fprintf(out, "readout %s\n", readouts.c_str());
  std::fprintf(out, "patches %u\n", window->PatchesDrawn());
  return true;
}

}  // namespace graphtable
