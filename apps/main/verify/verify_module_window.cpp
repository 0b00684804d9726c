/*
 * Runs the column of lines in which a starting expression and its rewritten steps are edited and
 * checked. Keys, taps, buttons and menu items arrive in HandleMessage, which moves the focus,
 * changes the lines or starts a check. The lines are children of the window, while lines_ holds
 * their order and lineCount_ their number, so adding and removing must keep all three in step. A
 * step line takes its height from its text strip and reports a change to the window, which stacks
 * the column again. Edits finish with LayoutLines, Resize, Invalidate and Draw, in that order.
 */
#include "apps/main/verify/verify_module_window.h"

#include "apps/main/text_strip_window.h"
#include "apps/main/toolbar_buttons.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_description.h"
#include "matheditor/action_menu_commands.h"
#include "matheditor/generated/action_menu.h"
#include "mathobjects/string_math_object.h"
#include "platform/host_display.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

enum : uint16_t {
  // The modes use 500 to 502 and the scopes 503 and 504, in the order of the values of mode_ and
  // scope_, so HandleMessage gets the value by subtraction.
  kCmdModeComplex = 500,
  kCmdScopeFirst = 503,
  kModeButtonId = 505,
  kScopeButtonId = 506,
  kCmdDeleteLine = 1029,
  kCmdCaretToLine = 1030,
  kCmdFileDialog = 1038,
  kCmdNew = 1039,
  kCmdOpen = 1040,
  kCmdSave = 1041,
  kCmdClearAll = 1914,
  kMsgLineSizeChanged = 3848,
  kKeyLineUp = 606,
  kKeyLineDown = 607,
  kStatusFieldReference = 1,
  kStepIconWidth = 15,
};
enum : int32_t {
  kMessageMathExpression = 1410,
  kMessageReferencePrefix = 2627,
  kLabelEdit = 41,
  kLabelAction = 1243,
};
constexpr int16_t kStatusFieldMargin = 54;
constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;
constexpr uint16_t kDropDownStyle = 0x8000;

// Each control id owns a block of 16 message numbers: id 505 gives kMsgFirstSignal + 8080 +
// kSignalClicked.
constexpr uint16_t Clicked(uint16_t id) { return static_cast<uint16_t>(kMsgFirstSignal + 16 * id + kSignalClicked); }

// Makes a new object on each call, so two emptied lines do not share one content.
LMORef EmptyContent() { return LMORef(new StringMathObject(QVString(""))); }

// The drop-downs' items: a label picture and the command; the last entry
// carries the button's id.
const QVDropDownItem* ModeItems() {
  static QVDropDownItem items[4];
  // Filled on the first call, while the first picture is still null, and reused afterwards. An
  // item's position is its mode_ value, which FillToolbar passes to SelectItem.
  if (items[0].bitmap == nullptr) {
    items[0] = {ToolbarLabelPicture("CPLX"), 500};
    items[1] = {ToolbarLabelPicture("REAL"), 501};
    items[2] = {ToolbarLabelPicture("+REAL"), 502};
    items[3] = {nullptr, kModeButtonId};
  }
  return items;
}

const QVDropDownItem* ScopeItems() {
  static QVDropDownItem items[3];
  if (items[0].bitmap == nullptr) {
    items[0] = {ToolbarLabelPicture("1ST"), 503};
    items[1] = {ToolbarLabelPicture("CUR"), 504};
    items[2] = {nullptr, kScopeButtonId};
  }
  return items;
}

