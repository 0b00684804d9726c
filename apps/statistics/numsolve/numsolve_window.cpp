/*
 * Shows the equation line and, below it, a list with a radio button and value field for each
 * variable and a field for each bound, and solves for the selected variable. Entering the equation
 * stores it and builds the list; putting the focus back into the equation drops the list. Execute
 * stores the typed values, solves, and builds the list again from main memory. A rebuild destroys
 * the old list's widgets, so line pointers do not survive it: selection, caret and typed text are
 * carried over by name and line key in remembered_ and left_.
 */
#include "apps/statistics/numsolve/numsolve_window.h"

#include <algorithm>
#include <cstring>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/statistics/numsolve/generated/numsolve_menus.h"
#include "apps/statistics/numsolve/numsolve_dialogs.h"
#include "apps/statistics/numsolve/numsolve_records.h"
#include "apps/statistics/numsolve/numsolve_solve.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/label_toolbar.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "numbers/complex_pair.h"
#include "statistics/core/stat_numbers.h"
#include "storage/objects/calc_chars.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr uint8_t kSetupAngleUnit = 2;
constexpr uint8_t kSetupComplexMode = 3;
constexpr uint16_t kMsgSetupCommand = 0xF01;
constexpr uint16_t kCmdSetupChanged = 1911;
constexpr uint16_t kValueStyle = 0x101;
constexpr uint16_t kValueMaxLength = 30720;
// Must differ from 0: ClearVariableList destroys prompts with id 0, and LineLocked takes them for
// lock marks.
constexpr uint16_t kPromptId = 1;
constexpr int16_t kLineHeight = 22;
// Leaves a gap of 3 between lines that are 22 high.
constexpr int16_t kLinePitch = 25;
constexpr int16_t kScrollRoom = 25;
constexpr uint16_t kMaxVariables = 99;
// Posted to the window itself: the list built again after another window
// changed main memory.
constexpr uint16_t kMsgRefreshLines = 0xA531;
// The lock glyph, a two-byte calculator character.
constexpr const char kLockGlyph[] = "\xee{";

enum : uint16_t {
  kFieldAngle = 2,
  kFieldComplex = 3,
  kFieldConvergence = 4,
};

enum : uint16_t {
  kCmdClearAll = 3005,
  kCmdExecute = 3006,
  kCmdClearLetters = 3007,
  kCmdInitializeBoundary = 3008,
  kToolSolve = 3009,
  kCmdConvergence = 3011,
  kToolMain = 203,
  kToolGraph = 204,
  kTool3DGraph = 207,
};

constexpr LabelToolButton kSolverToolButtons[] = {{kToolSolve, "SOLV"}, {kToolGraph, "GRPH"}, {kToolMain, "MAIN"}};

// The number as the value fields show it (all 15 digits); false when it
// cannot be written so.
bool FullText(const OBCD& value, std::string* out) {
  char text[64] = {};
  // On failure *out keeps what it held, so the list shows an empty field for such a number.
  if (ObcdToTextFull(&value, text) == 0) return false;
  *out = text;
  return true;
}

// The result box's numbers: normal display in 9 characters.
std::string ResultText(const OBCD& value) {
  char text[64] = {};
  ObcdToTextFormatted(&value, text, 9, 2, 0);
  return text;
}

// A storage code of a value store as the calculator error shown.
int32_t StoreError(int32_t code) {
  if (code == 0) return 0;
  // 47 is also the error Solve shows for a locked variable, and StoreAllLines passes over it.
  if (code == 50) return 47;
  if (code == 52) return 64;
  return 4;
}

// A value store's error: a broken variable list (104) has no message of
// its own and shows the exception text.
void ShowStoreError(int32_t code) {
  if (code == 104) {
    shell::ShowMessageBox(shell::MessageTextOr(340), shell::MessageTextOr(415), shell::kBoxStyleError);
  } else {
    shell::ShowErrorBox(code, 0);
  }
}

std::vector<uint8_t> Tokens(const std::string& text, int32_t* code) {
  std::vector<uint8_t> tokens(kValueMaxLength + 1, 0);
  uint32_t length = 0, position = 0;
  *code = TokeniseText(text.c_str(), tokens.data(), &length, &position);
  return tokens;
}

// The linear text is turned into a math object where that works; otherwise the plain text is
// shown, so the equation is not lost from the line.
void SetMathContent(NumSolveInputLine* line, const std::string& text) {
  MathWindowQV* inner = line->GetMathWindow();
  if (inner == nullptr) return;
  if (text.empty()) {
    inner->SetText("");
    return;
  }
  LMORef object;
  LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, nullptr);
  if (object.Get() != nullptr) {
    inner->SetMathObject(object);
  } else {
    inner->SetText(text.c_str());
  }
}

PegPromptLook PromptLook() {
  // Static because the look keeps a pointer to the colours, which has to stay valid after the
  // return.
  static const uint16_t colours[2] = {0x633F, 0xFFFF};
  PegPromptLook look;
  look.colours = colours;
  return look;
}

}  // namespace

// ---- value fields and the input line ---------------------------------------------------------

NumSolveString::NumSolveString(const PegRect& rect, const char* text)
    : PegString(rect, text, kNumSolveValueId, kValueStyle, kValueMaxLength), shown(text != nullptr ? text : "") {
  // The window acts on these three signals of a value line: 11 moves up, 12 moves down, and 13
  // stores the value and moves on.
  signal_mask = static_cast<uint16_t>(signal_mask | (1u << 11) | (1u << 12) | (1u << 13));
}

