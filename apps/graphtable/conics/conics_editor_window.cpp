/*
 * Edits one conic equation on a math line and keeps the stored item in step with it. EXE in the
 * line is queued to the editor window, which reads the text back, parses it again and writes it
 * through StoreConicsEquation; losing activation, closing, pausing and destruction write it too.
 * Commands that move to a graph window store first and then clear saveOnLeave_, so that
 * OnActivationLost does not write a second time. Activation loads the stored text into the line. A
 * screen turn is a chain of messages tied together by rotating_.
 */
#include "apps/graphtable/conics/conics_editor_window.h"

#include "apps/graphtable/conics/conic_tables.h"
#include "apps/graphtable/conics/conics_application.h"
#include "apps/graphtable/conics/conics_dialog.h"
#include "apps/graphtable/conics/conics_equation.h"
#include "apps/graphtable/conics/generated/conics_editor_menus.h"
#include "framework/documents/kept_document_room.h"
#include "framework/framework_services.h"
#include "framework/controls/label_toolbar.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/graph_status_bar.h"
#include "storage/objects/qv_string.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kPromptMessageConics = 852;
constexpr int16_t kLineLimitConics = 30720;
constexpr int32_t kInsufficientMemoryConics = 4;
constexpr uint16_t kCmdGraphConics = 3098, kCmdDynamicConics = 3226, kCmdInsertConics = 3099, kCmdFitConics = 3100, kCmdClearAllConics = 3158;
constexpr uint16_t kCmdReloadConics = 3121, kCmdDynamicWindowConics = 3097;
constexpr uint16_t kMsgOpenWindowByIdConics = 3512, kMsgSetupCommandConics = 3841, kMsgAutoScrollConics = 3848;
// The editor receives 66 to start a turn, pushes 67 in answer, and posts 14 to itself once the
// resize has come, which ends the turn.
constexpr uint16_t kMsgTurnConics = 66, kMsgTurnedConics = 14, kMsgTurnDoneConics = 67;
constexpr LabelToolButton kEditorButtonsConics[] = {
    {kCmdGraphConics, "DRAW"}, {kCmdDynamicConics, "DYN"}, {kCmdInsertConics, "FORM"}, {kCmdFitConics, "FIT"}, {1905, "VIEW"}};

PegPromptLook PromptLookConics() {
  // Static because the look carries only a pointer to the colours, which must stay valid after
  // this function returns.
  static const uint16_t colours[2] = {0x633F, 0xFFFF};
  PegPromptLook look;
  look.colours = colours;
  look.shadow = 1;
  look.shadow_colour = 0xE71C;
  look.shadow_mode = 1;
  return look;
}

// A command arrives in two shapes: as the clicked signal of a control with that id, or as
// kMsgCommand with the id in iData. For 3098, both PegSignalType(3098, kSignalClicked) and
// kMsgCommand with iData 3098 match.
bool IsCommandConics(const PegMessage& message, uint16_t id) {
  return message.type == PegSignalType(id, kSignalClicked) || (message.type == kMsgCommand && message.iData == id);
}

// The frame's graph window (kind 204), and whether its Dynamic Graph
// panel is shown.
GraphWindow* FrameGraphWindowConics(QVMainFrame* frame) {
  // The cast is unchecked and rests on the kind alone, so kGraphWindowKind must belong to
  // GraphWindow objects only. A null frame gives null, which callers have to expect.
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kGraphWindowKind) : nullptr;
  return window != nullptr ? static_cast<GraphWindow*>(window) : nullptr;
}

// Takes null as "not shown", so the result of FrameGraphWindowConics can be passed straight in.
bool DynamicGraphShownConics(GraphWindow* window) { return window != nullptr && window->StateCode() == 38; }

}  // namespace

