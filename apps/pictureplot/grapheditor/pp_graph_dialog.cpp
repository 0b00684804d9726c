/*
 * Runs the modal dialog around five equation lines and turns the ticked ones into function objects
 * for the caller. Run creates the dialog; during Execute, HandleMessage sends menu commands to
 * EditCommand, which works through the line whose focus flag is set, and saves the lines before it
 * passes a close on. After "Draw" or "Dynamic", TakeFunctions reaches the dialog through gCurrent,
 * builds the functions and moves them out. That has to happen before gCurrent is cleared and the
 * pending messages are dispatched, since the dialog is destroyed with them.
 */
#include "apps/pictureplot/grapheditor/pp_graph_dialog.h"

#include <string>

#include "apps/pictureplot/grapheditor/generated/graph_editor_menus.h"
#include "apps/pictureplot/grapheditor/graph_editor_store.h"
#include "apps/pictureplot/grapheditor/pp_equation_line_control.h"
#include "apps/pictureplot/grapheditor/pp_labeled_math_window.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "algebra/core/runtime/result_codes.h"
#include "framework/dialogs/exit_save_warning.h"
#include "framework/documents/kept_document_room.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"
#include "matheditor/rows/positioning_window.h"
#include "mathml/unicode_converter.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/messages.h"

namespace {

constexpr int32_t kTitleMessage = 22;
constexpr uint16_t kListStyle = 2;
constexpr uint16_t kButtonStyle = 0x8080;
constexpr uint16_t kButtonColour = 0xFFFF;
constexpr uint16_t kCutCommand = 1026;
constexpr uint16_t kCopyCommand = 1027;
constexpr uint16_t kPasteCommand = 1028;
constexpr uint16_t kSelectAllCommand = 1030;
constexpr uint16_t kClearAllCommand = 1031;

PPGraphDialog* gCurrent = nullptr;
PPDynamicSlidersHook gSlidersHook = nullptr;

// The template of a Built-In command without its leading "y=", or null.
const char* TemplateText(uint16_t command) {
  // A list ends at the entry whose text, id and style are all zero; an entry with only some of
  // them zero does not stop the walk. The result points into the menu table: a text "y=x" gives
  // "x".
  for (const PegMenuDescription* list : {kPPGraphEditorMenus2, kPPGraphEditorMenus3})
    for (const PegMenuDescription* e = list; e->text != nullptr || e->id != 0 || e->style != 0; ++e)
      if (e->id == command && e->text != nullptr && e->text[0] == 'y' && e->text[1] == '=') return e->text + 2;
  return nullptr;
}

// Null passes through this helper and the next, so callers need one test for a missing line, input
// or math window.
PPLabeledMathWindow* WindowOf(const PPQVEquationLineControl* line) { return line != nullptr ? line->Window() : nullptr; }

MathWindowQV* MathOf(const PPQVEquationLineControl* line) {
  PPLabeledMathWindow* window = WindowOf(line);
  return window != nullptr ? window->GetMathWindow() : nullptr;
}

}  // namespace

PPGraphDialog* PPGraphDialog::Current() { return gCurrent; }

void SetPicturePlotDynamicSlidersHook(PPDynamicSlidersHook hook) { gSlidersHook = hook; }