// Copies the text along with the caret, so that TakeBackCaret can tell whether the line still
// shows what the caret belonged to.
NumSolveLineCaret NumSolveString::CaretNow() {
  NumSolveLineCaret now;
  now.kept = true;
  now.text = DataGet() != nullptr ? DataGet() : "";
  now.caret = Caret();
  now.selected = HasSelection() != 0;
  now.selStart = GetSelectionStart();
  now.selEnd = GetSelectionEnd();
  return now;
}

int32_t NumSolveString::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgMayLoseFocus && message.target == this) {
    // A move to another line of the window selects that line's text as
    // usual; the focus leaving the window (for a dialog, a menu, the graph
    // or Main) is given back here with the caret the user left.
    const PegThing* next = message.Pointer<PegThing>();
    // Read when the focus is then lost. With no next holder the focus counts as leaving the
    // window, and the caret is kept.
    movingWithin_ = parent != nullptr && next != nullptr && parent->IsAncestorOf(next);
    return PegString::HandleMessage(message);
  }
  if (message.type == kMsgHide && IsCurrent()) {
    // The window put aside for another one (Main, the graph) with the
    // line focused.
    kept_ = CaretNow();
    return PegString::HandleMessage(message);
  }
  if (message.type == kMsgLoseFocus && IsCurrent()) {
    // A move inside the window leaves an empty record, which TakeBackCaret ignores. The flag
    // serves for one loss of focus and is reset at once.
    kept_ = movingWithin_ ? NumSolveLineCaret{} : CaretNow();
    movingWithin_ = false;
    return PegString::HandleMessage(message);
  }
  if (message.type == kMsgGainFocus) {
    // The base class goes first, because its handling of the focus may set a selection; the kept
    // caret then replaces it.
    const int32_t result = PegString::HandleMessage(message);
    TakeBackCaret();
    return result;
  }
  return PegString::HandleMessage(message);
}

void NumSolveString::TakeBackCaret() {
  if (!kept_.kept) return;
  const NumSolveLineCaret kept = kept_;
  // Cleared before use, so one kept caret is given back once and a later focus gain starts fresh.
  kept_ = NumSolveLineCaret{};
  const std::string text = DataGet() != nullptr ? DataGet() : "";
  if (text != kept.text) {
    // A value shown anew: the caret after it, never before it.
    SetCaretCharIndex(PegCharCount(text.c_str()));
    return;
  }
  if (kept.selected) {
    // A selection from 0 to the full length needs no call, since gaining the focus selects the
    // whole text anyway.
    if (kept.selStart > 0 || kept.selEnd < TextLength()) SelectRange(kept.selStart, kept.selEnd);
    return;
  }
  // The kept caret is a byte offset, while SetCaretCharIndex counts characters, and a calculator
  // character may take two bytes. With one such character before a digit, byte 3 is character 2. A
  // negative caret is raised to 0 first, as the cast would make it a huge length.
  SetCaretCharIndex(PegCharCount(text.substr(0, static_cast<size_t>(std::max<int16_t>(kept.caret, 0))).c_str()));
}

NumSolveInputLine::NumSolveInputLine(const PegRect& rect)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           kNumSolveInputId, 0, 1, 0, static_cast<int16_t>(kValueMaxLength),
                           static_cast<int16_t>(kValueMaxLength), 0) {
  // An editable line whose math window signals EXE under the line's id.
  if (Inner != nullptr) {
    Inner->id = kNumSolveInputId;
    Inner->SetReadOnly(false);
  }
}

int32_t NumSolveInputLine::HandleMessage(const PegMessage& message) {
  const bool fromInner = Inner != nullptr && message.source == Inner;
  if (fromInner && message.type == PegSignalType(kNumSolveInputId, kSignalClicked)) {
    // EXE goes to the window through the queue: what it runs rebuilds the
    // window's children.
    if (parent != nullptr) {
      PegMessage up(PegSignalType(kNumSolveInputId, kSignalClicked), parent, this);
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
    }
    return 0;
  }
  if (fromInner && message.type == kMsgMathFocusGained && parent != nullptr) {
    // Sent straight to the window, which drops the variable list at once; the message then still
    // goes on to the base class below.
    PegMessage up(PegSignalType(kNumSolveInputId, kSignalFocusGained), parent, this);
    parent->HandleMessage(up);
  }
  if (fromInner && message.type == kMsgMathSizeChanged && parent != nullptr) {
    // The line takes its new size first. The window's Relayout, started by the second message,
    // then checks the scrolling and draws with that size.
    const int32_t result = TabArrowMathWindowQV::HandleMessage(message);
    PegMessage up(kMsgMathSizeChanged, parent, this);
    parent->HandleMessage(up);
    return result;
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

std::string NumSolveInputLine::LinearText() const {
  if (Inner == nullptr) return std::string();
  QVString text;
  Inner->CopyLinearText(text, false);
  return text.Text();
}

// ---- status bar ------------------------------------------------------------------------------

NumericSolverStatusBar::NumericSolverStatusBar() {
  AddTextField(50, kFieldAngle, "");
  AddTextField(52, kFieldComplex, "");
  AddTextField(100, kFieldConvergence, "");
}

// Null leaves the criterion field as it is. The bar uses this after its own clicks, because the
// criterion is held by the window.
void NumericSolverStatusBar::Refresh(const OBCD* convergence) {
  const uint8_t unit = shell::GetSetupFlag(kSetupAngleUnit);
  SetFieldText(kFieldAngle, shell::MessageTextOr(unit == 0 ? 67 : unit == 1 ? 68 : 1526));
  SetFieldText(kFieldComplex, shell::MessageTextOr(shell::GetSetupFlag(kSetupComplexMode) == 1 ? 76 : 75));
  if (convergence != nullptr) {
    char text[64] = {};
    ObcdToTextNormal(convergence, text, 2);
    SetFieldText(kFieldConvergence, text);
  }
}

int32_t NumericSolverStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kFieldAngle, kSignalClicked)) {
    const int unit = CasGetAngleUnit();
    // Clicks run through the units in the order 0, 2, 1 and back to 0.
    CasSetAngleUnit(unit == 1 ? 0 : unit == 0 ? 2 : 1);
    CasConvertAngleRangeVariables();
  } else if (message.type == PegSignalType(kFieldComplex, kSignalClicked)) {
    CasSetComplexMode(CasGetComplexMode() == 1 ? 2 : 1);
  } else {
    return PegButtonStatusBar::HandleMessage(message);
  }
  PostCommandMessage(kCmdSetupChanged);
  Refresh(nullptr);
  Invalidate();
  Draw();
  return 0;
}