const PegMenuDescription kEditMenu[] = {
    {"Clear All", -1, kCmdClearAll, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kFileMenu[] = {
    {"Save", -1, kCmdSave, kMenuEnabled, nullptr},
    {"Open", -1, kCmdOpen, kMenuEnabled, nullptr},
    {"New", -1, kCmdNew, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
// An entry has either its own text or a label number, with -1 for no number. An entry with neither
// ends the menu.
const PegMenuDescription kVerifyMenuBar[] = {
    {nullptr, kLabelAction, 0, kMenuEnabled, kActionMenuDescription},
    {nullptr, kLabelEdit, 0, kMenuEnabled, kEditMenu},
    {"File", -1, 0, kMenuEnabled, kFileMenu},
    {nullptr, -1, 0, 0, nullptr},
};

PegThing* FocusObject() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

}  // namespace

// ---- step line ---------------------------------------------------------------------------

VerifyHotlinkWindow::VerifyHotlinkWindow(const PegRect& rect, uint16_t a, uint16_t b) : AbstractMathWindowQV(rect, b) {
  // IsLine and InnerOf choose their cast by this code, so it must match the class.
  type_code = kVerifyStepLineKind;
  // Kept relative to the client area, so the icon moves along when LayoutLines moves the line.
  iconOffsetX_ = static_cast<int16_t>(rect.left - client.left);
  iconOffsetY_ = static_cast<int16_t>(rect.top + 2 - client.top);
  PegRect r = rect;
  r.left = static_cast<int16_t>(r.left + kStepIconWidth);
  text_ = new WorksheafTextWindowQV(r, a);
  // The strip reports to this line, which adjusts its own height before it tells the window.
  text_->SetNotifyTarget(this);
  AddChild(text_, true);
  // The strip's text-style window gives way to a plain math window.
  auto* inner = new MathWindowQV(PegRect::Make(r.left, r.top, 100, 100), 1, 0, 1, 0,
                                 static_cast<int16_t>(kMathStripBufferSize), static_cast<int16_t>(kMathStripBufferSize), 0);
  // From here on the strip's inner window is the new one, so the id and the read-only state are
  // set after the exchange.
  text_->SetMathWindow(inner);
  inner->id = kMathStripInnerId;
  inner->SetReadOnly(false);
  text_->Relayout();
}

MathWindowQV* VerifyHotlinkWindow::GetInnerWindow() const { return text_ != nullptr ? text_->Inner : nullptr; }

PegThing* VerifyHotlinkWindow::GetFocusTarget() { return GetInnerWindow(); }

int32_t VerifyHotlinkWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgLineSizeChanged) {
    // The line takes its new height before the message goes on, because the window stacks the
    // lines by their outer rectangles.
    FitToInner();
    if (notifyTarget_ == nullptr) return 0;
    PegMessage copy = message;
    return notifyTarget_->HandleMessage(copy);
  }
  return AbstractMathWindowQV::HandleMessage(message);
}

void VerifyHotlinkWindow::Draw() {
  DrawBracket bracket(this);
  PegScreen* screen = PegGetScreen();
  AbstractMathWindowQV::Draw();
  if (screen == nullptr) return;
  // The step icon: an arrow pointing at the step's text.
  const int16_t x = static_cast<int16_t>(client.left + iconOffsetX_);
  const int16_t y = static_cast<int16_t>(client.top + iconOffsetY_);
  PegColor colour;
  // The shaft runs from x+2 to x+11, and two strokes from x+7, 4 above and 4 below, meet at its
  // tip. All of it fits in the 15 columns left free of the strip.
  const int16_t mid = static_cast<int16_t>(y + 8);
  screen->Line(this, static_cast<int16_t>(x + 2), mid, static_cast<int16_t>(x + 11), mid, colour, 2);
  screen->Line(this, static_cast<int16_t>(x + 7), static_cast<int16_t>(mid - 4), static_cast<int16_t>(x + 11), mid,
               colour, 2);
  screen->Line(this, static_cast<int16_t>(x + 7), static_cast<int16_t>(mid + 4), static_cast<int16_t>(x + 11), mid,
               colour, 2);
}

void VerifyHotlinkWindow::Resize(const PegRect& rect) {
  const PegRect before = outer;
  AbstractMathWindowQV::Resize(rect);
  // Only a change of the left or right edge goes down to the strip. Height travels the other way,
  // from the strip to the line in FitToInner.
  if (text_ != nullptr && (before.left != rect.left || before.right != rect.right)) {
    PegRect r = rect;
    r.left = static_cast<int16_t>(r.left + kStepIconWidth);
    text_->Resize(r);
  }
}

void VerifyHotlinkWindow::FitToInner() {
  if (text_ == nullptr) return;
  // Both edges belong to the rectangle, hence the 1: top 10 and bottom 29 make a height of 20.
  const int16_t height = static_cast<int16_t>(text_->outer.bottom - text_->outer.top + 1);
  if (height == outer.bottom - outer.top + 1) return;
  const PegRect before = outer;
  PegRect r = outer;
  r.bottom = text_->outer.bottom;
  // The base version is enough, as the left and right edges stay the same and the strip already
  // has its size.
  AbstractMathWindowQV::Resize(r);
  if (IsVisible()) {
    // The old area is invalidated because a line that shrinks no longer covers all of it.
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(before);
    Draw();
  }
}

// ---- the window --------------------------------------------------------------------------

VERIFYModuleWindow::VERIFYModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item)
    : QVModuleWindow(rect, nullptr, nullptr, frame),
      folderName_(folder != nullptr ? folder : ""),
      itemName_(item != nullptr ? item : "") {
  type_code = kVerifyWindowKind;
  SetScrollMode(1);
  // Load returns 0 on success. Without an item name it is not called at all, and the window starts
  // with an empty input line and one empty step line.
  if (itemName_.empty() || Load(folderName_.c_str(), itemName_.c_str()) != 0) {
    // A failed load may have added some lines before it stopped; the two empty ones must not
    // follow them.
    if (!itemName_.empty()) RemoveAllLines();
    AddInputLine(EmptyContent());
    AddStepLine(EmptyContent());
  }
  LayoutLines();
}