PPGraphDialog::PPGraphDialog()
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kTitleMessage, "Graph Editor"), 1) {
  // The menu bar belongs to the decoration; the controls' area starts below it.
  menuBar = new PegMenuBar(kPPGraphEditorMenusDescription, kTypeMenuBar);
  QVDialog::AddChild(menuBar, false);
  // Worked out again now that the menu bar is a child, because the margins below start from the
  // client.top this leaves.
  UpdateClientRect();
  client = PegRect::Make(static_cast<int16_t>(outer.left + 5), static_cast<int16_t>(client.top + 2),
                         static_cast<int16_t>(outer.right - 5), static_cast<int16_t>(outer.bottom - 7));
  Positioning()->Resize(client);
  const PegRect c = Positioning()->client;
  listWindow = new rows::ValidatingPositioningWindow(
      PegRect::Make(c.left, c.top, static_cast<int16_t>(c.right - 4), static_cast<int16_t>(c.bottom - 40)), kListStyle);
  listWindow->RemoveStatus(kStatusAcceptsFocus);
  listWindow->SetScrollMode(kScrollVAlways);
  AddChild(listWindow, false);
  // This pass lays all five lines over the same list area. The one at the end of the constructor
  // replaces them with lines stacked one below the other.
  MakeLines(false);
  struct ButtonSpec {
    int32_t message;
    const char* fallback;
    uint16_t id;
    int16_t left;
  };
  // Each button is 98 columns wide, both edges counted. For c.left 0 and c.right 309 they span 2
  // to 99, 107 to 204 and 212 to 309.
  const ButtonSpec buttons[3] = {
      {3172, "Draw", kPPDrawButtonId, static_cast<int16_t>(c.left + 2)},
      {3173, "Dynamic", kPPDynamicButtonId, static_cast<int16_t>(c.left + (c.right - c.left + 1) / 2 - 48)},
      {105, "Close", kPPCloseButtonId, static_cast<int16_t>(c.right - 97)},
  };
  for (const ButtonSpec& b : buttons) {
    const auto top = static_cast<int16_t>(c.bottom - 35);
    AddChild(new PegTextButton(PegRect::Make(b.left, top, static_cast<int16_t>(b.left + 97), static_cast<int16_t>(top + 34)),
                               shell::MessageTextOr(b.message, b.fallback), b.id, kButtonStyle, kButtonColour),
             false);
  }
  // Each slot starts with an object: CollectFunctions replaces only an existing one, and an
  // unticked line hands over the one made here.
  for (gfunction*& f : functions) f = new gfunction();
  MakeLines(true);
}

PPGraphDialog::~PPGraphDialog() {
  // Slots emptied by TakeFunctions are null by now, and deleting null does nothing, so functions
  // handed over stay with their new owner.
  for (gfunction*& f : functions) {
    delete f;
    f = nullptr;
  }
  if (gCurrent == this) gCurrent = nullptr;
}

void PPGraphDialog::MakeLines(bool stacked) {
  DrawBracket bracket(this);
  // Queued messages may still name the lines about to be deleted, so they are delivered while
  // those lines exist.
  if (stacked) rows::DispatchPending();
  int16_t top = listWindow->client.top;
  for (int32_t i = 0; i < 5; ++i) {
    if (lines[i] != nullptr) {
      listWindow->RemoveChild(lines[i], false);
      delete lines[i];
      lines[i] = nullptr;
    }
    PegRect area = listWindow->client;
    // The list's full height is only a starting size at the next free row; Create fits the line to
    // its input.
    if (stacked) {
      const int16_t height = static_cast<int16_t>(area.bottom - area.top);
      area.top = top;
      area.bottom = static_cast<int16_t>(top + height);
    }
    PPQVEquationLineControl* line = PPQVEquationLineControl::Create(area, i);
    if (stacked) {
      // Its own height fitted, the line moves to its place in the stack.
      PegRect r = line->outer;
      const int16_t dy = static_cast<int16_t>(top - r.top);
      r.top = static_cast<int16_t>(r.top + dy);
      r.bottom = static_cast<int16_t>(r.bottom + dy);
      line->Resize(r);
      // Rectangles include their last row, so a line from 50 to 78 puts the next top at 79.
      top = static_cast<int16_t>(line->outer.bottom + 1);
    }
    listWindow->AddChild(line, false);
    lines[i] = line;
  }
}

PegThing* PPGraphDialog::GetFocusTarget() {
  if (lines[0] != nullptr)
    if (PegThing* first = lines[0]->GetFocusTarget()) return first;
  return QVAutoFitDialog::GetFocusTarget();
}