// ---- the window ------------------------------------------------------------------------------

NumSolveWindow::NumSolveWindow(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kNumSolveWindowKind;
  id = kNumSolveWindowKind;
  prompt_ = new PegPrompt(static_cast<int16_t>(client.left + 2), static_cast<int16_t>(client.top + 2), shell::MessageTextOr(126),
                          kPromptId, 0x4041, PegGetTitleFont(), PromptLook());
  AddChild(prompt_, false);
  input_ = new NumSolveInputLine(PegRect::Make(client.left + 3, prompt_->outer.bottom + 2, client.right - 27,
                                               prompt_->outer.bottom + 6));
  AddChild(input_, false);
  SetMathContent(input_, ReadSolveEquation());
  SetScrollMode(2);
  CheckAutoScroll();
  // Reads the variables from the text set in the input line above, so it has to come after it.
  // Errors are not reported here: a stored equation that gives no list just opens without one.
  BuildVariableList(false, false);
  // With no usable record the default 1E-10 is taken and stored, so the next opening finds it.
  if (!ReadSolveNumber(kSolveConvergenceItem, &convergence_)) {
    convergence_ = DefaultConvergence();
    StoreSolveNumber(kSolveConvergenceItem, convergence_);
  }
}

// The work list serves this window alone and is written again by BuildList when a list is built.
NumSolveWindow::~NumSolveWindow() { DeleteVariableList(); }

const PegMenuDescription* NumSolveWindow::GetMenuDescription() { return kNumSolveMenusDescription; }

PegStatusBar* NumSolveWindow::CreateStatusBar() { return new NumericSolverStatusBar; }

void NumSolveWindow::FillToolbar() {
  FillLabelToolbar(Toolbar(), kSolverToolButtons, sizeof kSolverToolButtons / sizeof kSolverToolButtons[0]);
}

void NumSolveWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  RefreshStatusBar();
}

void NumSolveWindow::RefreshStatusBar() {
  auto* bar = dynamic_cast<NumericSolverStatusBar*>(StatusBar());
  if (bar == nullptr) return;
  DrawBracket bracket(this);
  bar->Refresh(&convergence_);
  bar->Invalidate();
  bar->Draw();
}

void NumSolveWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  // The rule is placed from the input line, so without one the plain window is drawn.
  if (screen == nullptr || input_ == nullptr) {
    QVModuleWindow::Draw();
    return;
  }
  // One drawing bracket around the window and the rule below the input
  // line, so that the rule lands in the area the window redraws.
  screen->BeginDraw(this);
  QVModuleWindow::Draw();
  const int16_t y = static_cast<int16_t>(input_->outer.bottom + 1);
  screen->Rectangle(this, PegRect::Make(client.left, y, client.right, y), PegColor{0x0000, 0x0000, kColorFill}, 0);
  screen->EndDraw();
}

// Reverses the child chain. BuildList adds its lines from top to bottom, and MoveLine and the
// choice of the first radio button count on getting them in that order.
std::vector<PegThing*> NumSolveWindow::CreationOrder() const {
  std::vector<PegThing*> children;
  for (PegThing* c = first_child; c != nullptr; c = c->next) children.push_back(c);
  std::reverse(children.begin(), children.end());
  return children;
}

std::vector<PegRadioButton*> NumSolveWindow::RadioButtons() const {
  std::vector<PegRadioButton*> out;
  for (PegThing* c : CreationOrder())
    if (auto* radio = dynamic_cast<PegRadioButton*>(c)) out.push_back(radio);
  return out;
}

std::vector<NumSolveString*> NumSolveWindow::ValueLines() const {
  std::vector<NumSolveString*> out;
  for (PegThing* c : CreationOrder())
    if (auto* line = dynamic_cast<NumSolveString*>(c)) out.push_back(line);
  return out;
}

// A line is locked when a prompt with id 0 sits at the same top. BuildList therefore has to give
// the lock mark and the value field the same top.
bool NumSolveWindow::LineLocked(const NumSolveString* line) const {
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code != kTypePrompt || c->id != 0) continue;
    if (c->outer.top == line->outer.top) return true;
  }
  return false;
}

// Variables have the keys 1 to count, equal to their radio button's id, and the bounds have keys
// of their own. This is how a line is found again after a rebuild has replaced the widgets.
NumSolveString* NumSolveWindow::LineOfKey(uint16_t key) const {
  for (NumSolveString* line : ValueLines())
    if (line->lineKey == key) return line;
  return nullptr;
}

