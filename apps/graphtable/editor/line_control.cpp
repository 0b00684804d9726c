/*
 * Shows and edits one numbered function: a check box, a name label, one text field or two for a
 * parametric pair, and a style sample. Messages of the inner math window climb from LineField to
 * LineControl: EXE through the message queue, content, size and the two arrow keys by direct call.
 * EXE stores the text, selects the line and moves the focus on, while the notebook stores edited
 * lines through StoreLine. Type, style, colour and selection are kept in the line and written
 * through to the stored function. Labels must be rebuilt before the fields are laid out, because
 * label width sets the field's left edge.
 */
#include "apps/graphtable/editor/line_control.h"

#include <cstring>

#include "apps/graphtable/editor/editor_artwork.h"
#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_window_base.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

// The editors cut stored texts to this many characters.
constexpr uint16_t kFieldCharacterLimit = 500;

// OpenTypeDialog uses this to give the four types 3127 to 3130 line style 5 and the others style
// 0.
bool IsStrictInequality(uint16_t type) { return type >= 3127 && type <= 3130; }

// Can be null, for instance while the line is not yet in a notebook, so the callers test the
// result.
GraphNoteBook* NotebookOf(const PegThing* line) { return EnclosingNotebook<GraphNoteBook>(line); }

}  // namespace

// ---- the fields ------------------------------------------------------------------------------

LineField::LineField(const PegRect& rect, uint16_t fieldId)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           fieldId, 0, 1, 0, static_cast<int16_t>(kFieldCharacterLimit),
                           static_cast<int16_t>(kFieldCharacterLimit), 0) {
  if (Inner != nullptr) {
    // The inner window carries the field's id, so that its clicked signal matches the test in
    // HandleMessage and the line can tell its two fields apart.
    Inner->id = fieldId;
    Inner->SetReadOnly(false);
  }
}