PPQVEquationLineControl* PPGraphDialog::FocusedLine() const {
  for (PPQVEquationLineControl* line : lines)
    if (line != nullptr && line->HasFocus()) return line;
  return nullptr;
}

int32_t PPGraphDialog::FocusedLineNumber() const {
  for (int32_t i = 0; i < 5; ++i)
    if (lines[i] != nullptr && lines[i]->HasFocus()) return i + 1;
  return 0;
}

int32_t PPGraphDialog::SaveLines() {
  int32_t result = 0;
  for (int32_t i = 0; i < 5; ++i) {
    PPLabeledMathWindow* window = WindowOf(lines[i]);
    MathWindowQV* math = MathOf(lines[i]);
    if (window == nullptr || math == nullptr) continue;
    QVString text;
    math->GetNormalizedText(text, false);
    // An empty line is not stored, so its variable keeps what it held.
    if (text.IsEmpty()) continue;
    const int32_t code = StoreGraphLine(i, text.Text(), lines[i]->IsTicked(), window->Colour());
    // A failure does not end the loop, so later lines still get stored. Codes 0, 5 and 7 in a row
    // give 5.
    if (result == 0) result = code;
  }
  return result;
}

bool PPGraphDialog::SaveLinesOrAsk() {
  if (SaveLines() != kCasErrInsufficientMemory) return true;
  // A line main memory has no room for keeps its old function stored: the
  // warning asks whether to leave without the change (OK), to look at the
  // memory (MEM) or to stay (Cancel).
  const uint32_t answer = ShowExitSaveWarning(static_cast<uint32_t>(kKeptDocumentUnsavedCode));
  // MEM opens the variable manager and still counts as staying, so the dialog remains for another
  // try.
  if (answer == kButtonRetry) kit_shell::OpenVariableManager();
  return answer != kButtonCancel && answer != kButtonRetry;
}

void PPGraphDialog::CollectFunctions() {
  for (int32_t i = 0; i < 5; ++i) {
    PPLabeledMathWindow* window = WindowOf(lines[i]);
    // lines[i] can be used without its own test, since WindowOf returns null for a missing line.
    if (window == nullptr || !lines[i]->IsTicked()) continue;
    if (functions[i] == nullptr || functions[i]->GetTypeCode() != 17) continue;
    QVString text;
    window->GetText(text);
    auto* made = new gfunction(text.Text());
    // The colour the graph is drawn in.
    made->attrB = window->Colour();
    // The new object is complete before the old one goes, so the slot does not point to a deleted
    // function.
    delete functions[i];
    functions[i] = made;
  }
}

std::unique_ptr<PPGraphFunctions> PPGraphDialog::TakeFunctions() {
  PPGraphDialog* dialog = gCurrent;
  if (dialog == nullptr) return nullptr;
  dialog->CollectFunctions();
  auto taken = std::make_unique<PPGraphFunctions>();
  for (int32_t i = 0; i < 5; ++i) {
    (*taken)[static_cast<size_t>(i)].reset(dialog->functions[i]);
    // Ownership has moved to the array; clearing the slot keeps the destructor from deleting the
    // function as well.
    dialog->functions[i] = nullptr;
  }
  return taken;
}

std::unique_ptr<PPGraphFunctions> PPGraphDialog::Run(int32_t* analysisState) {
  if (PegGetPresentationManager() == nullptr || PegGetMessageQueue() == nullptr) return nullptr;
  auto* dialog = new PPGraphDialog();
  gCurrent = dialog;
  const uint16_t result = dialog->Execute();
  std::unique_ptr<PPGraphFunctions> taken;
  if (result == kPPDrawButtonId || result == kPPDynamicButtonId) {
    taken = TakeFunctions();
    // The caller's state is written for "Dynamic" only; after "Draw" or "Close" it keeps its
    // value.
    if (result == kPPDynamicButtonId && analysisState != nullptr) *analysisState = kPPSliderState;
  }
  // The dialog is destroyed with the pending messages: nothing reaches it
  // through the pointer afterwards.
  gCurrent = nullptr;
  rows::DispatchPending();
  return taken;
}