ConicsEquationLine::ConicsEquationLine(const PegRect& rect)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           kConicsLineId, 1, 1, 0, kLineLimitConics, kLineLimitConics, 0) {
  // The inner math window gets the same id as this container, so its EXE signal and the one sent
  // on to the editor have the same type; HandleMessage tells them apart by their source.
  if (Inner != nullptr) {
    Inner->id = kConicsLineId;
    Inner->SetReadOnly(false);
  }
}

int32_t ConicsEquationLine::HandleMessage(const PegMessage& message) {
  if (Inner != nullptr && message.source == Inner && message.type == PegSignalType(kConicsLineId, kSignalClicked)) {
    // EXE goes to the editor through the queue: storing redraws the line.
    if (parent != nullptr) {
      // The source becomes this line instead of Inner. The editor handles the signal after the
      // current call has returned, so SetLineText does not replace the text while the math window
      // is still busy with the key.
      PegMessage up(PegSignalType(kConicsLineId, kSignalClicked), parent, this);
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
    }
    return 0;
  }
  // Acts only when the right edge really differs, and does not return: the base class still gets
  // the message afterwards.
  if (message.type == kMsgParentResized && parent != nullptr && outer.right != parent->client.right) {
    // The editor's vertical bar came or went: the line ends at the client
    // edge, its right end (the caret at the end of a long equation) not
    // under the bar.
    PegRect r = outer;
    r.right = parent->client.right;
    Resize(r);
    if (Inner != nullptr && Inner->IsCurrent() && ScrollCaretIntoView(true)) UpdateArrows();
    // The strip the line gave up is the bar's: the editor is drawn again.
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(parent->outer);
  }
  if (message.type == kMsgMathCaretMoved && message.source == Inner) {
    // The base class goes first, so the editor scrolls by the caret position that the line's own
    // handling has left.
    const int32_t result = TabArrowMathWindowQV::HandleMessage(message);
    ShowCaretInEditor();
    return result;
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

void ConicsEquationLine::ShowCaretInEditor() {
  auto* editor = dynamic_cast<PegWindow*>(parent);
  // Nothing scrolls unless the caret is shown and the math window is current; otherwise an
  // unfocused line could move the editor's view.
  if (editor == nullptr || Inner == nullptr || Inner->CaretShown == 0 || !Inner->IsCurrent()) return;
  PegRect caret;
  Inner->GetCaretRect(caret);
  // A caret already wholly inside the client area causes no scrolling, so ordinary typing does not
  // shift the view.
  if (!editor->client.ContainsRect(caret)) editor->ScrollIntoView(caret);
}

// The text is copied out of a local QVString, so the result stays valid after it is gone. A
// missing math window and a null text both give an empty string, which callers read as "no
// equation".
std::string ConicsEquationLine::LinearText() const {
  if (Inner == nullptr) return std::string();
  QVString text;
  Inner->CopyLinearText(text, false);
  return text.Text() != nullptr ? text.Text() : "";
}

ConicsEditorWindow::ConicsEditorWindow(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kConicsEditorWindowKind;
  id = kConicsEditorWindowKind;
  prompt_ = new PegPrompt(client.left, I16(client.top + 1), shell::MessageTextOr(kPromptMessageConics, "Conics Equation:"), 0,
                          0x4041, PegGetTitleFont(), PromptLookConics());
  AddChild(prompt_, false);
  line_ = new ConicsEquationLine(PegRect::Make(I16(client.left + 3), I16(client.top + 25), client.right,
                                               I16(client.bottom - 25)));
  std::string stored;
  // The return value can be ignored here: ReadConicsEquation clears the string first, so an absent
  // item simply gives a blank line.
  ReadConicsEquation(&stored);
  SetLineText(stored);
  SetScrollMode(2);
  AddChild(line_, false);
}

ConicsEditorWindow::~ConicsEditorWindow() {
  // Does not look at saveOnLeave_ and shows no error. A blank line deletes the stored item,
  // because storing an empty text means removal.
  if (line_ != nullptr) StoreConicsEquation(line_->LinearText());
}

const PegMenuDescription* ConicsEditorWindow::GetMenuDescription() { return kConicsEditorMenusDescription; }

PegStatusBar* ConicsEditorWindow::CreateStatusBar() { return new GraphStatusBar(0); }

void ConicsEditorWindow::FillToolbar() {
  FillLabelToolbar(Toolbar(), kEditorButtonsConics, sizeof kEditorButtonsConics / sizeof kEditorButtonsConics[0]);
}

void ConicsEditorWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  // Only the bottom edge follows the window here, 25 pixels above its end. The right edge is
  // adjusted by the line itself when it handles kMsgParentResized.
  if (line_ != nullptr)
    line_->Resize(PegRect::Make(line_->outer.left, line_->outer.top, line_->outer.right, I16(outer.bottom - 25)));
}

// Replaces the whole content of the line. Text is first turned into a math object, and if that
// yields nothing or the math window refuses the object, the plain characters are set instead, so
// input that cannot be parsed is still shown. An empty text skips the parsing.
void ConicsEditorWindow::SetLineText(const std::string& text) {
  MathWindowQV* inner = line_ != nullptr ? line_->GetMathWindow() : nullptr;
  if (inner == nullptr) return;
  if (text.empty()) {
    inner->SetText("");
    return;
  }
  LMORef object;
  LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, nullptr);
  if (object.Get() == nullptr || !inner->SetMathObject(object)) inner->SetText(text.c_str());
  inner->PlaceCursorAtEnd();
}