VERIFYModuleWindow::~VERIFYModuleWindow() {
  ForgetDropDowns();
  // Drops the pointers only; the lines themselves are children of the window.
  lines_.clear();
}

bool VERIFYModuleWindow::IsLine(const PegThing* thing) {
  return thing != nullptr && (thing->type_code == kVerifyInputLineKind || thing->type_code == kVerifyStepLineKind);
}

MathWindowQV* VERIFYModuleWindow::InnerOf(PegThing* line) {
  // Null and things that are not lines give null, so callers can pass the result of CurrentLine
  // unchecked.
  if (line == nullptr) return nullptr;
  if (line->type_code == kVerifyInputLineKind) return static_cast<WorksheafMathWindowQV*>(line)->GetInnerWindow();
  if (line->type_code == kVerifyStepLineKind) return static_cast<VerifyHotlinkWindow*>(line)->GetInnerWindow();
  return nullptr;
}

std::string VERIFYModuleWindow::LineText(PegThing* line) {
  MathWindowQV* inner = InnerOf(line);
  if (inner == nullptr) return "";
  QVString text;
  inner->CopyLinearText(text, true);
  return text.Text();
}

PegRect VERIFYModuleWindow::LinesBoundingRect() const {
  // Starts as a single point at the window's top left corner, so without lines the first one is
  // placed 2 below the top.
  PegRect r = PegRect::Make(outer.left, outer.top, outer.left, outer.top);
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    // Scroll bars are left out because they are children too and would push the next line below
    // their own bottom edge.
    if (child->type_code != kTypeVScroll && child->type_code != kTypeHScroll) r = r.Union(child->outer);
  }
  return r;
}

MathWindowQV* VERIFYModuleWindow::AddInputLine(const LMORef& content) {
  const PegRect bounds = LinesBoundingRect();
  const int16_t top = static_cast<int16_t>(bounds.bottom + 2);
  // The height of 4 is a placeholder; Relayout sets the real one once the content is in.
  const PegRect r = PegRect::Make(static_cast<int16_t>(client.left + 3), top, client.right, static_cast<int16_t>(top + 4));
  auto* line = new WorksheafMathWindowQV(r, 0, 0, kMathStripBufferSize);
  MathWindowQV* inner = line->GetInnerWindow();
  inner->id = kMathStripInnerId;
  line->SetResultMode(false);
  inner->SetMathObject(content);
  line->Relayout();
  AddChild(line, true);
  // The input line has to be added to an empty column, since the rest of the class takes
  // lines_.front() as the reference line.
  lines_.push_back(line);
  ++lineCount_;
  return inner;
}