void NumSolveWindow::ClearVariableList() {
  // Collected first and destroyed afterwards, as destroying a child while walking the chain would
  // break the walk. The string type takes in the labels of the bounds as well as the value fields.
  std::vector<PegThing*> doomed;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    const bool listed = dynamic_cast<PegRadioButton*>(c) != nullptr || c->type_code == kTypeString ||
                        (c->type_code == kTypePrompt && c->id == 0);
    if (listed) doomed.push_back(c);
  }
  for (PegThing* c : doomed) Destroy(c, false);
}

void NumSolveWindow::Relayout() {
  CheckAutoScroll();
  InvalidateClientArea(client);
  Draw();
}

NumSolveString* NumSolveWindow::FocusedLine() const {
  // While the pen holds the scroll bar, the line the keys go back to at
  // the release.
  PegPresentationManager* manager = PegGetPresentationManager();
  auto* line = dynamic_cast<NumSolveString*>(manager != nullptr ? manager->FocusAfterCapture() : nullptr);
  return line != nullptr && line->parent == this ? line : nullptr;
}

// Takes everything by value, since the line itself is usually destroyed before the record is used.
// Edited means that the text differs from the one last built or stored.
NumSolveWindow::LeftLine NumSolveWindow::LeftOf(NumSolveString* line) {
  LeftLine left;
  if (line == nullptr) return left;
  left.key = line->lineKey;
  left.caret = line->CaretNow();
  left.edited = left.caret.text != line->shown;
  return left;
}

// Returns true when a line has taken the key; on false the caller gives it to the base class. It
// acts just when the window itself has the focus, not one of its children.
bool NumSolveWindow::PassKeyToLine(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || manager->GetFocus() != this) return false;
  const uint16_t key = message.iData;
  const bool fieldKey = PegIsPrintableCode(key) || key == kKeyBackspace || key == kKeyEnter || key == 600 ||
                        key == 602 || key == 603 || (key >= 606 && key <= 609);
  if (!fieldKey) return false;
  // The window holds the focus itself after EXE on the upper bound, or
  // when the list could not be built: what is typed then goes to the
  // solve variable's line, else to the equation.
  PegThing* to = nullptr;
  for (PegRadioButton* radio : RadioButtons()) {
    if (radio->IsSelected()) {
      to = LineOfKey(radio->id);
      break;
    }
  }
  if (to != nullptr) {
    SetFocusTarget(to);
    manager->SetFocus(to);
  } else {
    FocusInput();
    to = input_->GetMathWindow();
  }
  // The key is passed on after checking that the focus really arrived, so it does not reach a line
  // that refused it.
  if (to == nullptr || manager->GetFocus() != to) return false;
  PegMessage copy = message;
  copy.target = to;
  to->HandleMessage(copy);
  return true;
}

void NumSolveWindow::FocusWindow() {
  SetFocusTarget(nullptr);
  // The window itself holds the focus: it does not hand it on to a child.
  AddStatus(kStatusKeepsFocus);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  // Taken off again at once, so that a later focus on the window can go to a child as usual.
  RemoveStatus(kStatusKeepsFocus);
}

void NumSolveWindow::FocusInput() {
  MathWindowQV* inner = input_->GetMathWindow();
  if (inner == nullptr) return;
  // An equation the user never placed a caret in gets it after its text.
  if (inner->FocusCaret == -2) inner->KeepCaretForFocus(-1);
  SetFocusTarget(inner);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(inner);
}

void NumSolveWindow::BuildVariableList(bool reportErrors, bool relayout) {
  int32_t code = 0;
  {
    // The inner block ends the drawing bracket before an error box can open.
    DrawBracket bracket(this);
    code = BuildList(relayout);
  }
  // The record is good for one build, whether that succeeded or not; a later build must not bring
  // back an old line.
  left_ = LeftLine{};
  if (code == 0 || !reportErrors) return;
  // BuildList returns list access codes negated to keep them apart from calculator errors. A
  // storage code 50 arrives as -50 and is shown as 50.
  if (code < 0) {
    shell::ShowErrorCodeBox(static_cast<uint32_t>(-code));
  } else {
    shell::ShowErrorBox(code, 0);
  }
}