void ConicsEditorWindow::Redraw() {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  Draw();
}

void ConicsEditorWindow::Normalise() {
  // The round trip through linear text rebuilds the line from what would be stored, and moves the
  // caret to the end as a side effect.
  SetLineText(LineText());
  Redraw();
}

void ConicsEditorWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  std::string stored;
  // With no readable item the line keeps what it shows; it is not blanked.
  if (ReadConicsEquation(&stored)) SetLineText(stored);
  if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
  Redraw();
}

void ConicsEditorWindow::OnActivationLost() {
  // The flag works once: it suppresses a single save and is set back to 1, so the next loss of
  // activation stores again.
  if (saveOnLeave_ == 0) {
    // The command that switched windows stored the equation already.
    saveOnLeave_ = 1;
  } else if (line_ != nullptr) {
    const std::string text = LineText();
    // The comparison avoids rewriting an unchanged item. An empty text never compares equal, so it
    // reaches StoreConicsEquation and deletes the item. A failed store only redraws, with no error
    // box.
    if (!ConicsEquationIs(text) && StoreConicsEquation(text) != 0) Redraw();
  }
  QVModuleWindow::OnActivationLost();
}

// Callers must stop when this returns false, since a graph opened after that would not have the
// typed equation in storage.
bool ConicsEditorWindow::StoreOrSay() {
  if (StoreConicsEquation(LineText()) == 0) return true;
  // The stored equation stays, and the line keeps what was typed.
  shell::ShowErrorBox(kInsufficientMemoryConics, 0);
  Redraw();
  return false;
}

void ConicsEditorWindow::GraphEquation() {
  GraphWindow* graph = FrameGraphWindowConics(Frame());
  // An open Dynamic Graph panel is closed before anything is read or stored, even if the line then
  // turns out to be empty.
  if (DynamicGraphShownConics(graph)) graph->CloseSliderWindow(true);
  shell::BusyBegin();
  Normalise();
  const std::string text = LineText();
  // A blank line clears the stored equation and opens no graph.
  if (text.empty()) {
    StoreConicsEquation(std::string());
    return;
  }
  // Written over the stored equation, which stays when there is no room.
  if (StoreConicsEquation(text) != 0) {
    shell::ShowErrorBox(kInsufficientMemoryConics, 0);
    Redraw();
    return;
  }
  // Must come after the successful store and before the window is created: the switch can take
  // activation from this editor, and OnActivationLost then finds the flag at 0.
  saveOnLeave_ = 0;
  shell::CreateModuleWindow(kCmdGraphConics, nullptr, true, 0);
}