MathWindowQV* VERIFYModuleWindow::AddStepLine(const LMORef& content) {
  const PegRect bounds = LinesBoundingRect();
  const int16_t top = static_cast<int16_t>(bounds.bottom + 2);
  const PegRect r = PegRect::Make(client.left, top, client.right, static_cast<int16_t>(top + 4));
  auto* line = new VerifyHotlinkWindow(r, 0, 1);
  line->SetNotifyTarget(this);
  MathWindowQV* inner = line->GetInnerWindow();
  inner->id = kMathStripInnerId;
  inner->SetMathObject(content);
  // Fits the line to its content before it joins the window, so it is added with its final height.
  line->FitToInner();
  AddChild(line, true);
  lines_.push_back(line);
  ++lineCount_;
  return inner;
}

void VERIFYModuleWindow::LayoutLines() {
  if (lines_.empty() || first_child == nullptr || first_child->next == nullptr) return;
  int16_t top = client.top;
  for (PegThing* line : lines_) {
    PegRect r = line->outer;
    // A line that already has the right place and width is left alone, which saves its redraw.
    if (r.top != top || r.right != client.right) {
      const int16_t height = static_cast<int16_t>(r.bottom - r.top);
      // Invalidates the old place, so it must come before the move.
      line->Invalidate();
      r.top = top;
      // Moves the line without changing its height: 10 to 29 becomes 40 to 59 when top is 40.
      r.bottom = static_cast<int16_t>(top + height);
      r.right = client.right;
      line->Resize(r);
    }
    // Read after the resize. A line ending at 29 puts the next one at 31, with one row free
    // between them.
    top = static_cast<int16_t>(line->outer.bottom + 2);
  }
  if (PegThing* current = CurrentLine()) {
    if (IsVisible()) ScrollChildIntoView(InnerOf(current));
  }
}

// Finds the line whose inner window has the focus. The result is null when the focus is elsewhere,
// and the methods that take a line must cope with that.
PegThing* VERIFYModuleWindow::CurrentLine() const {
  PegThing* focus = FocusObject();
  if (focus == nullptr || (focus->type_code != kTypeInnerMathWindow && focus->type_code != 'Y')) return nullptr;
  for (PegThing* line : lines_) {
    if (InnerOf(line) == focus) return line;
  }
  return nullptr;
}

void VERIFYModuleWindow::FocusLine(PegThing* line) {
  if (line == nullptr) return;
  MathWindowQV* inner = IsLine(line) ? InnerOf(line) : nullptr;
  // The focus goes to the inner window, as CurrentLine recognises a line only by that one; a thing
  // without an inner window gets the focus itself.
  PegThing* target = inner != nullptr ? static_cast<PegThing*>(inner) : line;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(target);
  SetFocusTarget(target);
  if (inner != nullptr && IsVisible()) ScrollChildIntoView(inner);
}

PegThing* VERIFYModuleWindow::NextLine(PegThing* line) const {
  if (first_child == nullptr || first_child->next == nullptr) return nullptr;
  // Written as i + 1 < size because size() - 1 would wrap round on an empty vector. The last line
  // and an unknown line both give null.
  for (size_t i = 0; i + 1 < lines_.size(); ++i) {
    if (lines_[i] == line) return lines_[i + 1];
  }
  return nullptr;
}

PegThing* VERIFYModuleWindow::PreviousLine(PegThing* line) const {
  // Starts at 1, so the first line has no previous one and gives null.
  for (size_t i = 1; i < lines_.size(); ++i) {
    if (lines_[i] == line) return lines_[i - 1];
  }
  return nullptr;
}

PegThing* VERIFYModuleWindow::LineAt(PegPoint point) const {
  if (lines_.empty()) return nullptr;
  PegThing* found = lines_.front();
  for (PegThing* line : lines_) {
    // The last line that starts at or above the point wins. With tops at 10 and 40, y = 35 gives
    // the first line, any y from 40 on the second, and a point above both still the first.
    if (line->outer.top <= point.y) found = line;
  }
  return found;
}