// Handles the caret first and then passes news up to the line. Focus messages still reach the base
// at the end, and messages from other sources go straight there.
int32_t LineField::HandleMessage(const PegMessage& message) {
  const bool fromInner = Inner != nullptr && message.source == Inner;
  // The caret the field had when the focus left it comes back with the
  // focus (a graph, table or dialog closed), never put before the text; a
  // key or the pen that moves the focus here places it afterwards.
  if (fromInner && message.type == kMsgMathFocusLost) {
    QVString text;
    Inner->GetLinearText(text, false);
    // A field that showed a selection (Select All, a drag) keeps the caret
    // at the end: the math window's caret stands at the selection's first
    // place, and typing there would go before the user's text.
    const int32_t caret = message.iData == 1 ? -1 : Inner->CaretTextIndex();
    // -1 stands for the end of the text. A caret at 5 in a text of 5 bytes is kept as -1, so it is
    // still at the end if the text has grown by the time the focus returns.
    KeepCaretAt(caret < 0 || caret >= text.ByteLength() ? -1 : caret);
  } else if (fromInner && message.type == kMsgMathFocusGained && (keepsCaret_ || message.iData == 1)) {
    // A selection the field still showed (a window hid the editor without
    // the loss being told) gives the caret back at the end, as a told loss
    // does.
    if (!keepsCaret_) keptCaret_ = -1;
    keepsCaret_ = false;
    if (Inner->IsContentEmpty()) {
      // Nothing to place it in: the caret stands where the focus put it.
    } else if (keptCaret_ < 0) {
      Inner->MoveCursorToEndAndNotify();
    } else {
      Inner->SetCursorAt(static_cast<int16_t>(keptCaret_), true);
    }
  }
  if (fromInner && parent != nullptr) {
    if (message.type == PegSignalType(id, kSignalClicked)) {
      // EXE reaches the line through the queue: the store moves the focus.
      PegMessage up(message.type, parent, this);
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
      return 0;
    }
    if (message.type == kMsgMathContentChanged) {
      // The source is replaced by the field itself: the line casts the source to LineField and
      // would ignore the inner window.
      PegMessage up(kMsgMathContentChanged, parent, this);
      parent->HandleMessage(up);
      return 0;
    }
    // 606 moves up and 607 moves down in the line's handler; other keys stay with the math window.
    if (message.type == kMsgKey && (message.iData == 606 || message.iData == 607)) {
      PegMessage up(kMsgKey, parent, this);
      up.iData = message.iData;
      parent->HandleMessage(up);
      return 0;
    }
    if (message.type == kMsgMathSizeChanged) {
      // The base handles the new size before the line is told, since the line then works from the
      // field's height.
      const int32_t result = TabArrowMathWindowQV::HandleMessage(message);
      PegMessage up(kMsgMathSizeChanged, parent, this);
      parent->HandleMessage(up);
      return result;
    }
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

// This is the form that is stored, converted and compared with storedText_. A comparison with
// Text() could differ for the same content.
std::string LineField::NormalizedText() const {
  if (Inner == nullptr) return std::string();
  QVString text;
  Inner->GetNormalizedText(text, false);
  return text.Text();
}

std::string LineField::Text() const {
  if (Inner == nullptr) return std::string();
  QVString text;
  Inner->CopyLinearText(text, false);
  return text.Text();
}

bool LineField::IsEmpty() const { return Inner == nullptr || Inner->IsContentEmpty(); }

// The text must pass two stages: tokenising without error to at least one byte, then conversion to
// an object without an error code. SetSelected uses this as its condition for ticking the box.
bool LineField::Converts() const {
  if (IsEmpty()) return false;
  const std::string text = NormalizedText();
  uint32_t error = 0;
  QVString tokens;
  TokeniseToQVString(&tokens, QVString(text.c_str()), &error);
  if (error != 0 || tokens.ByteLength() == 0) return false;
  LMORef object;
  uint32_t code = 0;
  LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, &code);
  return object.Get() != nullptr && code == 0;
}

void LineField::Fill(const char* text) {
  // A null text counts as empty, which is how the lines of unused numbers are made.
  SetLinearTextOrPlain(text != nullptr ? text : "", 0, 0);
  Relayout();
}

void LineField::Refill(const char* text) {
  // A field without the focus takes its caret back when it regains it.
  if (Inner == nullptr || !Inner->IsCurrent()) {
    Fill(text);
    return;
  }
  QVString before;
  Inner->GetLinearText(before, false);
  // A shown selection (Select All, a drag) puts the caret at the selection's
  // first place; the refilled field takes it at the end, as the focus does
  // when it comes back (see HandleMessage), so typing never goes before the
  // user's text.
  const int32_t caret = Inner->SelectionShown != 0 ? -1 : Inner->CaretTextIndex();
  Fill(text);
  QVString after;
  Inner->GetLinearText(after, false);
  // The old index is used only if it lies inside both texts. With the caret at 3 and a new text of
  // 2 bytes, the cursor goes to the end.
  if (caret < 0 || caret >= before.ByteLength() || caret >= after.ByteLength()) {
    Inner->PlaceCursorAtEnd();
  } else {
    Inner->SetCursorAt(static_cast<int16_t>(caret), true);
  }
}

// The focus is set before the cursor: gaining the focus can put back the kept caret, which would
// otherwise override the place chosen here.
void LineField::FocusAtEnd() {
  if (Inner == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(Inner);
  Inner->PlaceCursorAtEnd();
  ScrollCaretIntoView(true);
}

// Takes the position that a failed store reports, so the user lands on the faulty place. The order
// is the same as in FocusAtEnd.
void LineField::FocusAt(uint32_t position) {
  if (Inner == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(Inner);
  Inner->SetCursorAt(static_cast<int16_t>(position), false);
  ScrollCaretIntoView(true);
}

// Moves the field and sets its width but keeps its height. The width has a lower limit: left 100
// and right 104 give a right edge of 110.
void LineField::PlaceAt(int16_t left, int16_t top, int16_t right) {
  const int16_t height = Height();
  Resize(PegRect::Make(left, top, right < left + 10 ? static_cast<int16_t>(left + 10) : right,
                       static_cast<int16_t>(top + height - 1)));
}

// ---- the line --------------------------------------------------------------------------------

LineControl::LineControl(const PegRect& rect, const char* text1, const char* text2, uint32_t number, uint16_t type,
                         uint16_t colour)
    : EditorLineWindow(rect, 0), type_(type), number_(number), colour_(colour) {
  // The style starts from the setup's default type, not from this line's type; BuildLines
  // afterwards sets the stored style for a line that has a function.
  style_ = DefaultLineStyle(TypeOfSetupValue(static_cast<int8_t>(shell::GetSetupFlag(kSetupDefaultType))));
  first_ = new LineField(PegRect::Make(rect.left + 40, rect.top, rect.right - kStyleSampleWidth - 1, rect.top + 20),
                         kFirstFieldId);
  first_->Fill(text1);
  firstHasText_ = first_->IsEmpty() ? 0 : 1;
  AddChild(first_, false);
  // Made for each line, whatever its type, so second_ can be used without a null test; only a
  // parametric line has it as a child.
  second_ = new LineField(PegRect::Make(rect.left + 40, rect.top, rect.right - kStyleSampleWidth - 1, rect.top + 20),
                          kSecondFieldId);
  second_->Fill(text2);
  secondHasText_ = second_->IsEmpty() ? 0 : 1;
  if (type_ == kTypeParametric) AddChild(second_, false);
  BuildLabels();
  UpdateHeight();
}

// As a child, the second field is disposed of together with the window's other children, and
// deleting it here as well would free it twice.
LineControl::~LineControl() {
  // The second field is not a child while the line is not parametric.
  if (second_ != nullptr && second_->parent != this) delete second_;
}

bool LineControl::IsParametric() const { return type_ == kTypeParametric; }

// The second field counts only while the line is parametric.
bool LineControl::HasText() const { return firstHasText_ != 0 || (IsParametric() && secondHasText_ != 0); }

// A field with text gets its relation symbol and an empty one a colon, so number 3 has the second
// label "yt3=" or "yt3:". Both labels are built for any type, because LayoutFields places both
// fields.
void LineControl::BuildLabels() {
  char name[kGraphNameSize + 4] = {};
  GraphFunctionName(name, type_, static_cast<int32_t>(number_));
  if (firstHasText_ != 0) {
    AppendRelationSymbol(name, type_);
  } else {
    std::strcat(name, ":");
  }
  label1_ = name;
  char second[kGraphNameSize + 4] = {};
  GraphFunctionName(second, kTypeParametric, static_cast<int32_t>(number_));
  std::snprintf(second, sizeof second, "yt%u", number_);
  std::strcat(second, secondHasText_ != 0 ? "=" : ":");
  label2_ = second;
}

int16_t LineControl::FieldLeft(const std::string& label, bool empty) const {
  // A label 30 pixels wide puts the field 33 pixels to the right of the check box, or 34 when the
  // field is empty.
  return static_cast<int16_t>(outer.left + kCheckBoxWidth + EditorLabelWidth(label) + 3 + (empty ? 1 : 0));
}

void LineControl::LayoutFields() {
  const int16_t right = static_cast<int16_t>(outer.right - kStyleSampleWidth - 1);
  first_->PlaceAt(FieldLeft(label1_, firstHasText_ == 0), outer.top, right);
  // Placed from the first field's bottom edge, so the first field has to be placed before it.
  second_->PlaceAt(FieldLeft(label2_, secondHasText_ == 0), static_cast<int16_t>(first_->outer.bottom + 1), right);
}

// Lays out the fields, measures them, resizes the line and lays them out again inside the new
// rectangle. Two fields of 20 give 20 + 1 + 20 = 41, with the bottom at top + 40. Lines below do
// not move; callers restack them where needed.
void LineControl::UpdateHeight() {
  LayoutFields();
  int16_t height = first_->Height();
  if (IsParametric()) height = static_cast<int16_t>(height + 1 + second_->Height());
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + height - 1);
  PegWindow::Resize(r);
  LayoutFields();
}

uint16_t LineControl::DefaultType() const {
  if (GraphNoteBook* book = NotebookOf(this)) return book->DefaultType();
  return TypeOfSetupValue(static_cast<int8_t>(shell::GetSetupFlag(kSetupDefaultType)));
}

// Switching on is refused without a message when a needed field does not convert, which includes a
// half-filled pair. Switching off is not subject to that test.
void LineControl::SetSelected(bool on) {
  if (on) {
    if (!first_->Converts()) return;
    if (IsParametric() && !second_->Converts()) return;
  }
  selected_ = on ? 1 : 0;
  SetGraphFunctionSelected(type_, number_, static_cast<uint8_t>(selected_));
}

void LineControl::SetLineStyle(uint8_t value) {
  style_ = value;
  SetGraphFunctionStyle(type_, number_, value);
}

void LineControl::SetLineColour(uint16_t value) {
  colour_ = value;
  SetGraphFunctionColour(type_, number_, value);
}

void LineControl::SetLineType(uint16_t value) {
  // Must run before type_ changes, because the stored function is addressed by its old type.
  SetGraphFunctionType(type_, number_, value);
  type_ = value;
}

// Does nothing to a line with text and leaves the stored functions alone. The second field is
// detached but not deleted, so it can be attached again later.
void LineControl::ChangeEmptyLineType(uint16_t value) {
  if (HasText() || value == type_) return;
  // This test still sees the old type; the one after the assignment sees the new type.
  if (IsParametric() && second_->parent == this) RemoveChild(second_, false);
  type_ = value;
  if (IsParametric()) AddChild(second_, false);
  BuildLabels();
  UpdateHeight();
}

void LineControl::ShowStoreError(LineField* field, int32_t code, uint32_t position) {
  // The box comes first, so that the focus and the caret are set after it has closed.
  shell::ShowErrorBox(code, 0);
  SetSelected(false);
  field->FocusAt(position);
  Invalidate();
  Draw();
}

GraphAttributes LineControl::Attributes() const {
  GraphAttributes attributes;
  attributes.type = type_;
  attributes.style = style_;
  attributes.selected = static_cast<uint8_t>(selected_);
  attributes.colour = colour_;
  return attributes;
}

// True means failure. An empty field and a half-filled pair return false, as there is nothing to
// store. With check set, errors are shown and the text is also converted and refilled.
bool LineControl::StoreField(LineField* field, bool second, bool check, bool deleteFirst) {
  (void)deleteFirst;  // the store deletes the number's other names once it succeeded
  const std::string text = field->NormalizedText();
  if (text.empty()) return false;
  const GraphAttributes attributes = Attributes();
  uint32_t position = 0;
  int32_t code = 0;
  if (IsParametric()) {
    // The pair is stored together; a half-filled pair stores nothing.
    const std::string other = (second ? first_ : second_)->NormalizedText();
    if (other.empty()) return false;
    // The x text goes first in the store call, whichever of the two fields is being handled.
    const std::string& x = second ? other : text;
    const std::string& y = second ? text : other;
    code = StoreGraphFunction(number_, attributes, x.c_str(), y.c_str(), &position);
  } else {
    code = StoreGraphFunction(number_, attributes, text.c_str(), nullptr, &position);
  }
  if (code != 0) {
    if (check) ShowStoreError(field, code, position);
    // Without checking, this code is the only trace of the failure; LinesLeftUnstoredForRoom reads
    // it later.
    lastStoreError_ = code;
    return true;
  }
  // Noted before the conversion test, because the text is already stored even if it turns out not
  // to convert.
  NoteStored();
  if (!check) return false;
  LMORef object;
  uint32_t error = 0;
  LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, &error);
  if (object.Get() == nullptr || error != 0) {
    // The value 2 is used when the conversion gave no object but also no error code.
    ShowStoreError(field, error != 0 ? static_cast<int32_t>(error) : 2, 0);
    return true;
  }
  const int16_t height = field->Height();
  field->Refill(text.c_str());
  if (field->Height() != height) UpdateHeight();
  return false;
}

// A parametric line passes through StoreField twice, and the second pass checks the second text.
// The edited mark is cleared only when nothing failed, so a failed line is tried again at the next
// store.
bool LineControl::StoreLine(bool check, bool deleteFirst) {
  lastStoreError_ = 0;
  if (StoreField(first_, false, check, deleteFirst)) return true;
  if (IsParametric() && StoreField(second_, true, check, deleteFirst)) return true;
  edited_ = 0;
  return false;
}

// Returns the store's error code, or 0. Without advance it only stores, which is what the style
// dialog needs; with advance it also converts, selects, redraws and moves the focus.
uint32_t LineControl::StoreFieldOnExe(LineField* field, bool second, bool advance) {
  DrawBracket bracket(this);
  const std::string text = field->NormalizedText();
  if (text.empty()) {
    if (advance) MoveOn(field);
    return 0;
  }
  const GraphAttributes attributes = Attributes();
  uint32_t position = 0;
  int32_t code = 0;
  if (IsParametric()) {
    const std::string other = (second ? first_ : second_)->NormalizedText();
    // While the other half is empty nothing is stored and code stays 0, so EXE in the first field
    // can still move on to the second.
    if (!other.empty()) {
      code = StoreGraphFunction(number_, attributes, second ? other.c_str() : text.c_str(),
                                second ? text.c_str() : other.c_str(), &position);
    }
  } else {
    code = StoreGraphFunction(number_, attributes, text.c_str(), nullptr, &position);
  }
  if (code != 0) {
    ShowStoreError(field, code, position);
    return static_cast<uint32_t>(code);
  }
  NoteStored();
  if (!advance) return 0;
  LMORef object;
  uint32_t error = 0;
  LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, &error);
  const bool converted = object.Get() != nullptr && error == 0;
  if (converted) {
    FocusActiveModuleWindow(true);
    // Has no effect for a pair with a missing half; the box is ticked once both halves convert.
    SetSelected(true);
    field->SetMathObject(object);
    field->Relayout();
    edited_ = 0;
  } else {
    ShowStoreError(field, error != 0 ? static_cast<int32_t>(error) : 2, 0);
  }
  // The converted object can have another height, so field, line and the lines below are adjusted
  // in this order before drawing.
  field->FitInner(true);
  UpdateHeight();
  if (GraphNoteBook* book = NotebookOf(this)) book->RestackLines(this);
  Invalidate();
  Draw();
  NotifyGraphWindow();
  // After a failed conversion the focus stays at the error. The result is still 0, since the store
  // itself succeeded.
  if (converted) MoveOn(field);
  return 0;
}