void ConicsEditorWindow::RunFormCommand(bool fit) {
  std::string text = LineText();
  // Fit needs an equation to rewrite, so a blank line ends the command before the dialog opens.
  // Insert goes on, as it does not use the old text.
  if (fit && text.empty()) return;
  // Sampled before the modal dialog runs, and used after it to decide whether the result is stored
  // at once.
  const bool dynamic = DynamicGraphShownConics(FrameGraphWindowConics(Frame()));
  int32_t index = 0;
  if (RunConicsDialog(&index) != kButtonOk) return;
  if (fit) {
    // RewriteInConicsForm changes text only on success, so after an error the line still shows the
    // equation as typed.
    if (const int32_t code = RewriteInConicsForm(&text, index)) {
      shell::ShowErrorBox(code, 0);
      return;
    }
  } else {
    // Insert replaces the whole line, not the part at the caret. An index outside the table gives
    // an empty line instead of reading past the array.
    text = index >= 0 && index < kConicFormCount ? kConicForms[index].text : "";
  }
  SetLineText(text);
  Redraw();
  // Without a Dynamic Graph the new text stays in the line alone; it reaches storage later,
  // through EXE, a graph command or leaving the editor.
  if (!dynamic) return;
  shell::BusyBegin();
  Normalise();
  if (!LineText().empty()) {
    if (!StoreOrSay()) return;
    saveOnLeave_ = 0;
  } else {
    StoreConicsEquation(std::string());
  }
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
}

void ConicsEditorWindow::OpenDynamicGraph(const PegMessage& message) {
  shell::BusyBegin();
  Normalise();
  if (LineText().empty()) {
    StoreConicsEquation(std::string());
    return;
  }
  if (!StoreOrSay()) return;
  saveOnLeave_ = 0;
  QVMainFrame::HideSoftKeyboard();
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  GraphWindow* graph = FrameGraphWindowConics(frame);
  if (graph == nullptr) {
    // The window is looked up again after opening, so a failed opening shows as null and ends the
    // command with the equation already stored.
    OpenConicsGraphWindow(kCmdDynamicWindowConics, frame, true, 0);
    graph = FrameGraphWindowConics(frame);
  }
  if (graph == nullptr) return;
  // The message is const and addressed to this editor, so a copy with the graph window as target
  // is passed on. The call is direct, not queued: the graph window handles the command before this
  // method returns.
  PegMessage copy = message;
  copy.target = graph;
  graph->HandleMessage(copy);
}