// The list build; an error to report (negative: a list access code shown
// as its number).
int32_t NumSolveWindow::BuildList(bool relayout) {
  // The line the user left (holding the focus, or kept by the command that
  // rebuilds the list) takes the focus back in the new list.
  LeftLine left = left_;
  // A line that has the focus now wins over the record in left_. It has to be copied before
  // ClearVariableList destroys it.
  if (NumSolveString* line = FocusedLine()) left = LeftOf(line);
  ClearVariableList();
  const std::string text = input_->LinearText();
  if (text.empty()) {
    if (!relayout) FocusInput();
    return 0;
  }
  // The names are written to the work list and read back by index below. StoreLineValue and Solve
  // use the same list, so its order has to match the line keys.
  if (uint32_t code = CasStoreVariableNames(text.c_str(), kNumSolveWorkFolder, kNumSolveVariableList))
    return static_cast<int32_t>(code);
  uint16_t count = 0;
  if (int32_t code = VariableListCount(&count)) return -code;
  if (count > kMaxVariables) return 74;
  if (count == 0) return 20;
  OBCD lower, upper;
  if (!ReadSolveNumber(kSolveLowerItem, &lower) || !ReadSolveNumber(kSolveUpperItem, &upper)) {
    // Returns 0 because NumSolveResetBounds has already shown its own error box. After a reset
    // both bounds are read again, as one of them may have been present with another value.
    if (NumSolveResetBounds() != 0) return 0;
    ReadSolveNumber(kSolveLowerItem, &lower);
    ReadSolveNumber(kSolveUpperItem, &upper);
  }
  PegScreen* screen = PegGetScreen();
  const int16_t glyph = screen != nullptr ? screen->TextWidth(kLockGlyph, PegGetDefaultFont()) : 12;
  // Leaves a column to the left of the radio buttons for the lock mark, whose width is measured
  // from the glyph, or taken as 12 without a screen.
  const int16_t x = static_cast<int16_t>(client.left + 6 + glyph);
  int16_t top = static_cast<int16_t>((input_->GetMathWindow() != nullptr ? input_->GetMathWindow()->outer.bottom
                                                                         : input_->outer.bottom) +
                                     4);
  // When a resize finds the scroll bar present, the fields use the whole client width. Otherwise
  // room for it is kept free on the right.
  const bool fullWidth = relayout && vscroll_ != nullptr;
  const int16_t valueRight = static_cast<int16_t>(fullWidth ? client.right : client.right - kScrollRoom);
  char folder[9];
  NumSolveCurrentFolder(folder);
  // k is both radio id and line key and counts from 1, while the work list counts from 0. The
  // third variable has key 3 and index 2.
  for (uint16_t k = 1; k <= count; ++k) {
    char name[9];
    if (ReadVariableListName(static_cast<uint32_t>(k - 1), name) != 0) return 0;
    const std::string label = std::string(name) + "=";
    auto* radio = new PegRadioButton(x, top, label.c_str(), k, 0xA000, PegGetFont(21));
    radio->SetTextShadow(0);
    radio->Resize(PegRect::Make(x, top + 2, radio->outer.right, top + 24));
    AddChild(radio, false);
    uint8_t type = 0;
    // A variable with no item yet gets an empty field, not a zero. StoreAllLines skips empty
    // fields, and Solve creates the variable it needs.
    const bool exists = McsFindItem(folder, name, &type, nullptr, nullptr, nullptr) == 0;
    std::string value;
    if (exists) {
      if (type == 1) {
        OBCD number;
        if (McsReadNumberVariable(folder, name, &number) == 0) FullText(number, &value);
      } else if (type == 2 || type == 5 || type == 6 || type == 10 || type == 12 || type == 18) {
        // The break check is off while the text is made, and the former setting is put back
        // afterwards, whether or not a text came.
        const uint8_t kept = shell::SwapBreakCheckSuppressed(1);
        if (char* shown = CasVariableText(folder, name)) {
          value = shown;
          CasFree(shown);
        }
        shell::SwapBreakCheckSuppressed(kept);
      } else {
        // One variable of another type ends the build. The lines made so far are removed, because
        // a list with radio buttons would make Execute try to solve instead of entering the
        // equation again.
        ClearVariableList();
        return 58;
      }
    }
    auto* field = new NumSolveString(PegRect::Make(radio->outer.right, top, valueRight, top + kLineHeight),
                                     value.c_str());
    field->lineKey = k;
    AddChild(field, false);
    if (exists && McsIsItemLocked(folder, name) == 1) {
      AddChild(new PegPrompt(PegRect::Make(client.left, top, client.left + 18, top + kLineHeight), kLockGlyph, 0,
                             0x2041),
               false);
    }
    top = static_cast<int16_t>(top + kLinePitch);
  }
  const int16_t boundRight = static_cast<int16_t>(fullWidth ? client.right : client.right - 23);
  // The bounds follow the variables and differ from them in having no radio button; they cannot be
  // chosen as the unknown.
  const struct {
    int32_t message;
    const OBCD* value;
    uint16_t key;
  } bounds[] = {{866, &lower, kLowerLineKey}, {867, &upper, kUpperLineKey}};
  for (const auto& b : bounds) {
    auto* label = new PegString(client.left, top, shell::MessageTextOr(b.message), 0, 0x41);
    AddChild(label, false);
    std::string value;
    FullText(*b.value, &value);
    auto* field = new NumSolveString(PegRect::Make(label->outer.right, top, boundRight, top + kLineHeight),
                                     value.c_str());
    field->lineKey = b.key;
    AddChild(field, false);
    top = static_cast<int16_t>(top + kLinePitch);
  }
  PegRadioButton* chosen = nullptr;
  const std::vector<PegRadioButton*> radios = RadioButtons();
  for (PegRadioButton* radio : radios) {
    // With no name remembered, as after a newly entered equation, the first variable is selected.
    if (remembered_[0] == 0) {
      chosen = radio;
      break;
    }
    char wanted[10] = {};
    std::snprintf(wanted, sizeof wanted, "%s=", remembered_);
    const char* label = radio->DataGet();
    // The "=" is part of the comparison, so "x" does not match a label "xy=". Nine characters
    // cover the longest case, 8 letters and the "=".
    if (label != nullptr && std::strncmp(label, wanted, 9) == 0) {
      chosen = radio;
      break;
    }
  }
  if (chosen == nullptr) return 0;
  chosen->SetSelected(true);
  // A resize builds the lines without moving the focus.
  if (!relayout) {
    NumSolveString* line = left.key != 0 ? LineOfKey(left.key) : nullptr;
    if (line != nullptr) {
      // After a change elsewhere, what the user typed and did not enter
      // stays in the line.
      if (keepTyped_ && left.edited) line->SetText(left.caret.text.c_str());
      // Has to come before SetFocus below, since the line takes the kept caret back while it gains
      // the focus.
      line->KeepForFocus(left.caret);
    } else {
      line = LineOfKey(chosen->id);
    }
    if (line != nullptr) {
      SetFocusTarget(line);
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(line);
    }
  }
  return 0;
}

