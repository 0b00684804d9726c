/*
 * Links the conics editor and the conics graph window to the application frame and the window
 * factory. The factory functions look for a window already shown in the frame before making one,
 * while the strip versions make a new one on each call. Launching builds a frame with the editor
 * as its base and then settles the focus. Registration also installs three hooks, through which
 * the graph window gets a kind's G-Solve mask, a mask bit's menu item and a computed answer. For
 * that answer the exact line texts from the analysis are evaluated at the edges of the view, so
 * the caller receives decimal end values to draw between.
 */
#include "apps/graphtable/conics/conics_application.h"

#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "apps/graphtable/conics/conic_analysis.h"
#include "apps/graphtable/conics/conic_tables.h"
#include "apps/graphtable/conics/conics_editor_window.h"
#include "apps/graphtable/conics/conics_equation.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/strip_graph_window.h"
#include "plot/graphwindow/variants/conics_graph_services.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace graphtable {

namespace {

constexpr uint16_t kCmdGraphApp = 3098;
// The conics graph window as Main's window drop-down ("CON") asks for it.
constexpr int32_t kInsufficientMemoryApp = 4;
// Capacity of the token buffer in bytes; a line whose token length reaches it is handled like one
// that fails to tokenise.
constexpr uint32_t kLineTokensApp = 2048;

QVModuleWindow* CreateConicsEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // A frame keeps one editor: a second request activates the one already there, so its text and
  // state are kept.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kConicsEditorWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  auto* window = new ConicsEditorWindow(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

// A notebook strip's conics editor and conics graph: the equation lives in
// "system", which the strip's settings image brings along; the notebook
// tells the graph to draw when an equation is stored.
QVModuleWindow* CreateStripConicsEditor(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*, const char*) {
  if (frame == nullptr) return nullptr;
  auto* window = new ConicsEditorWindow(rect, frame);
  // The opener is whichever window is active at this moment, so it has to be read before the new
  // window is shown or activated.
  window->SetOpener(frame->ActiveWindow());
  return window;
}

QVModuleWindow* CreateStripConicsGraphWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*,
                                             const char*) {
  return NewStripGraphWindow<ConicsGraphWindow>(rect, frame);
}

// The lookup by kind can find another variant of graph window, so both the cast and the variant
// must match. Null makes OpenConicsGraphWindow build a new window instead of taking over a
// different graph.
ConicsGraphWindow* ShownConicsGraphWindowApp(QVMainFrame* frame) {
  QVModuleWindow* shown = frame->FindWindowByKind(kGraphWindowKind);
  auto* graph = dynamic_cast<ConicsGraphWindow*>(shown);
  return graph != nullptr && graph->WindowKind() == kConicsGraphVariant ? graph : nullptr;
}

}  // namespace

// The conics graph window beside the editor, in the split view's lower
// half and active; 3098 draws the stored equation.
QVModuleWindow* OpenConicsGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  ConicsGraphWindow* window = ShownConicsGraphWindowApp(frame);
  if (window != nullptr) {
    frame->ActivateWindow(window, focus);
  } else {
    window = new ConicsGraphWindow(frame->GetSplitRect(frame->ActiveWindow()), frame);
    // Completeness is tested before the frame shows the window, so a window that failed to build
    // can be deleted here and the caller gets null after the error box.
    if (!window->IsComplete()) {
      delete window;
      shell::ShowErrorBox(kInsufficientMemoryApp, 0);
      return nullptr;
    }
    frame->ShowSecondaryWindow(window, true);
    frame->ActivateWindow(window, focus);
  }
  // Sent directly to the window once it is shown and active, so a reused window redraws the stored
  // equation just as a new one does. Other commands stop at opening.
  if (command == kCmdGraphApp) {
    PegMessage draw(kMsgCommand, window, nullptr);
    draw.iData = kCmdGraphApp;
    window->HandleMessage(draw);
  }
  return window;
}

namespace {

// The type code is compared first because the static_cast has no check of its own; null covers a
// missing frame, no active window and a different active window.
ConicsEditorWindow* ActiveConicsEditor() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kConicsEditorWindowKind) return nullptr;
  return static_cast<ConicsEditorWindow*>(active);
}

// A kind outside 0 to 17 gets an empty mask, which enables no item, so callers may pass an
// unchecked kind.
uint16_t ConicGSolveMask(int32_t kind) { return kind >= 0 && kind < kConicKindCount ? kConicKindMasks[kind] : 0; }

// The bit number is also the index into the item table: a mask of 5 has bits 0 and 2 set and so
// enables items 0 and 2. For a bit outside the table both outputs stay untouched.
bool ConicGSolveItemOf(int32_t bit, uint32_t* command, int32_t* message) {
  if (bit < 0 || bit >= kConicGSolveItemCount) return false;
  *command = kConicGSolveItems[bit].command;
  *message = static_cast<int32_t>(kConicGSolveItems[bit].message);
  return true;
}