std::unique_ptr<PPGraphFunctions> RunPicturePlotGraphEditor(int32_t* analysisState) {
  std::unique_ptr<PPGraphFunctions> taken = PPGraphDialog::Run(analysisState);
  // The lines live in "py1" to "py5", which the Picture Plot document
  // carries and a new start of the application takes back from it: the
  // document is marked changed so that leaving saves them with it.
  QVMainFrame* frame = GetMainFrame();
  auto* window = frame != nullptr ? dynamic_cast<PicturePlotModuleWindow*>(frame->FindWindowByKind(kPicturePlotWindowKind))
                                  : nullptr;
  // This runs even when no functions were taken, because "Close" stores the lines too. The second
  // mark is passed back with its present value.
  if (QVSpreadSheetDocument* doc = window != nullptr ? window->Sheet() : nullptr)
    doc->SetModifiedMarks(true, doc->Modified2());
  return taken;
}

void PPGraphDialog::PrepareSliderWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* graph = frame != nullptr ? frame->FindWindowByKind(kPicturePlotGraphWindowKind) : nullptr;
  if (graph == nullptr || gSlidersHook == nullptr) return;
  const int32_t code = gSlidersHook(graph);
  // Codes 0 and 24 pass without a box. Any other is shown, but not returned, so it does not hold
  // up the closing of the dialog.
  if (code != 0 && code != 24) shell::ShowErrorBox(code, 0);
}

int32_t PPGraphDialog::EditCommand(uint16_t command, const PegMessage& message) {
  PPQVEquationLineControl* focused = FocusedLine();
  PPLabeledMathWindow* window = WindowOf(focused);
  MathWindowQV* math = MathOf(focused);
  switch (command) {
    case kCutCommand:
      // A non-null math window implies a non-null input, as MathOf goes through WindowOf, so
      // window is used without a test of its own.
      if (math != nullptr) {
        math->Cut();
        window->Commit(true);
      }
      break;
    case kCopyCommand:
      if (math != nullptr) math->Copy();
      break;
    case kPasteCommand:
      if (math != nullptr) {
        math->Paste();
        window->Commit(true);
      }
      break;
    case kSelectAllCommand:
      if (math != nullptr) {
        DrawBracket bracket(this);
        math->MoveCursorToEnd();
      }
      break;
    case kClearAllCommand:
      if (shell::AnswerConfirms(shell::ConfirmClearAll())) {
        DrawBracket bracket(this);
        // Works on every line that has a math window, whether or not one has the focus. The undo
        // state is saved before the deletion, while it can still take in the content, and the
        // cursor stays visible only in the focused line.
        for (PPQVEquationLineControl* line : lines) {
          MathWindowQV* m = MathOf(line);
          if (m == nullptr) continue;
          m->SaveUndoState();
          m->SelectAll();
          m->DeleteSelection();
          if (line != focused) m->HideCursor();
        }
      }
      break;
    default:
      // With no focused line, or no "y=" entry for the command, nothing is inserted.
      if (const char* text = TemplateText(command); text != nullptr && math != nullptr) math->InsertText(QVString(text));
      break;
  }
  // The base class gets the message after every edit command, even when no line had the focus or
  // the clearing was refused.
  return QVAutoFitDialog::HandleMessage(message);
}