// Returns 0 once the equation is stored; after a failure the caller keeps the list it has.
int32_t NumSolveWindow::StoreEquation() {
  const std::string text = input_->LinearText();
  if (StoreSolveEquation(text) != 0) {
    shell::ShowErrorBox(4, 0);
    return 4;
  }
  if (!text.empty()) {
    FocusWindow();
    // The line is filled again from its linear text, the form just stored, so it shows the
    // equation as a new opening of the window would.
    SetMathContent(input_, text);
    input_->Relayout();
    Invalidate();
    Draw();
  }
  // The new equation may not contain the old unknown, so the next build selects its first
  // variable.
  remembered_[0] = 0;
  return 0;
}

// Evaluates the line's text and stores the number as a bound or a variable, depending on the key.
// It returns 0 or a code for ShowStoreError. An entry such as 1+2 is stored as 3, and the line
// then shows that number in place of what was typed.
int32_t NumSolveWindow::StoreLineValue(NumSolveString* line) {
  const std::string text = line->DataGet() != nullptr ? line->DataGet() : "";
  int32_t code = 0;
  Tokens(text, &code);
  // Text that does not tokenise is stopped before evaluation, with the same code 2 that
  // RunNumericSolve uses.
  if (code != 0) return 2;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind = CasEvaluateTextToNumber(text.c_str(), &record, &image, &status, 1);
  if (kind == 1) {
    if (image != nullptr) CasFree(image);
    return 32;
  }
  if (kind == 3) return static_cast<int32_t>(status);
  if (kind != 0) return 0;
  const CBCD pair{record.re, record.im};
  // The lines take real numbers: a result of 2 here is refused with the same 32 as an evaluation
  // of kind 1.
  if (BcdComplexIsReal(&pair) == 2) return 32;
  std::string shown;
  if (!FullText(record.re, &shown)) return 0;
  int32_t stored = 0;
  if (line->lineKey == kLowerLineKey) {
    stored = StoreSolveNumber(kSolveLowerItem, record.re);
  } else if (line->lineKey == kUpperLineKey) {
    stored = StoreSolveNumber(kSolveUpperItem, record.re);
  } else {
    char name[9];
    // 104 is the code for which ShowStoreError has a message of its own.
    if (ReadVariableListName(static_cast<uint32_t>(line->lineKey - 1), name) != 0) return 104;
    char folder[9];
    NumSolveCurrentFolder(folder);
    stored = McsCreateNumberVariable(folder, name, &record.re);
  }
  if (int32_t error = StoreError(stored)) return error;
  line->ShowTextAgain(shown.c_str());
  // Updated after a successful store, so a line whose value was refused still counts as edited in
  // LeftOf.
  line->shown = shown;
  line->Invalidate();
  return 0;
}

// Stores typed values that were not entered line by line. Empty lines are skipped. The first real
// error stops the run with the focus on its line, and the values of the lines before it stay
// stored.
int32_t NumSolveWindow::StoreAllLines() {
  for (NumSolveString* line : ValueLines()) {
    const char* text = line->DataGet();
    if (text == nullptr || text[0] == '\0') continue;
    const int32_t code = StoreLineValue(line);
    // A locked variable (47) does not stop the run: it may serve as a constant, and Solve itself
    // refuses it as the unknown.
    if (code == 0 || code == 47) continue;
    SetFocusTarget(line);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(line);
    return code;
  }
  return 0;
}

// One pass for the selected variable. It returns 1 when the user wants to continue from an
// unconverged result, and 0 in the other cases, including errors, which are shown here.
int32_t NumSolveWindow::Solve() {
  PegRadioButton* selected = nullptr;
  for (PegThing* c = first_child; c != nullptr && selected == nullptr; c = c->next)
    if (auto* radio = dynamic_cast<PegRadioButton*>(c); radio != nullptr && radio->IsSelected()) selected = radio;
  if (selected == nullptr) return 0;
  remembered_[0] = 0;
  char name[9];
  if (int32_t code = ReadVariableListName(static_cast<uint32_t>(selected->id - 1), name)) {
    shell::ShowErrorCodeBox(static_cast<uint32_t>(code));
    return 0;
  }
  // Remembered by name, because the rebuild after the solve replaces the radio buttons; BuildList
  // selects the same variable again.
  std::memcpy(remembered_, name, 9);
  const std::string equation = input_->LinearText();
  const uint8_t angleUnit = shell::GetSetupFlag(kSetupAngleUnit);
  const uint8_t complexMode = shell::GetSetupFlag(kSetupComplexMode);
  char folder[9];
  NumSolveCurrentFolder(folder);
  // Checked before solving, since the result has to be written to this variable.
  if (McsIsItemLocked(folder, name) == 1) {
    shell::ShowErrorBox(47, 0);
    return 0;
  }
  OBCD start;
  if (McsReadNumberVariable(folder, name, &start) != 0) {
    // An unknown without a number value starts from 0 and is created with it, so a new variable
    // exists before the solver runs.
    BcdSetZero(&start);
    if (McsCreateNumberVariable(folder, name, &start) != 0) {
      shell::ShowErrorBox(4, 0);
      return 0;
    }
  }
  OBCD lower, upper;
  if (!ReadSolveNumber(kSolveLowerItem, &lower) || !ReadSolveNumber(kSolveUpperItem, &upper)) {
    if (NumSolveResetBounds() != 0) return 0;
    ReadSolveNumber(kSolveLowerItem, &lower);
    ReadSolveNumber(kSolveUpperItem, &upper);
  }
  const NumSolveOutcome solved =
      RunNumericSolve(equation, name, lower, upper, start, convergence_, angleUnit, complexMode);
  // The equation could not be tokenised or prepared. No solver result exists, and the variable
  // keeps its start value.
  if (!solved.solved) {
    shell::ShowErrorBox(solved.code, 0);
    return 0;
  }
  const uint16_t code = solved.code;
  const OBCD& x = solved.x;
  int32_t result = 0;
  if (code == 0 || code == 29) {
    const std::string line1 = std::string(name) + "=" + ResultText(x);
    // The second line shows left side minus right side at x, which tells how well the result fits:
    // sides of 5 and 4 give 1.
    const std::string line2 = std::string(shell::MessageTextOr(869)) + ResultText(StatDifference(solved.left, solved.right));
    if (code == 0) {
      shell::ShowMessageBox(shell::MessageTextOr(868), (line1 + "\r" + line2).c_str(), shell::kBoxStyleError);
    } else {
      result = RunContinueDialog(shell::MessageTextOr(868), line1.c_str(), line2.c_str()) ? 1 : 0;
    }
    // Stored for 0 and 29 alike, whatever the answer to the question. The next pass reads its
    // start value from this variable, so continuing goes on from the x reached here.
    McsCreateNumberVariable(folder, name, &x);
  } else if (code == 27) {
    shell::ShowMessageBox(shell::MessageTextOr(450), shell::MessageTextOr(453), shell::kBoxStyleError);
  } else {
    shell::ShowErrorBox(code, 0);
  }
  return result;
}