uint32_t LineControl::StoreFirstField(bool advance) { return StoreFieldOnExe(first_, false, advance); }

uint32_t LineControl::StoreSecondField(bool advance) { return StoreFieldOnExe(second_, true, advance); }

void LineControl::MoveOn(LineField* from) {
  if (from == first_ && IsParametric()) {
    second_->FocusAtEnd();
  } else {
    // EXE below the sheet's last line leaves the focus with the editor.
    if (!MoveDown(second_)) FocusActiveModuleWindow(true);
    return;
  }
  if (GraphNoteBook* book = NotebookOf(this)) book->ScrollFocusIntoView(false);
}

// Returns false when there is no line below; the focus has not moved then, and MoveOn decides what
// to do.
bool LineControl::MoveDown(LineField* from) {
  GraphNoteBook* book = NotebookOf(this);
  if (from == first_ && IsParametric()) {
    second_->FocusAtEnd();
  } else if (LineControl* below = book != nullptr ? book->LineBelow(this) : nullptr) {
    below->FirstField()->FocusAtEnd();
  } else {
    // Down in the last line keeps the focus there, as Up in the first.
    return false;
  }
  if (book != nullptr) book->ScrollFocusIntoView(false);
  return true;
}

void LineControl::MoveUp(LineField* from) {
  GraphNoteBook* book = NotebookOf(this);
  if (from == second_ && IsParametric()) {
    first_->FocusAtEnd();
  } else if (LineControl* above = book != nullptr ? book->LineAbove(this) : nullptr) {
    (above->IsParametric() ? above->SecondField() : above->FirstField())->FocusAtEnd();
  } else {
    return;
  }
  if (book != nullptr) book->ScrollFocusIntoView(true);
}

