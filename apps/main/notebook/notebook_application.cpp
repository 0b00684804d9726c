/*
 * Starts the notebook application and supplies its frame, its status bar and its text dump. The
 * launch function builds the frame around one notebook window, which becomes both the primary and
 * the base window, and queues a start message for it. The frame then redirects a few messages, New
 * to the base window and Undo/Redo to an open plot window, and leaves the others to QVMainFrame.
 * The status bar swaps the inherited fields for its own and fits their widths to the mode at each
 * refresh.
 */
#include "apps/main/notebook/notebook_frame.h"

#include <new>

#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/notebook/linkable_math.h"
#include "apps/main/notebook/note_windows.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/documents/stream_object_makers.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/picture_plot_windows.h"

namespace {

constexpr uint16_t kFieldLock = 10;
constexpr uint16_t kCmdCloseFrame = 3845;
constexpr uint16_t kCmdFrameNew = 1913;
constexpr uint16_t kMsgFrameModalStart = 71;
constexpr uint16_t kMsgFrameModalStarted = 72;
constexpr uint16_t kMsgUndoRedo = 3846;
// The setup fields (width, id) and the widths of fields 2 and 3 by mode.
constexpr struct {
  uint16_t width;
  uint16_t id;
} kSetupFields[] = {{53, kStatusFieldMode}, {96, kStatusFieldDecimal}, {48, kStatusFieldComplex}, {44, kStatusFieldAngle}};
// Both pairs add up to 149, so the two fields together take the same room in either mode and what
// follows them need not move.
constexpr int16_t kModeWidthAlgebra = 53;
constexpr int16_t kModeWidthAssistant = 66;
constexpr int16_t kDecimalWidthAlgebra = 96;
constexpr int16_t kDecimalWidthAssistant = 83;
// The calculator's lock character.
constexpr char kLockGlyph[] = "\xEE\x7B";

const PegMenuDescription kFrameMenu[] = {
    {"", 40, kCmdCloseFrame, 0x8000, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kFrameMenuBar[] = {
    {nullptr, 39, 1900, kMenuEnabled, kFrameMenu},
    {nullptr, -1, 0, 0, nullptr},
};

WorksheafModuleWindow* NewNotebookWindow(QVMainFrame* frame) {
  return new WorksheafModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, nullptr);
}

QVModuleWindow* CreateNotebookWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  // A notebook already on the frame is returned as it is, and the focus argument then has no
  // effect.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kNotebookWindowKind)) return shown;
  WorksheafModuleWindow* window = NewNotebookWindow(frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

}  // namespace

// ---- Frame ------------------------------------------------------------------------------------

int32_t WorksheafApp::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kCmdFrameNew, 8)) {
    // The base window is asked, not the active one, so New reaches the notebook while another
    // window is in front. With any other base window the message goes on to the handling below.
    QVModuleWindow* base = BaseWindow();
    if (base != nullptr && base->type_code == kNotebookWindowKind) {
      PegMessage to(PegSignalType(kCmdWshfNew, 8), base, this);
      return base->HandleMessage(to);
    }
  }
  if (message.type == kMsgUndoRedo || message.type == PegSignalType(kMsgUndoRedo, 8)) {
    // A Picture Plot window opened from a strip takes Undo/Redo itself
    // (once: what it passes back up goes to the frame's own handling).
    static bool forwarding = false;
    QVModuleWindow* plot = shell::FindPicturePlotWindow(shell::PicturePlotWindow::kModule, this);
    if (plot != nullptr && !forwarding) {
      PegMessage to = message;
      to.target = plot;
      to.source = this;
      // The flag is up just while the plot window works. If that window sends Undo/Redo back here,
      // the test above fails and the message falls through to QVMainFrame instead of circling
      // between the two.
      forwarding = true;
      const int32_t result = plot->HandleMessage(to);
      forwarding = false;
      return result;
    }
  }
  if (message.type == kMsgFrameModalStart) {
    // The windows in both halves of the frame are told, each with a message addressed to it; with
    // only one window shown the other pointer is null.
    for (QVModuleWindow* w : {ActiveWindow(), GetOtherVisibleWindow()}) {
      if (w == nullptr) continue;
      PegMessage to(kMsgFrameModalStarted, w, this);
      w->HandleMessage(to);
    }
    return 0;
  }
  return QVMainFrame::HandleMessage(message);
}

const PegMenuDescription* WorksheafApp::GetMenuBarDescription() { return kFrameMenuBar; }

// ---- Status bar -------------------------------------------------------------------------------

WshfStatusBar::WshfStatusBar() {
  // The Main fields go; the lock field and the four setup fields of the
  // notebook's widths take their place, the Algebra/Assistant field first.
  while (PegThing* field = first_child) {
    // RemoveChild only unlinks the field, so it is deleted separately. Unlinking first also moves
    // first_child on, which ends the loop.
    RemoveChild(field, false);
    delete field;
  }
  // The field it pointed to has just been deleted, so it must be cleared before new fields are
  // added.
  last_field_ = nullptr;
  PegStatusBar::AddTextField(10, kFieldLock, " ");
  for (const auto& [width, id] : kSetupFields) PegButtonStatusBar::AddTextField(width, id, "");
  if (PegThing* mode = FindField(kStatusFieldMode)) {
    // Taken out and put back, the field changes its place among the children; it is the same
    // object throughout.
    RemoveChild(mode, false);
    AddChild(mode, false);
  }
}