int32_t ConicsEditorWindow::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kConicsLineId, kSignalClicked)) {
    // EXE in the line: only while its math window holds the input focus.
    PegPresentationManager* manager = PegGetPresentationManager();
    MathWindowQV* inner = line_ != nullptr ? line_->GetMathWindow() : nullptr;
    // The signal was queued, so the focus may have moved on before it arrives; in that case it is
    // dropped and nothing is stored.
    if (manager != nullptr && inner != nullptr && manager->GetFocus() == inner) {
      Normalise();
      if (StoreConicsEquation(LineText()) != 0) {
        shell::ShowErrorBox(kInsufficientMemoryConics, 0);
        Redraw();
      }
    }
    return 0;
  }
  if (message.type == kMsgCloseRequest || message.type == kMsgPause) {
    // An equation main memory has no room for leaves the stored one, and
    // the exit says that the change cannot be saved.
    const std::string text = LineText();
    // The comparison comes first, so an unchanged equation is not written again and cannot raise
    // the exit error. The base class handles the message in either case.
    if (!text.empty() && !ConicsEquationIs(text) && StoreConicsEquation(text) != 0)
      shell::SetExitSaveError(static_cast<uint32_t>(kKeptDocumentUnsavedCode));
    return QVModuleWindow::HandleMessage(message);
  }
  if (IsCommandConics(message, kCmdGraphConics)) {
    GraphEquation();
    return 0;
  }
  if (IsCommandConics(message, kCmdInsertConics) || IsCommandConics(message, kCmdFitConics)) {
    RunFormCommand(IsCommandConics(message, kCmdFitConics));
    return 0;
  }
  if (IsCommandConics(message, kCmdDynamicConics)) {
    OpenDynamicGraph(message);
    return 0;
  }
  if (IsCommandConics(message, kCmdClearAllConics)) {
    if (shell::AnswerConfirms(shell::ConfirmClearAll())) {
      // Only the line is cleared; the stored item stays until a later store sees the empty text.
      if (MathWindowQV* inner = line_->GetMathWindow()) inner->SetText("");
      Redraw();
    }
    return 0;
  }
  if (message.type == PegSignalType(kCmdReloadConics, kSignalClicked)) {
    std::string stored;
    // Throws away unsaved typing when a stored equation exists, and leaves the line alone when
    // there is none.
    if (ReadConicsEquation(&stored)) SetLineText(stored);
    Redraw();
    return 0;
  }
  if (message.type == kMsgOpenWindowByIdConics) {
    shell::CreateModuleWindow(message.iData, nullptr, true, 0);
    return 0;
  }
  if (message.type == kMsgSetupCommandConics && (message.iData == 1907 || message.iData == 1911)) {
    if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
    return 0;
  }
  if (message.type == kMsgAutoScrollConics) {
    // A taller equation grows the line upward (its math window keeps its
    // baseline): the line stays below the prompt, 25 px under the prompt's
    // row, and the bar scrolls what no longer fits.
    const int top = prompt_->outer.top - 1 + 25;
    if (line_ != nullptr && line_->outer.top < top) {
      PegRect r = line_->outer;
      r.Shift(0, static_cast<int16_t>(top - r.top));
      line_->Resize(r);
    }
    // Runs after the line has been moved down, so the scroll range covers its final position; the
    // caret is brought into view only after that.
    CheckAutoScroll();
    if (line_ != nullptr) line_->ShowCaretInEditor();
    Draw();
    return 0;
  }
  if (message.type == kMsgTurnConics) {
    QVMainFrame* frame = Frame();
    // Refused before BeginDraw, so a turn that cannot happen leaves no drawing open and rotating_
    // at 0.
    if (frame == nullptr || !frame->SupportsLandscape()) {
      shell::ShowRotationError(1);
      return 0;
    }
    // This BeginDraw stays open across several messages and is closed by the EndDraw in the
    // kMsgTurnedConics branch. Any change to the sequence must keep the two paired and end the
    // graph window's quiet drawing too.
    if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
    QVMainFrame::HideSoftKeyboard();
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgTurnDoneConics));
    rotating_ = 1;
    if (GraphWindow* graph = FrameGraphWindowConics(frame)) graph->SetQuietDrawing(true);
    return 0;
  }
  if (message.type == kMsgResize && rotating_ != 0) {
    // Queued, not handled at once: the resize first goes through the base class below, and only
    // then does the turn end.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgTurnedConics, this));
  }
  if (message.type == kMsgTurnedConics && rotating_ != 0) {
    // Cleared first, so a second kMsgTurnedConics from another resize during the turn cannot call
    // EndDraw twice.
    rotating_ = 0;
    if (GraphWindow* graph = FrameGraphWindowConics(Frame())) graph->SetQuietDrawing(false);
    if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  }
  return QVModuleWindow::HandleMessage(message);
}

// The conics editor turns with the screen and lets it turn as the base
// window.
uint8_t ConicsEditorWindow::FrameTraits() const {
  return type_code == kConicsEditorWindowKind ? kFrameTurns | kFrameTurnsAsBase : 0;
}

}  // namespace graphtable