// Expects both text flags to be cleared already, because ChangeEmptyLineType leaves a line with
// text unchanged.
void LineControl::ResetToDefault() {
  SetSelected(false);
  style_ = DefaultLineStyle(DefaultType());
  if (DefaultType() != type_) {
    ChangeEmptyLineType(DefaultType());
    if (GraphNoteBook* book = NotebookOf(this)) book->RestackLines(this);
  }
  SetLineColour(DefaultGraphColour(static_cast<int32_t>(number_)));
}

// Records what ContentChanged compares with, so that a change message with the same text does not
// mark the line as edited.
void LineControl::NoteStored() {
  storedText_[0] = first_->NormalizedText();
  storedText_[1] = IsParametric() ? second_->NormalizedText() : std::string();
}

void LineControl::ContentChanged(LineField* field) {
  // The mark is only set here: typing the stored text back does not clear it, a successful store
  // does.
  if (field->NormalizedText() != storedText_[field == second_ ? 1 : 0]) edited_ = 1;
  const bool empty = field->IsEmpty();
  uint32_t& has = field == first_ ? firstHasText_ : secondHasText_;
  // Goes on only when the field turns from empty to filled or back. For the first character typed,
  // empty is false while has == 0 is true, so they differ and the labels change; the second
  // character returns here.
  if (empty == (has == 0)) return;
  has = empty ? 0 : 1;
  BuildLabels();
  if (empty) {
    if (IsParametric()) {
      if (field == first_) {
        // Emptying a field deletes its stored function at once, without waiting for EXE or for a
        // change of sheet.
        DeleteGraphFunctionAndXt(number_);
      } else {
        DeleteGraphFunctionAndYt(number_);
      }
      if (firstHasText_ == 0 && secondHasText_ == 0) {
        // The reset can detach the second field, so the focus leaves it first.
        if (field == second_ && DefaultType() != type_) first_->FocusAtEnd();
        ResetToDefault();
      }
    } else {
      SetLineColour(DefaultGraphColour(static_cast<int32_t>(number_)));
      SetSelected(false);
      DeleteGraphFunction(number_);
      style_ = DefaultLineStyle(DefaultType());
      if (DefaultType() != type_) {
        ChangeEmptyLineType(DefaultType());
        if (GraphNoteBook* book = NotebookOf(this)) book->RestackLines(this);
      }
    }
  }
  // The label has changed its ending and perhaps its width, so the field's left edge is computed
  // again.
  LayoutFields();
  Invalidate();
  Draw();
}