void NumSolveWindow::EquationEntered() {
  if (StoreEquation() != 0) return;
  BuildVariableList(true, false);
  Relayout();
}

// Moves the focus by one line in list order and stays put at either end, so there is no wrap from
// the last line to the first.
void NumSolveWindow::MoveLine(NumSolveString* from, int direction) {
  const std::vector<NumSolveString*> lines = ValueLines();
  auto at = std::find(lines.begin(), lines.end(), from);
  if (at == lines.end()) return;
  const auto index = at - lines.begin() + direction;
  if (index < 0 || index >= static_cast<long>(lines.size())) return;
  NumSolveString* next = lines[static_cast<size_t>(index)];
  PegPresentationManager* manager = PegGetPresentationManager();
  SetFocusTarget(next);
  if (manager != nullptr) manager->SetFocus(next);
  if (next->outer.top < client.top || next->outer.bottom > client.bottom) {
    // A line above the view gives a positive distance down to the top edge. A negative one means
    // that the line lies below, and the bottom edges are aligned instead. With a client area from
    // 40 to 200, a line at 10 to 32 moves by 30 and a line at 210 to 232 by -32.
    int16_t dy = static_cast<int16_t>(client.top - next->outer.top);
    if (dy < 0) dy = static_cast<int16_t>(client.bottom - next->outer.bottom);
    Scroll(0, dy, false);
    if (manager != nullptr) manager->SetFocus(next);
  }
}

void NumSolveWindow::ExecuteSolve() {
  // Without a list, Execute acts like EXE on the equation: it stores it and builds the list.
  // Solving then takes a second Execute, after the user has seen the variables.
  if (RadioButtons().empty()) {
    EquationEntered();
    return;
  }
  if (int32_t code = StoreAllLines()) {
    ShowStoreError(code);
    return;
  }
  int32_t again = 0;
  // The list is rebuilt after each pass, so the fields show the value just stored before the next
  // pass begins.
  do {
    again = Solve();
    BuildVariableList(true, false);
    Relayout();
  } while (again == 1);
}

void NumSolveWindow::ClearAll() {
  if (shell::ConfirmClearAll() != kButtonOk) return;
  DeleteSolveEquation();
  // The line is emptied before the build, which then finds no text, makes no list and puts the
  // focus on the equation.
  if (MathWindowQV* inner = input_->GetMathWindow()) inner->SetText("");
  NumSolveResetBounds();
  BuildVariableList(true, false);
  Relayout();
}

void NumSolveWindow::ClearLetters() {
  const uint32_t answer = shell::ShowMessageBox(shell::MessageTextOr(119), shell::MessageTextOr(113), shell::kBoxStyleQuestion);
  if (answer != kButtonOk && answer != kButtonYes) return;
  char folder[9];
  NumSolveCurrentFolder(folder);
  // Goes through the 52 names a to z and A to Z in the current folder; longer names are not
  // touched. The result of a delete is not looked at, as a letter need not exist.
  for (const char first : {'a', 'A'}) {
    for (char c = first; c < first + 26; ++c) {
      const char name[2] = {c, '\0'};
      McsDeleteItem(folder, name);
    }
  }
}

void NumSolveWindow::ChangeConvergence() {
  // The dialog works on a copy, so cancelling leaves the criterion, the status bar and the stored
  // record as they are.
  OBCD criterion = convergence_;
  if (!RunConvergenceDialog(&criterion)) return;
  convergence_ = criterion;
  RefreshStatusBar();
  StoreSolveNumber(kSolveConvergenceItem, convergence_);
}

// Places the parts from top to bottom, since the input line hangs below the prompt and the list
// below the input line.
void NumSolveWindow::ParentResized() {
  Resize(QVMainFrame::ModuleArea());
  prompt_->Resize(PegRect::Make(client.left + 2, client.top + 2, client.right - 2,
                                client.top + 2 + (prompt_->outer.bottom - prompt_->outer.top)));
  // Without a scroll bar 25 more are left free on the right, the same room that BuildList keeps.
  const int16_t right = static_cast<int16_t>(vscroll_ != nullptr ? client.right - 2 : client.right - 27);
  input_->Resize(PegRect::Make(client.left + 3, prompt_->outer.bottom + 2, right, prompt_->outer.bottom + 6));
  input_->Relayout();
  // Errors stay silent, and the build sets no focus of its own, because a resize is not an action
  // of the user on the list.
  BuildVariableList(false, true);
  Relayout();
}