void VERIFYModuleWindow::FocusFirstLine() {
  if (!lines_.empty()) FocusLine(lines_.front());
}

void VERIFYModuleWindow::RedrawAll() {
  DrawBracket bracket(this);
  LayoutLines();
  Resize(outer);
  Invalidate();
  Draw();
}

// Takes the line out of lines_ and destroys it; lineCount_ is left to the caller.
void VERIFYModuleWindow::RemoveLine(PegThing* line) {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i] == line) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Messages still queued for the line go first, or one could be delivered to a destroyed object.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(line);
  Destroy(line, false);
}

void VERIFYModuleWindow::DeleteCurrentLine() { DeleteLine(CurrentLine()); }

void VERIFYModuleWindow::DeleteLine(PegThing* line) {
  // Also turns away the null that CurrentLine returns when no line has the focus.
  if (!IsLine(line)) return;
  DrawBracket bracket(this);
  // The first line is emptied but kept, because every step is compared with it. The reference text
  // came from it and is cleared as well.
  if (line == lines_.front()) {
    InnerOf(line)->SetMathObject(EmptyContent());
    referenceText_.clear();
    ShowReference();
  } else if (lineCount_ == 2) {
    // With two lines left this is the only step line, so it is emptied and the column keeps an
    // input line and a step line.
    InnerOf(line)->SetMathObject(EmptyContent());
  } else {
    --lineCount_;
    // The neighbour is looked up while the line is still in lines_. Deleting the last line finds
    // no next one and moves the focus to the line above.
    PegThing* next = NextLine(line);
    if (next == nullptr) next = PreviousLine(line);
    RemoveLine(line);
    FocusLine(next);
  }
  LayoutLines();
  Resize(outer);
  Invalidate();
  Draw();
}

void VERIFYModuleWindow::RemoveAllLines() {
  DrawBracket bracket(this);
  // Waiting messages are handled while the lines they refer to still exist.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  // Collected first, since destroying a child while walking the sibling chain would break the
  // walk.
  std::vector<PegThing*> doomed;
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (IsLine(child) || child->type_code == kTypeTextStrip) doomed.push_back(child);
  }
  // Cleared before the lines are destroyed, so nothing can find a dead line through lines_.
  lines_.clear();
  for (PegThing* child : doomed) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(child);
    Destroy(child, false);
  }
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  lineCount_ = 0;
  LayoutLines();
}

void VERIFYModuleWindow::NewDocument() {
  shell::BusyBegin();
  DrawBracket bracket(this);
  RemoveAllLines();
  lineCount_ = 0;
  referenceText_.clear();
  keypadPage_ = 0;
  // The input line comes first so that it is lines_.front().
  AddInputLine(EmptyContent());
  AddStepLine(EmptyContent());
  ShowReference();
  // The button and mode_ are set together to the real mode, so the display matches what the next
  // check uses. The scope stays as it was.
  if (modeButton_ != nullptr) modeButton_->SelectItem(1);
  mode_ = 1;
  QVMainFrame::ShowSoftKeyboard();
  FocusFirstLine();
  LayoutLines();
  Resize(outer);
  Invalidate();
  Draw();
}

void VERIFYModuleWindow::ShowReference() {
  PegStatusBar* bar = StatusBar();
  // There may be no status bar yet; the text is then set by a later call, such as the one in
  // SetupToolbar.
  if (bar == nullptr) return;
  std::string text;
  if (referenceText_.empty()) {
    text = shell::MessageTextOr(kMessageMathExpression, "Math Expression");
  } else {
    // A reference of x+1 is shown as "Exp:x+1" when no translated prefix replaces the default.
    text = std::string(shell::MessageTextOr(kMessageReferencePrefix, "Exp:")) + referenceText_;
  }
  bar->SetFieldText(kStatusFieldReference, text.c_str());
}