void LineControl::NotifyGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  auto* graph = dynamic_cast<GraphWindow*>(frame != nullptr ? frame->FindWindowByKind(kGraphWindowKind) : nullptr);
  // Only a graph window opened by the commands that follow the editor's lines.
  if (graph == nullptr || (graph->LastDrawCommand() != 3109 && graph->LastDrawCommand() != 3110)) return;
  // Sent through the queue, so the graph redraws after the current message is finished.
  PegMessage redraw(kMsgCommand, graph, this);
  redraw.iData = kCmdGraphRedraw;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(redraw);
}

void LineControl::OpenStyleDialog() {
  QVStyleRecord record{};
  record.line.colour = colour_;
  record.plot_type = style_;
  auto* dialog = new QVStyleSetting(&record);
  dialog->GreyRowsArgs(0, 3);
  dialog->SetExcludedArgs(2, 3308, 3310, 3309);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  // Both fields are stored before the new style is applied. A failure has already shown its error
  // and leaves style and colour as they were.
  if (StoreFirstField(false) != 0 || StoreSecondField(false) != 0) return;
  SetLineStyle(static_cast<uint8_t>(record.plot_type));
  SetLineColour(record.line.colour);
  LayoutFields();
  Invalidate();
  Draw();
}

void LineControl::OpenTypeDialog() {
  uint16_t chosen = type_;
  if (RunTypeChangeDialog(&chosen) != kButtonOk) return;
  // Set before the type, because SetLineStyle addresses the stored function by type_, which is
  // still the old one here.
  SetLineStyle(IsStrictInequality(chosen) ? 5 : 0);
  SetLineType(chosen);
  BuildLabels();
  LayoutFields();
  Invalidate();
  Draw();
}