int32_t PPGraphDialog::HandleMessage(const PegMessage& message) {
  const bool isSignal = message.type >= kMsgFirstSignal;
  switch (message.type) {
    case kMsgClose:
    case kMsgCloseRequest:
    case kMsgPause:
    case kMsgWindowClosing:
      // No question is asked on these ways out: a lack of memory is noted with the shell and the
      // message goes on. The "Close" button below lets the user stay instead.
      if (SaveLines() == kCasErrInsufficientMemory)
        shell::SetExitSaveError(static_cast<uint32_t>(kKeptDocumentUnsavedCode));
      return QVAutoFitDialog::HandleMessage(message);
    case PegSignalType(kPPCloseButtonId, kSignalClicked):
      // Returning without the base class keeps the dialog open.
      if (!SaveLinesOrAsk()) return 0;
      return QVAutoFitDialog::HandleMessage(message);
    case kMsgGainFocus:
      QVAutoFitDialog::HandleMessage(message);
      // The first line on opening. Coming back from a box or the colour
      // dialog, the line that opened it keeps the focus (and its caret).
      if (!focusGiven_ && lines[0] != nullptr) {
        // Set before the focus is moved, so a further gain-focus message caused by the move does
        // not start it again.
        focusGiven_ = true;
        rows::FocusInputField(lines[0]->Window());
      }
      return 0;
    case kMsgLoseFocus:
      rows::DispatchPending();
      return QVAutoFitDialog::HandleMessage(message);
    case kMsgKey:
      return QVAutoFitDialog::HandleMessage(message);
    case kPPLineCommitted:
      // A commit in one line lays out the inputs of all the lines again.
      for (PPQVEquationLineControl* line : lines)
        if (PPLabeledMathWindow* window = WindowOf(line)) window->Layout();
      return QVAutoFitDialog::HandleMessage(message);
    default:
      break;
  }
  // The type has to match the id carried in iData. A cut command has 1026 in both; a line's tick
  // note carries its index, 0 to 4, in iData and a type built from another id, so it falls through
  // to the base class.
  if (isSignal && message.type == PegSignalType(static_cast<uint16_t>(message.iData), kSignalClicked)) {
    const auto command = static_cast<uint16_t>(message.iData);
    if (command == kCutCommand || command == kCopyCommand || command == kPasteCommand ||
        command == kSelectAllCommand || command == kClearAllCommand ||
        (command >= kPPFirstTemplateCommand && command <= kPPLastTemplateCommand))
      return EditCommand(command, message);
    if (command == kPPDrawButtonId || command == kPPDynamicButtonId) {
      if (!SaveLinesOrAsk()) return 0;
      // Reached only when the save let the dialog go on, so a user who chose to stay gets no
      // slider window.
      if (command == kPPDynamicButtonId) PrepareSliderWindow();
      // The base class is given a click on OK in place of this button. The button's own id is
      // returned, the value Run looks for in the result of Execute.
      PegMessage ok = message;
      ok.type = PegSignalType(kButtonOk, kSignalClicked);
      ok.iData = kButtonOk;
      QVAutoFitDialog::HandleMessage(ok);
      return command;
    }
  }
  return QVAutoFitDialog::HandleMessage(message);
}

bool DumpPicturePlotGraphEditor(PegThing* thing, std::FILE* out) {
  // A null pointer or another kind of thing makes the cast null, and nothing is written.
  auto* dialog = dynamic_cast<PPGraphDialog*>(thing);
  if (dialog == nullptr) return false;
  std::fprintf(out, "grapheditor focus=%d\n", static_cast<int>(dialog->FocusedLineNumber()));
  for (int32_t i = 0; i < 5; ++i) {
    PPQVEquationLineControl* line = dialog->lines[i];
    PPLabeledMathWindow* window = WindowOf(line);
    if (window == nullptr) continue;
    QVString text;
    window->GetText(text);
    // Numbers come from the index plus one, so a line without an input leaves a gap and does not
    // shift the later ones.
    std::fprintf(out, "line %d %s %d 0x%04X %s\n", static_cast<int>(i + 1), Utf8FromCalcText(window->LabelText()).c_str(),
                 line->IsTicked() ? 1 : 0, static_cast<unsigned>(window->Colour()), Utf8FromCalcText(text.Text()).c_str());
  }
  return true;
}