int32_t NumSolveWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  switch (type) {
    case kMsgGainFocus:
      // Only the focus coming from outside the window counts: a move
      // between its own children (or onto the window) is no return to it.
      if (IsCurrent()) return QVModuleWindow::HandleMessage(message);
      // The focus that comes with opening the window is let through without looking at the change
      // flag, as the constructor has just read the values.
      if (firstFocus_ != 0) {
        firstFocus_ = 0;
      } else if (shell::TestAndClearChangeFlag(kNumSolveWindowKind)) {
        // Another window changed main memory: the values are read afresh.
        // A value line the user left keeps the focus in the list built
        // again (later: the line may be taking the focus right now);
        // otherwise the equation takes it, which drops the list.
        if (dynamic_cast<NumSolveString*>(GetFocusTarget()) != nullptr) {
          if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgRefreshLines, this, this));
        } else {
          FocusInput();
        }
      }
      RefreshStatusBar();
      return QVModuleWindow::HandleMessage(message);
    case kMsgLoseFocus:
      // Clears what was flagged while this window was in use, so that on return the flag tells of
      // changes made in the meantime.
      shell::TestAndClearChangeFlag(kNumSolveWindowKind);
      return QVModuleWindow::HandleMessage(message);
    case kMsgParentResized:
      ParentResized();
      return 0;
    case kMsgSetupCommand:
      RefreshStatusBar();
      return 0;
    case kMsgMathSizeChanged:
      Relayout();
      return 0;
    case kMsgRefreshLines:
      // The message went through the queue, and the list may have been dropped since; then there
      // is nothing to refresh.
      if (RadioButtons().empty()) return 0;
      // Set for this one build: text typed and not entered is put back into the line, while other
      // rebuilds show the stored value.
      keepTyped_ = true;
      BuildVariableList(false, false);
      keepTyped_ = false;
      // A list that can no longer be built (the memory full, a variable
      // gone non-algebraic) leaves the equation the focus.
      if (RadioButtons().empty()) FocusInput();
      Relayout();
      return 0;
    case kMsgKey:
      if (PassKeyToLine(message)) return 0;
      return QVModuleWindow::HandleMessage(message);
    default:
      break;
  }
  if (type < kMsgFirstSignal) return QVModuleWindow::HandleMessage(message);
  // A signal's type packs the sender's id and the signal number, with 16 numbers per id. An offset
  // of 12813 is sender 800 with signal 13.
  const uint16_t sender = static_cast<uint16_t>((type - kMsgFirstSignal) / 16);
  const uint8_t signal = static_cast<uint8_t>((type - kMsgFirstSignal) % 16);
  if (sender == kNumSolveInputId) {
    if (signal == kSignalFocusGained) {
      // An edit can change which variables there are, so the list goes as soon as the equation has
      // the focus and comes back when it is entered.
      ClearVariableList();
      Relayout();
      return 0;
    }
    if (signal == kSignalClicked) {
      EquationEntered();
      return 0;
    }
  }
  if (sender == kNumSolveValueId && (signal == 11 || signal == 12 || signal == 13)) {
    PegPresentationManager* manager = PegGetPresentationManager();
    auto* focused = dynamic_cast<NumSolveString*>(manager != nullptr ? manager->GetFocus() : nullptr);
    // Signals that arrive when no line of this window has the focus are dropped, as there is no
    // place to move from.
    if (focused == nullptr || focused->parent != this) return 0;
    if (signal == 11 && focused->lineKey > 1) MoveLine(focused, -1);
    if (signal == 12 && focused->lineKey < kUpperLineKey) MoveLine(focused, 1);
    if (signal == 13) {
      auto* line = dynamic_cast<NumSolveString*>(message.source);
      // An empty line is not stored, and the focus stays on it.
      if (line == nullptr || line->DataGet() == nullptr || line->DataGet()[0] == '\0') return 0;
      // After a refused value the focus is not moved, so the user can correct the text in place.
      if (int32_t code = StoreLineValue(line)) {
        ShowStoreError(code);
        return 0;
      }
      if (focused->lineKey == kUpperLineKey) {
        // The upper bound is the last line, so the window takes the focus itself. PassKeyToLine
        // then sends further typing to the line of the selected variable.
        FocusWindow();
      } else {
        MoveLine(focused, 1);
      }
    }
    Relayout();
    return 0;
  }
  if (signal == kSignalClicked) {
    switch (sender) {
      case kToolMain:
      case kToolGraph:
      case kTool3DGraph: shell::CreateModuleWindow(sender, Frame(), true, 0); return 0;
      case kCmdClearAll: ClearAll(); return 0;
      case kCmdExecute:
      case kToolSolve: ExecuteSolve(); return 0;
      case kCmdClearLetters: ClearLetters(); return 0;
      case kCmdInitializeBoundary:
        // Taken before EquationEntered, whose StoreEquation moves the focus to the window.
        // BuildList would then find no focused line and could not return the user to it.
        left_ = LeftOf(FocusedLine());
        NumSolveResetBounds();
        EquationEntered();
        // Needed when the equation could not be stored: no build has then used up the record, and
        // a later one would take it for its own.
        left_ = LeftLine{};
        return 0;
      case kCmdConvergence: ChangeConvergence(); return 0;
      default: break;
    }
  }
  return QVModuleWindow::HandleMessage(message);
}