// Tests three zones: the check box, the style sample and the relation symbol. The sample reacts
// only on a line with text, as it is drawn only then.
void LineControl::PointerReleased(PegPoint point) {
  if (point.x <= outer.left + kCheckBoxWidth + 2) {
    SetSelected(selected_ == 0);
    Invalidate();
    Draw();
    return;
  }
  if (HasText() && point.x >= outer.right - kStyleSampleWidth + 4) {
    OpenStyleDialog();
    return;
  }
  // The symbol's zone lies just left of the field: with the field at 60 it runs from x = 50 to 57.
  // Polar and parametric lines have no type to choose here.
  if (firstHasText_ != 0 && type_ != kTypePolar && type_ != kTypeParametric && point.x >= first_->outer.left - 10 &&
      point.x <= first_->outer.left - 3) {
    OpenTypeDialog();
  }
}

int32_t LineControl::HandleMessage(const PegMessage& message) {
  // Null when the message does not come from a field; the cases that need a field test for it.
  auto* field = dynamic_cast<LineField*>(message.source);
  switch (message.type) {
    case kMsgKey:
      if (field != nullptr && message.iData == 606) {
        MoveUp(field);
        return 0;
      }
      if (field != nullptr && message.iData == 607) {
        // The result is dropped: in the last line the key counts as handled and the focus stays.
        MoveDown(field);
        return 0;
      }
      break;
    case kMsgMathSizeChanged:
      FollowFieldHeight<GraphNoteBook>(this);
      return 0;
    case kMsgMathContentChanged:
      if (field != nullptr) ContentChanged(field);
      // Typed into while scrolled away, the line comes back into view.
      if (GraphNoteBook* book = NotebookOf(this)) book->ShowTypedField();
      return 0;
    case PegSignalType(kFirstFieldId, kSignalClicked):
      StoreFirstField(true);
      return 0;
    case PegSignalType(kSecondFieldId, kSignalClicked):
      StoreSecondField(true);
      return 0;
    default:
      break;
  }
  return EditorLineWindow::HandleMessage(message);
}