void VERIFYModuleWindow::Resize(const PegRect& rect) {
  DrawBracket bracket(this);
  // The 4 makes the client size comparable with an outer one whose frame takes 1 on each side: 98
  // + 58 + 4 equals 100 + 60.
  const int32_t before = (client.right - client.left) + (client.bottom - client.top) + 4;
  PegWindow::Resize(rect);
  if (before != (rect.right - rect.left) + (rect.bottom - rect.top)) LayoutLines();
  if (!IsVisible()) clip = rect;
  // Sent even when the size is unchanged, which is why edits call Resize(outer): the bar hears
  // about a column that grew or shrank.
  if (PegThing* bar = VScrollBar()) {
    PegMessage m(kMsgParentResized, bar, this);
    bar->HandleMessage(m);
  }
}

// ---- toolbar, status bar, menus -----------------------------------------------------------

PegStatusBar* VERIFYModuleWindow::CreateStatusBar() {
  auto* bar = new VerifyStatusBar;
  bar->AddTextField(static_cast<uint16_t>(platform::LcdWidth() - kStatusFieldMargin), kStatusFieldReference, "");
  return bar;
}

void VERIFYModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // A mode button that already sits in this toolbar means the toolbar is filled, and a second call
  // adds nothing.
  if (toolbar == nullptr || (modeButton_ != nullptr && toolbar->IsAncestorOf(modeButton_))) return;
  AppendToToolbar(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("NEW"), kCmdNew,
                                               kToolButtonStyle, kToolButtonType, true),
                  false);
  AppendToToolbar(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("FILE"), kCmdFileDialog,
                                               kToolButtonStyle, kToolButtonType, true),
                  false);
  PegRect r = GetToolbarButtonRect();
  modeButton_ = new QVDropDownButton(r, ModeItems(), 1, 1, 1, kDropDownStyle);
  // A mode above 2, which SetMode would accept, is shown as item 1.
  modeButton_->SelectItem(mode_ <= 2 ? mode_ : 1);
  AppendToToolbar(toolbar, modeButton_, false);
  r = GetToolbarButtonRect();
  scopeButton_ = new QVDropDownButton(r, ScopeItems(), 1, 1, 1, kDropDownStyle);
  scopeButton_->SelectItem(scope_);
  AppendToToolbar(toolbar, scopeButton_, false);
}

void VERIFYModuleWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  ShowReference();
}

void VERIFYModuleWindow::ForgetDropDowns() {
  DeleteLoose(modeButton_);
  DeleteLoose(scopeButton_);
}

void VERIFYModuleWindow::DetachFromFrame() {
  // The drop-downs go with the toolbar.
  modeButton_ = nullptr;
  // Both pointers are cleared before the base class detaches, so the destructor no longer refers
  // to buttons that went with the toolbar.
  scopeButton_ = nullptr;
  QVModuleWindow::DetachFromFrame();
}

const PegMenuDescription* VERIFYModuleWindow::GetMenuDescription() { return kVerifyMenuBar; }

// ---- messages -----------------------------------------------------------------------------

void VERIFYModuleWindow::CaretToStartThenEnd(PegThing* line) {
  MathWindowQV* inner = InnerOf(line);
  if (inner == nullptr) return;
  inner->SetCursorAt(0, true);
  // An empty line keeps its caret at position 0.
  if (!inner->IsContentEmpty()) inner->PlaceCursorAtEnd();
}

void VERIFYModuleWindow::MoveCaretToLine(bool down) {
  PegThing* current = CurrentLine();
  PegThing* target = down ? NextLine(current) : PreviousLine(current);
  // Covers the ends of the column and the case that no line has the focus.
  if (target == nullptr) return;
  if (!down) {
    MathWindowQV* inner = InnerOf(target);
    // On the way up a line that is selected as a whole is passed over, unless it is the first:
    // from the third line with the second fully selected, the caret lands in the first.
    if (inner != nullptr && inner->IsEverythingSelected() && PreviousLine(target) != nullptr) target = PreviousLine(target);
  }
  DrawBracket bracket(this);
  FocusLine(target);
  MathWindowQV* inner = InnerOf(target);
  if (inner != nullptr) {
    inner->SetCursorAt(0, true);
    if (!down || !inner->IsContentEmpty()) inner->PlaceCursorAtEnd();
  }
  // Focused again after the caret has moved, which scrolls the inner window into view once more.
  FocusLine(target);
  LayoutLines();
  Resize(outer);
  Invalidate();
  Draw();
}