// A line's text at a value of x (its constant for x = c).
OBCD LineValueAtApp(const std::string& text, const OBCD& x) {
  std::vector<uint8_t> tokens(kLineTokensApp, 0);
  uint32_t length = 0, position = 0;
  OBCD value{};
  if (TokeniseText(text.c_str(), tokens.data(), &length, &position) != 0 || length >= kLineTokensApp) {
    EvaluateGraphText("", "x", x, 0, &value);
    return value;
  }
  // The token string is built with its explicit length, so a zero byte among the tokens would not
  // cut it short.
  EvaluateGraphText(std::string(reinterpret_cast<const char*>(tokens.data()), length), "x", x, 0, &value);
  return value;
}

// Turns the analysis's result into the form the graph window takes. A status other than 0 is
// returned before anything is written, so the caller's previous answer survives a failure.
int32_t ComputeConicAnswer(const std::string& equation, uint32_t command, int32_t pointIndex, const OBCD* typed, const OBCD& xmin,
                const OBCD& xmax, ConicAnalysisAnswer* out) {
  ConicResult result;
  const int32_t code = ComputeConicCommand(equation, command, pointIndex, typed, &result);
  if (code != 0) return code;
  *out = ConicAnalysisAnswer();
  // Mapped case by case, not cast, so the two enumerations need not number their members alike.
  out->kind = result.kind == ConicResultKind::kPoint   ? ConicAnalysisAnswer::kPoint
              : result.kind == ConicResultKind::kValue ? ConicAnalysisAnswer::kValue
                                                       : ConicAnalysisAnswer::kLines;
  out->count = result.count;
  out->x = result.x;
  out->y = result.y;
  out->text = result.text;
  out->boxX = result.boxX;
  out->boxY = result.boxY;
  out->boxWhole = result.boxWhole;
  for (const ConicLine& line : result.lines) {
    ConicAnalysisLine drawn;
    drawn.type = line.type;
    drawn.first = LineValueAtApp(line.text, xmin);
    // Two end values fix a straight line. For y=2x+1 in a view from -5 to 5, first is -9 and
    // second is 11; for type 520, x=c, the constant serves as both.
    drawn.second = line.type == 520 ? drawn.first : LineValueAtApp(line.text, xmax);
    out->lines.push_back(drawn);
  }
  return 0;
}

}  // namespace

ConicsAplWindow::ConicsAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  editor_ = new ConicsEditorWindow(QVMainFrame::ModuleArea(), this);
  // Shown without focus, since the frame is not yet a child of the manager;
  // LaunchConicsApplication gives the focus afterwards.
  ShowPrimaryWindow(editor_, false);
  SetBaseWindow(editor_);
}

void LaunchConicsApplication(PegPresentationManager* manager) {
  // The kernel is started first because constructing the frame already constructs the editor.
  shell::StartAlgebraKernel();
  auto* frame = new ConicsAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  ConicsEditorWindow* editor = frame->Editor();
  // The focus goes to the innermost target available: the editor's own choice, then the math
  // window of its line, and the editor itself if neither exists.
  PegThing* target = editor->GetFocusTarget();
  if (target == nullptr && editor->Line() != nullptr) target = editor->Line()->GetMathWindow();
  manager->SetFocus(target != nullptr ? target : editor);
}

void InstallConicsGraphServices() {
  // Filled by position, so the order must follow the members of ConicsGraphServices.
  const ConicsGraphServices services{ConicGSolveMask, ConicGSolveItemOf, ComputeConicAnswer};
  SetConicsGraphServices(&services);
}

void RegisterConicsApplication() {
  shell::RegisterApplication(kConicsApplicationIndex, LaunchConicsApplication);
  shell::RegisterModuleWindow(kConicsEditorWindowKind, CreateConicsEditor);
  shell::RegisterStripWindow(kConicsEditorWindowKind, CreateStripConicsEditor);
  // 3098 by the factory; 3097 (Dynamic Graph) is the Graph & Table editor's
  // draw command there, so the conics editor opens that window directly.
  shell::RegisterModuleWindow(kCmdGraphApp, OpenConicsGraphWindow);
  // 3001, the window's own kind, opens it without drawing (the Program's
  // DrawConics draws there).
  shell::RegisterModuleWindow(kConicsGraphVariant, OpenConicsGraphWindow);
  // 222, the strip and Main drop-down's window of the conics graph.
  shell::RegisterModuleWindow(kConicsGraphWindowKind, OpenConicsGraphWindow);
  shell::RegisterStripWindow(kConicsGraphWindowKind, CreateStripConicsGraphWindow);
  RegisterWindowDump(kConicsEditorWindowKind, DumpConicsEditor);
  InstallConicsGraphServices();
}

// Returns false before writing anything when no conics editor is active or a popup covers the
// frame. The line and the stored equation are read separately, so the output shows when they
// differ.
bool DumpConicsEditor(std::FILE* out) {
  ConicsEditorWindow* editor = ActiveConicsEditor();
  if (editor == nullptr || PopupCoversFrame()) return false;
  std::fprintf(out, "conics %s\n", Utf8FromCalcTextEscaped(editor->LineText().c_str()).c_str());
  std::string stored;
  if (ReadConicsEquation(&stored)) std::fprintf(out, "stored %s\n", Utf8FromCalcTextEscaped(stored.c_str()).c_str());
  else std::fprintf(out, "stored\n");
  return true;
}

}  // namespace graphtable