void LineControl::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The background covers the whole line, so it has to be drawn before everything else.
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  const int16_t middle = static_cast<int16_t>((outer.top + outer.bottom) / 2);
  DrawCheckBox(this, static_cast<int16_t>(outer.left + 2), static_cast<int16_t>(middle - kCheckBoxWidth / 2),
               selected_ != 0);
  const PegFont* font = EditorLineFont();
  const int16_t textHeight = screen->TextHeight(label1_.c_str(), font);
  const int16_t x = static_cast<int16_t>(outer.left + kCheckBoxWidth + 3);
  // In a parametric line each label is centred on its own field, while the check box and the style
  // sample are centred on the whole line.
  const int16_t firstMiddle =
      IsParametric() ? static_cast<int16_t>((first_->outer.top + first_->outer.bottom) / 2) : middle;
  screen->DrawText(this, PegPackPoint(x, static_cast<int16_t>(firstMiddle - textHeight / 2)), label1_.c_str(),
                   PegColor{colour_, 0xFFFF, 0}, font);
  if (IsParametric()) {
    const int16_t secondMiddle = static_cast<int16_t>((second_->outer.top + second_->outer.bottom) / 2);
    screen->DrawText(this, PegPackPoint(x, static_cast<int16_t>(secondMiddle - textHeight / 2)), label2_.c_str(),
                     PegColor{colour_, 0xFFFF, 0}, font);
  }
  if (HasText()) {
    DrawStyleSample(this, static_cast<int16_t>(outer.right - kStyleSampleWidth + 1),
                    static_cast<int16_t>(middle - kStyleSampleHeight / 2), style_, colour_);
  }
  DrawChildren();
  screen->EndDraw();
}

}  // namespace graphtable