int32_t VERIFYModuleWindow::HandleMessage(const PegMessage& message) {
  PegThing* focus = FocusObject();
  // Commands of the action menu are offered to the focused object first; those it takes go no
  // further.
  if (InsertActionMenuCommand(focus, message.type)) return 0;
  const uint16_t type = message.type;
  switch (type) {
    case kMsgResize:
      if (PegStatusBar* bar = StatusBar()) {
        PegRect r = bar->outer;
        // The same width that CreateStatusBar uses, worked out again for the bar and then for its
        // field.
        r.right = static_cast<int16_t>(r.left + platform::LcdWidth() - kStatusFieldMargin);
        bar->Resize(r);
        if (PegPrompt* field = bar->FindField(kStatusFieldReference)) {
          PegRect f = field->outer;
          f.right = static_cast<int16_t>(f.left + platform::LcdWidth() - kStatusFieldMargin);
          field->Resize(f);
        }
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgPointerDown:
      FocusLine(LineAt(PegUnpackPoint(message.Point())));
      return 0;
    case kMsgParentResized:
      LayoutLines();
      // Goes straight to PegThing, so the handling in QVModuleWindow is skipped for this message.
      PegThing::HandleMessage(message);
      return 0;
    case kMsgKey:
      if (message.iData == kKeyLineDown || message.iData == kKeyLineUp) {
        MoveCaretToLine(message.iData == kKeyLineDown);
        return 0;
      }
      break;
    case kMsgCloseRequest:
    case kMsgPause:
      // A window without an item (opened from Main or as the application)
      // keeps its lines nowhere.
      if (!itemName_.empty()) Save(folderName_.c_str(), itemName_.c_str());
      return QVModuleWindow::HandleMessage(message);
    case kMsgLineSizeChanged:
      LayoutLines();
      // The rectangle stays the same; the call is there for the scroll bar.
      Resize(outer);
      PostRedraw();
      return QVModuleWindow::HandleMessage(message);
    default:
      break;
  }
  if (type == Clicked(kModeButtonId)) {
    // Only the low byte is used, and the cast brings the difference back into range: 501 gives
    // 245, 245 - 500 is -255, and that is 1 as uint8_t.
    mode_ = static_cast<uint8_t>((message.iData & 0xFF) - kCmdModeComplex);
    // A new mode starts a check at once, while a new scope below is only stored for the next one.
    CheckFrom(focus);
    return 0;
  }
  if (type == Clicked(kScopeButtonId)) {
    // Here both sides are cut to the low byte: 504 gives 248, 503 gives 247, so the scope is 1.
    scope_ = static_cast<uint8_t>((message.iData & 0xFF) - (kCmdScopeFirst & 0xFF));
    return 0;
  }
  if (type == Clicked(kCmdDeleteLine)) {
    DeleteCurrentLine();
    return 0;
  }
  if (type == Clicked(kCmdCaretToLine)) {
    CaretToStartThenEnd(CurrentLine());
    return 0;
  }
  if (type == Clicked(kCmdFileDialog)) {
    RunFileDialog(2);
    return 0;
  }
  if (type == Clicked(kCmdNew) || type == Clicked(kCmdClearAll)) {
    // New and Clear All share this path, and nothing is changed unless the user confirms.
    if (shell::ConfirmClearAll() == kButtonOk) NewDocument();
    return 0;
  }
  if (type == Clicked(kCmdOpen) || type == Clicked(kCmdSave)) {
    // The dialog kind is 0 for Open and 1 for Save; the toolbar's FILE button above passes 2.
    RunFileDialog(type == Clicked(kCmdOpen) ? 0 : 1);
    return 0;
  }
  // The inner windows of all lines share this id, so the focus, not the message, tells which line
  // the check starts from.
  if (type == Clicked(kMathStripInnerId)) {
    CheckFrom(focus);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}