int32_t WshfStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == 296) return 0;
  return RUNCASButtonStatusBar::HandleMessage(message);
}

void WshfStatusBar::Refresh() {
  DrawBracket bracket(this);
  SetFieldText(kFieldLock, locked_ != 0 ? kLockGlyph : " ");
  PegPrompt* mode = FindField(kStatusFieldMode);
  PegPrompt* decimal = FindField(kStatusFieldDecimal);
  if (mode != nullptr && decimal != nullptr) {
    const bool algebra = CasIsAlgebraMode();
    PegRect r = mode->outer;
    r.right = static_cast<int16_t>(r.left + (algebra ? kModeWidthAlgebra : kModeWidthAssistant) - 1);
    // Resized only when the rectangle differs, so a refresh without a mode change leaves the field
    // alone.
    if (!(r == mode->outer)) mode->Resize(r);
    PegRect d = decimal->outer;
    // The decimal field starts two free pixels after the mode field. With the mode field at 20,
    // Algebra gives 20 to 72 and 75 to 170, Assistant 20 to 85 and 88 to 170: the right end is the
    // same.
    d.left = static_cast<int16_t>(r.right + 3);
    d.right = static_cast<int16_t>(d.left + (algebra ? kDecimalWidthAlgebra : kDecimalWidthAssistant) - 1);
    if (!(d == decimal->outer)) decimal->Resize(d);
  }
  // The base class refreshes after the fields have the widths of the current mode.
  RUNCASButtonStatusBar::Refresh();
  Invalidate();
  PostRedraw();
}

void WshfStatusBar::SetLocked(bool locked) {
  locked_ = locked ? 1 : 0;
  Refresh();
}

// ---- Application ------------------------------------------------------------------------------

void LaunchWorksheafApplication(PegPresentationManager* manager) {
  // The kernel comes first, as the status bar asks it for the Algebra mode when it refreshes.
  shell::StartAlgebraKernel();
  // Rectangles include their right and bottom edges, hence the -1: a display 320 wide ends at 319.
  auto* frame = new WorksheafApp(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  WorksheafModuleWindow* window = NewNotebookWindow(frame);
  frame->ShowPrimaryWindow(window, false);
  // HandleMessage finds the notebook for the New command through this setting.
  frame->SetBaseWindow(window);
  manager->AddChild(frame, false);
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  // The window was shown without focus; its first strip gets it now that the frame hangs under the
  // manager.
  window->FocusStrip(window->FirstStrip(), true);
  // The work copy comes back at the start message, as the loop starts.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgStartRun, window));
}

void RegisterWorksheafApplication() {
  shell::RegisterApplication(kWorksheafApplicationIndex, LaunchWorksheafApplication);
  shell::RegisterModuleWindow(kNotebookWindowKind, CreateNotebookWindow);
  RegisterWindowDump(kNotebookWindowKind, DumpNotebook);
  RegisterNoteWindows();
  // Other applications' readers make the hot-link client and the linked
  // string by code (a Geometry drawing linked to a strip).
  RegisterStreamObjectMaker(kHotLinkMathClientType,
                            []() -> QVSequenceableObject* { return new (std::nothrow) QVHotLinkMathClient; });
  RegisterStreamObjectMaker(kLinkableMathStringType,
                            []() -> QVSequenceableObject* { return new (std::nothrow) LinkableMathString; });
}

WorksheafModuleWindow* ActiveNotebook() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kNotebookWindowKind) return nullptr;
  // The kind test above is what makes this cast valid.
  return static_cast<WorksheafModuleWindow*>(active);
}

bool DumpNotebook(std::FILE* out) {
  WorksheafModuleWindow* window = ActiveNotebook();
  // A box or dialog over the frame is what the screen shows.
  if (window == nullptr || PopupCoversFrame()) return false;
  const auto& strips = window->Notebook()->strips;
  PegThing* focused = window->FocusedStrip();
  // Counted from 1, so 0 says that no strip has the focus; the third strip gives focus=3.
  int focus = 0;
  for (size_t i = 0; i < strips.size(); ++i)
    if (strips[i] == focused) focus = static_cast<int>(i + 1);
  std::fprintf(out, "notebook strips=%zu focus=%d\n", strips.size(), focus);
  for (PegThing* strip : strips) {
    QVString text;
    // A strip without an inner math window keeps an empty text, and its line shows the letter
    // alone.
    if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->CopyLinearText(text, false);
    const std::string shown = Utf8FromCalcTextEscaped(text.Text());
    switch (strip->type_code) {
      case kStripMath:
        std::fprintf(out, "%c %s\n", WorksheafModuleWindow::IsAnswerLine(strip) ? 'A' : 'M', shown.c_str());
        break;
      case kStripText: std::fprintf(out, "T %s\n", shown.c_str()); break;
      case kStripHotLink: std::fprintf(out, "H %s\n", shown.c_str()); break;
      case kStripApplication:
        std::fprintf(out, "P%u %s\n", static_cast<unsigned>(static_cast<WorksheafContainer*>(strip)->StoredCode()),
                     shown.c_str());
        break;
      // Strips of other types print no line but are still in the strips= count, so the count can
      // exceed the lines that follow.
      default: break;
    }
  }
  return true;
}
