/*
 * Builds a calculation page's title, labels, buttons and edits from its field table, and moves
 * values between those edits and the attached FinancialCalculation. A row's field number links its
 * controls: the edit's and the label button's child ids are that number plus a fixed base, and
 * HandleMessage turns child signals back into fields the same way. A label click, the "=" key or
 * the Solve status field leads to SolveField, which calls the page's Solve; Solve can pull its
 * inputs through GetFieldValue, which commits the edit's text first. Attach must supply a
 * calculation before values or formats can be kept.
 */
#include "apps/more/financial/financial_page.h"

#include <cstring>

#include "algebra/core/output/number_text.h"
#include "algebra/matrix/financial/fin_values.h"
#include "apps/more/financial/financial_document.h"
#include "framework/dialogs/calc_error_message.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// Page titles by title index (the menu page last).
constexpr uint32_t kTitleMessages[kFinancialPageCount] = {1731, 1732, 1733, 1734, 1735, 1736, 1737, 1738,
                                                          1739, 1740, 1741, 1742, 1743, 1744, 1745, 1567};

constexpr uint16_t kTitleStyle = 0x2081;
constexpr uint16_t kLabelPromptStyle = 0x6041;
constexpr uint16_t kLabelButtonStyle = 0xA080;
constexpr int16_t kLabelButtonHeight = 26;
// An absolute x position, not an offset from the client area; AddField sizes its edits to match
// it.
constexpr int16_t kEditLeft = 100;
constexpr uint16_t kSignalCursorUp = 11;
constexpr uint16_t kSignalCursorDown = 12;
constexpr uint16_t kSignalExe = 13;
constexpr uint16_t kKeyEquals = 61;
// The status fields' clicks and the notebook's.
constexpr uint16_t kMsgSolveFieldClicked = PegSignalType(kStatusFieldBase, kSignalClicked);
constexpr uint16_t kMsgNotebookClicked = PegSignalType(1994, kSignalClicked);

// The date edits keep their widths on resize.
bool IsDateField(uint32_t field) { return field >= 27 && field <= 32; }


// The cast is unchecked, so pass an edit, such as one found by FieldEdit. This changes the text
// alone and leaves the stored value as it was.
void SetEditText(PegThing* thing, const char* text) {
  auto* edit = static_cast<QVOBCDEdit*>(thing);
  edit->SetText(text);
  edit->Invalidate();
  edit->PostRedraw();
}

}  // namespace

// The result is never null, so it can go straight into a prompt, a button or the status bar.
// Message 0 and an unknown message both give an empty text.
const char* FinancialText(uint32_t messageId) {
  if (messageId == 0) return "";
  const char* text = shell::GetMessageText(static_cast<int32_t>(messageId));
  return text != nullptr ? text : "";
}

// A title index outside the table takes the last title, while pageIndex_ keeps the number as it
// was given.
FinancialPage::FinancialPage(FinancialDocument* document, const PegRect& rect, int titleIndex)
    : PegWindow(rect, 0), document_(document), pageIndex_(titleIndex) {
  // The page itself gives up the focus so that its fields can hold it; GetFocusTarget names the
  // field that takes it.
  RemoveStatus(kStatusAcceptsFocus);
  const int index = titleIndex >= 0 && titleIndex < kFinancialPageCount ? titleIndex : kFinancialPageCount - 1;
  PegPromptLook look = PegPromptLook::Shadowed();
  auto* title = new PegPrompt(I16(client.left + 10), I16(client.top + 10), FinancialText(kTitleMessages[index]), 0,
                              kTitleStyle, PegGetTitleFont(), look);
  title->SetColor(0, 0xFFFF);
  title->SetColor(1, 0x633F);
  AddChild(title, false);
  // layout_ is the y position of the next row, moved down as rows are added. With client.top 0 and
  // a title whose bottom less top is 20, the first row starts at 0 + 10 + 20 + 11 = 41.
  layout_ = static_cast<uint16_t>(client.top + 10 + (title->outer.bottom - title->outer.top) + 11);
}

// Null when the page has no document or the document has no host, so callers test the result
// before using it.
FinancialPageHost* FinancialPage::Host() const {
  return document_ != nullptr ? document_->Host() : nullptr;
}

// The message is remembered even without a host, because the focus handling in HandleMessage
// compares it with a control's own help.
void FinancialPage::ShowHelp(uint32_t messageId, bool raise, const PegThing* field) {
  lastHelp_ = messageId;
  if (FinancialPageHost* host = Host()) host->ShowHelpText(messageId, raise, field);
}

// ---- rows ------------------------------------------------------------------------------

PegThing* FinancialPage::AddPrompt(const char* text, uint16_t childId) {
  // layout_ stays where it is, so a caller that wants the next row below this prompt must move it
  // down itself.
  auto* prompt = new PegPrompt(I16(client.left + 10), I16(layout_), text, childId, kTitleStyle, PegGetDefaultFont());
  AddChild(prompt, false);
  return prompt;
}

// Tables end with a row whose field is kFinancialTableEnd, and every loop over them relies on that
// row being there. A field that is not listed gives null.
const FinancialFieldRow* FinancialPage::FieldRow(uint32_t field) {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (r->field == field) return r;
  }
  return nullptr;
}

namespace {

// The child id carries the field number, which is how HandleMessage knows what to solve when the
// button is clicked. A missing row still gives a button, with an empty label.
PegThing* NewLabelButton(PegThing* page, int16_t y, const FinancialFieldRow* row, uint32_t field) {
  auto* button = new PegTextButton(PegPoint{I16(page->client.left + 10), y}, kLabelButtonHeight,
                                   FinancialText(row != nullptr ? row->label : 0),
                                   static_cast<uint16_t>(kFieldLabelBase + field), kLabelButtonStyle, 0xFFFF);
  page->AddChild(button, false);
  return button;
}

}  // namespace

// For a button that stands in a row of its own, so it moves layout_ on. AddField calls
// NewLabelButton directly instead, since there the edit beside the button sets the row height.
PegThing* FinancialPage::AddLabelButton(uint32_t field) {
  PegThing* button = NewLabelButton(this, I16(layout_), FieldRow(field), field);
  layout_ = static_cast<uint16_t>(layout_ + (button->outer.bottom - button->outer.top) + 5);
  return button;
}

// The label and the edit share one row, and layout_ moves on by the edit's height plus 2. With
// client.right 310 the width is 200, so the edit spans x 100 to 299; with layout_ 41 and a height
// of 24 the next row starts at 67.
void FinancialPage::AddField(uint32_t field, bool computable, bool integer) {
  if (!computable) {
    AddLabel(field);
  } else {
    NewLabelButton(this, I16(layout_), FieldRow(field), field);
  }
  const int16_t width = I16(client.right - 110);
  const auto id = static_cast<uint16_t>(kFieldEditBase + field);
  QVOBCDEdit* edit = nullptr;
  if (integer) {
    // A computable field gets the Solve variant of the edit, which turns "=" into a click on the
    // label button made above.
    edit = computable ? static_cast<QVOBCDEdit*>(new SolveQVIntEdit(width, "", id)) : new QVIntEdit(width, "", id);
  } else {
    edit = computable ? static_cast<QVOBCDEdit*>(new SolveQVOBCDEdit(width, "", id)) : new QVOBCDEdit(width, "", id);
  }
  ListenToEdit(edit);
  const int16_t height = I16(edit->outer.bottom - edit->outer.top);
  edit->Resize(PegRect::Make(kEditLeft, layout_, kEditLeft + width - 1, layout_ + height));
  AddChild(edit, false);
  // The page grows when an edit reaches its bottom edge. Resize also refits the edits added so
  // far, this one included, because it is already a child; the height for layout_ was taken before
  // that.
  if (edit->outer.bottom >= outer.bottom) {
    PegRect r = outer;
    r.bottom = I16(edit->outer.bottom + 1);
    Resize(r);
  }
  layout_ = static_cast<uint16_t>(layout_ + height + 2);
}

// Signal numbers serve as bit positions here, added to those the edit already reports.
// HandleMessage depends on these four for help, for moving between fields and for accepting input.
void FinancialPage::ListenToEdit(PegThing* edit) {
  edit->signal_mask = static_cast<uint16_t>(edit->signal_mask | (1u << kSignalFocusGained) | (1u << kSignalCursorUp) |
                                            (1u << kSignalCursorDown) | (1u << kSignalExe));
}

// For controls that are not field edits: HandleMessage needs their focus signal to replace the
// help of the field the focus has left.
void FinancialPage::ListenToFocus(PegThing* control) {
  control->signal_mask = static_cast<uint16_t>(control->signal_mask | (1u << kSignalFocusGained));
}

// The prompt has id 0, so no child answers to the field's label id. HandleMessage takes that
// absence as the sign that the field cannot be solved for. layout_ is not moved.
PegThing* FinancialPage::AddLabel(uint32_t field) {
  const FinancialFieldRow* row = FieldRow(field);
  auto* prompt = new PegPrompt(I16(client.left + 10), I16(layout_ + 4), FinancialText(row != nullptr ? row->label : 0),
                               0, kLabelPromptStyle, PegGetDefaultFont());
  AddChild(prompt, false);
  return prompt;
}

// Rows of other kinds get no control here, yet they still take part in the loops over the table,
// which is why those test FieldEdit for null.
void FinancialPage::AddFieldsFromTable() {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (r->kind != kFieldPlain && r->kind != kFieldComputable) continue;
    AddField(r->field, r->kind == kFieldComputable, r->integer != 0);
    // The range can be set only after AddField, since SetFieldRange finds the edit by its child
    // id.
    if (r->ranged != 0) SetFieldRange(r->field, r->minimum, r->maximum);
  }
}

void FinancialPage::SetFieldRange(uint32_t field, int32_t minimum, int32_t maximum) {
  if (QVOBCDEdit* edit = FieldEdit(field)) edit->SetIntRange(minimum, maximum);
}

// Label ids lie 100 above edit ids, so field 100 would land on the label of field 0; hence the
// limit. The type check guards the cast when another sort of control has the id.
QVOBCDEdit* FinancialPage::FieldEdit(uint32_t field) {
  if (field >= 100) return nullptr;
  PegThing* thing = FindChildById(static_cast<uint16_t>(kFieldEditBase + field), false);
  return thing != nullptr && thing->type_code == kTypeString ? static_cast<QVOBCDEdit*>(thing) : nullptr;
}

// Looks at the number alone: a row that was given no edit still matches its edit id.
bool FinancialPage::HasFieldEdit(uint16_t childId) {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (childId == kFieldEditBase + r->field) return true;
  }
  return false;
}

// The base chooses which ids are meant, edits or label buttons. The result is -1 for no match,
// because 0 could be a field number.
int FinancialPage::FieldOfChild(uint16_t childId, uint16_t base) {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (childId == base + r->field) return static_cast<int>(r->field);
  }
  return -1;
}

// Climbs from the focused control towards the page, so focus inside a part of an edit counts as
// well. Focus elsewhere, or none, runs the climb out at null.
bool FinancialPage::HoldsFocusedEdit() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  for (PegThing* t = focus; t != nullptr && t != this; t = t->parent)
    if (t->parent == this && FieldOfChild(t->id, kFieldEditBase) >= 0) return true;
  return false;
}

PegThing* FinancialPage::FirstFocus() {
  const FinancialFieldRow* first = GetFieldTable();
  return first->field != kFinancialTableEnd ? FieldFocus(first->field) : nullptr;
}

PegThing* FinancialPage::GetFocusTarget() {
  if (PegThing* first = FirstFocus()) return first;
  return PegWindow::GetFocusTarget();
}

// The base call comes first because the edits are fitted to the new client area. Each edit keeps
// its left edge and ends 10 short of client.right; on a page too narrow for that it keeps its old
// size.
void FinancialPage::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    QVOBCDEdit* edit = IsDateField(r->field) ? nullptr : FieldEdit(r->field);
    if (edit == nullptr) continue;
    PegRect e = edit->outer;
    e.right = I16(client.right - 10);
    if (e.right > e.left) edit->Resize(e);
  }
}

// Stored values survive this. An emptied edit affects its value when it is next accepted or
// committed.
void FinancialPage::ClearFieldTexts() {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (QVOBCDEdit* edit = FieldEdit(r->field)) SetEditText(edit, "");
  }
}

void FinancialPage::ClearFields() { ClearFieldTexts(); }

// ---- values ----------------------------------------------------------------------------

void FinancialPage::Attach(FinancialCalculation* calculation) {
  // Null detaches the page: values then read as absent and formats as -1. Otherwise the
  // calculation is set up with this page's own fields and formats before anything is stored.
  calculation_ = calculation;
  if (calculation_ == nullptr) return;
  calculation_->InitValueTable(GetFieldTable());
  calculation_->InitFormatSnapshot(GetFormatTable());
}

// The pointer leads into the calculation's own storage, so copy the value before storing to the
// same field. Null means no calculation, an unknown field or an empty one.
const OBCD* FinancialPage::GetValues(uint32_t field) const {
  const FinancialValueEntry* e = calculation_ != nullptr ? calculation_->Find(field) : nullptr;
  return e != nullptr && !e->values.empty() ? e->values.data() : nullptr;
}

uint32_t FinancialPage::GetValueCount(uint32_t field) const {
  const FinancialValueEntry* e = calculation_ != nullptr ? calculation_->Find(field) : nullptr;
  return e != nullptr ? static_cast<uint32_t>(e->values.size()) : 0;
}

// Storing a count of 0 leaves the field without values, so GetValues then gives null rather than a
// zero.
void FinancialPage::ClearValue(uint32_t field) {
  if (calculation_ != nullptr) calculation_->SetValues(field, nullptr, 0);
}

int32_t FinancialPage::GetFormat(uint32_t format) const {
  return calculation_ != nullptr ? calculation_->GetFormat(format) : -1;
}

// The text buffer needs room for kNumberTextSize characters. The setup flags give the mode and the
// digits; normal mode passes one more than the flag, so a flag of 9 asks for 10. An unknown mode
// leaves the text empty.
void FinancialPage::FormatValue(const OBCD& value, char* text) {
  text[0] = '\0';
  const uint8_t mode = shell::GetSetupFlag(0);
  const int digits = shell::GetSetupFlag(1);
  switch (mode) {
    case 0: ObcdToTextNormal(&value, text, static_cast<uint32_t>(digits + 1)); break;
    case 1: ObcdToTextFix(&value, text, digits); break;
    case 2: ObcdToTextSci(&value, text, digits); break;
    default: break;
  }
}

// The value is stored at full precision even when the field has no edit; the edit receives just
// the formatted text.
void FinancialPage::StoreAndShow(uint32_t field, const OBCD& value, bool focus) {
  if (calculation_ != nullptr) calculation_->SetValues(field, &value, 1);
  QVOBCDEdit* edit = FieldEdit(field);
  if (edit == nullptr) return;
  char text[kNumberTextSize];
  FormatValue(value, text);
  // The field the user is in keeps the caret where it was (or after the
  // value when its display changed).
  edit->ShowTextAgain(text);
  if (focus) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(edit);
  }
  edit->Invalidate();
  edit->PostRedraw();
}

namespace {

// The formatted text of a field's first stored value ("" when none).
void StoredText(const FinancialPage& page, uint32_t field, char* text) {
  // Uses the same FormatValue as StoreAndShow, so an edit nobody has touched compares equal to
  // this text under the same setup.
  text[0] = '\0';
  if (const OBCD* v = page.GetValues(field)) FinancialPage::FormatValue(*v, text);
}

// These two fields read as 1 when left empty: CommitField and ShowValues fill it in, while
// AcceptEdit lets them stay empty.
bool IsOneByDefault(uint32_t field) { return field == kFieldPy || field == kFieldCy; }

}  // namespace

// Checks one field as the user leaves it by a cursor key or EXE. It returns 1 when the focus may
// move on and 0 when the input must be corrected; an empty edit is accepted and clears the value.
int FinancialPage::AcceptEdit(uint32_t field) {
  QVOBCDEdit* edit = FieldEdit(field);
  if (edit == nullptr) return 1;
  const char* text = edit->DataGet();
  if (text == nullptr || text[0] == '\0') {
    ClearValue(field);
    return 1;
  }
  // A text that still shows the stored value keeps the value at full
  // precision instead of its rounded display.
  char stored[kNumberTextSize];
  StoredText(*this, field, stored);
  // If 1/3 is stored and shown as 0.333 with three fixed digits, the unchanged text 0.333 keeps
  // 1/3. Evaluating it again would store 0.333. The second test keeps a text from matching where
  // nothing is stored.
  if (std::strcmp(text, stored) == 0 && GetValues(field) != nullptr) return 1;
  const uint32_t code = edit->Validate();
  if (code != 0) {
    // A refused input gets no error window from here, but still counts as not accepted.
    if (code != kValidateRefused) GetCalcErrorMessage(static_cast<int32_t>(code));
    return 0;
  }
  StoreAndShow(field, edit->Value(), false);
  return 1;
}

// Brings the stored value up to date with the edit before a calculation reads it. Unlike
// AcceptEdit it fills in the default of 1 and works without message windows in an inactive view. A
// field without an edit succeeds and keeps its stored value.
int FinancialPage::CommitField(uint32_t field) {
  QVOBCDEdit* edit = FieldEdit(field);
  if (edit == nullptr) return 1;
  const char* text = edit->DataGet();
  if (text == nullptr || text[0] == '\0') {
    if (IsOneByDefault(field)) {
      StoreAndShow(field, fin::Int(1), false);
    } else {
      ClearValue(field);
    }
    return 1;
  }
  char stored[kNumberTextSize];
  StoredText(*this, field, stored);
  if (std::strcmp(text, stored) == 0 && GetValues(field) != nullptr) return 1;
  FinancialPageHost* host = Host();
  OBCD value;
  // A page without a host counts as active, so its errors are shown.
  if (host == nullptr || host->IsActiveView()) {
    const uint32_t code = edit->Validate();
    if (code != 0) {
      if (code != kValidateRefused) GetCalcErrorMessage(static_cast<int32_t>(code));
      return 0;
    }
    value = edit->Value();
  } else if (EvaluateInputText(text, &value, 1) != 0) {
    // Embedded in another view: no message windows; the calculation fails.
    return 0;
  }
  StoreAndShow(field, value, false);
  return 1;
}

// The three outputs are written together or not at all. A return of 0 can mean an empty part or a
// failed one; status.showMessage tells which, being 0 after a failure.
int FinancialPage::GetDate(SolveStatus& status, uint32_t monthId, uint32_t dayId, uint32_t yearId, int& month,
                           int& day, int& year) {
  const OBCD* m = GetFieldValue(status, monthId);
  const OBCD* d = GetFieldValue(status, dayId);
  const OBCD* y = GetFieldValue(status, yearId);
  if (m == nullptr || d == nullptr || y == nullptr) return 0;
  month = ObcdToIntSaturated(*m);
  day = ObcdToIntSaturated(*d);
  year = ObcdToIntSaturated(*y);
  return 1;
}

// Results are ignored, so one bad field does not stop the rest from being committed.
void FinancialPage::CommitAllFields() {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) CommitField(r->field);
}

const OBCD* FinancialPage::GetFieldValue(SolveStatus& status, uint32_t field) {
  // showMessage also serves as a stop flag. After one field fails, later calls return null without
  // committing anything, so a Solve that reads several bad fields raises one error window, not
  // several. Null with showMessage still set means the field is just empty.
  if (status.showMessage == 0 || CommitField(field) == 0) {
    status.showMessage = 0;
    return nullptr;
  }
  return GetValues(field);
}

void FinancialPage::ShowValues() {
  // A field with no stored value keeps the text it has, apart from those that default to 1.
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (FieldEdit(r->field) == nullptr) continue;
    if (const OBCD* v = GetValues(r->field)) {
      // Copied first because v points into the storage that StoreAndShow is about to replace.
      const OBCD first = *v;
      StoreAndShow(r->field, first, false);
    } else if (IsOneByDefault(r->field)) {
      StoreAndShow(r->field, fin::Int(1), false);
    }
  }
}

// ---- focus and solving ----------------------------------------------------------------

void FinancialPage::FocusFirst() {
  const FinancialFieldRow* first = GetFieldTable();
  if (first->field != kFinancialTableEnd) {
    // The base FirstFocus gives null for an empty table, so the other branch matters just for a
    // page that names a target of its own.
    FocusField(first->field);
  } else if (PegThing* target = FirstFocus()) {
    // Before the window is shown, its focus target gives the page the
    // focus when it is.
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(target);
  }
}

// The area runs from the top of the label to 10 below the control, so the label comes into view
// along with it. A label is looked for under two id ranges; without one the control's own top is
// used.
void FinancialPage::ScrollFieldIntoView(uint32_t field) {
  PegThing* control = FieldFocus(field);
  if (control == nullptr) return;
  PegRect area = control->outer;
  PegThing* label = FindChildById(static_cast<uint16_t>(kFieldLabelBase + field), false);
  if (label == nullptr) label = FindChildById(static_cast<uint16_t>(3300 + field), false);
  if (label != nullptr) area.top = label->outer.top;
  area.bottom = I16(control->outer.bottom + 10);
  if (parent != nullptr && parent->IsWindow()) static_cast<PegWindow*>(parent)->ScrollIntoView(area);
}

void FinancialPage::FocusField(uint32_t field) {
  PegThing* control = FieldFocus(field);
  if (control == nullptr) return;
  ScrollFieldIntoView(field);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(control);
  // An edit shows its field's help as it takes the focus; a field focused
  // without one (Cash Flow's list button) shows no other field's help.
  if (control != static_cast<PegThing*>(FieldEdit(field))) ShowHelp(0, false);
}

// The loop remembers the row before the current one. On the first row there is none, and the focus
// stays.
void FinancialPage::FocusPreviousField(uint32_t field) {
  const FinancialFieldRow* previous = nullptr;
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (r->field == field) {
      if (previous != nullptr) FocusField(previous->field);
      return;
    }
    previous = r;
  }
}

// Just the very next row is tried. If it is the end of the table or has no control to focus, the
// focus stays where it is.
void FinancialPage::FocusNextField(uint32_t field) {
  for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (r->field != field) continue;
    const FinancialFieldRow* next = r + 1;
    if (next->field != kFinancialTableEnd && FieldFocus(next->field) != nullptr) FocusField(next->field);
    return;
  }
}

// The one route to a result for the label button, "=" and the Solve status field. Solve returns
// nonzero when it has filled in the result; showMessage decides separately whether the help box is
// raised. It is 0 after a success through FinancialSolved, and also after a bad input, which has
// been dealt with already.
int FinancialPage::SolveField(uint32_t field) {
  SolveStatus status;
  status.page = this;
  OBCD result{};
  const int solved = Solve(status, field, &result);
  // A field without an edit (a date shift) keeps no result of its own.
  if (solved != 0 && FieldEdit(field) != nullptr) StoreAndShow(field, result, true);
  if (status.showMessage != 0) ShowHelp(status.message, true);
  return solved;
}

// ---- format status --------------------------------------------------------------------

const char* FinancialPage::FormatStatusText(const FinancialFormatRow& row) const {
  const int32_t stored = GetFormat(row.format);
  // The stored number is turned into an index into the row's options, a list that ends with 0.
  // With two options, an index of 2 or a negative one gives an empty text instead of reading past
  // the list.
  const int choice = FinancialFormat::ToUiValue(static_cast<int>(row.format), stored);
  int count = 0;
  while (row.options[count] != 0) ++count;
  if (choice < 0 || choice >= count) return "";
  return FinancialText(row.shortTexts[choice]);
}

void FinancialPage::ShowAllFormatStatus() {
  FinancialPageHost* host = Host();
  if (host == nullptr) return;
  // All four positions are emptied first, since this page may have fewer formats than the one
  // shown before. Position 0 belongs to Solve; the first three format rows take 1 to 3.
  for (int k = 0; k < 4; ++k) host->SetStatusText(k, "");
  int k = 1;
  for (const FinancialFormatRow* r = GetFormatTable(); r->format != kFinancialTableEnd && k < 4; ++r, ++k)
    host->SetStatusText(k, FormatStatusText(*r));
}

void FinancialPage::ShowFormatStatus(uint32_t format) {
  FinancialPageHost* host = Host();
  if (host == nullptr) return;
  // Counts positions just as ShowAllFormatStatus does; the two must agree, or a changed format
  // would appear in another one's field.
  int k = 1;
  for (const FinancialFormatRow* r = GetFormatTable(); r->format != kFinancialTableEnd && k < 4; ++r, ++k) {
    if (r->format == format) host->SetStatusText(k, FormatStatusText(*r));
  }
}

void FinancialPage::ToggleFormat(int position) {
  const FinancialFormatRow* rows = GetFormatTable();
  const FinancialFormatRow* row = nullptr;
  // Position 1 is the first format row, matching the order in the status bar.
  for (int k = 1; rows->format != kFinancialTableEnd; ++rows, ++k) {
    if (k == position) row = rows;
  }
  if (row == nullptr || calculation_ == nullptr || !calculation_->HasFormat(row->format)) return;
  // For the three-way format, 0, 1 and 2 lead to 1, 2 and 0, and a negative value leads to 0. For
  // the others, the exclusive or swaps 0 and 1.
  const int32_t value = calculation_->GetFormat(row->format);
  // Odd Period has three choices: CI, SI, off, in turn; the others two.
  const uint32_t next = row->format == 2 ? static_cast<uint32_t>((value + 1) % 3 < 0 ? 0 : (value + 1) % 3)
                                         : static_cast<uint32_t>(value ^ 1);
  calculation_->SetFormat(row->format, next);
  ShowFormatStatus(row->format);
  // The change is queued, so the parent hears of it after the current message is finished. The new
  // format is already stored by then.
  if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && parent != nullptr) {
    PegMessage changed(kMsgFinancialFormatChanged, parent, this);
    changed.iData = static_cast<uint16_t>(row->format);
    queue->Push(changed);
  }
}

// Copies the global settings into the calculation. Each one is stored before the parent is told,
// because ShowFormatStatus reads it back from there. The parent is called directly, not through
// the queue, so it has handled every row when this returns.
void FinancialPage::AdoptGlobalFormats() {
  for (const FinancialFormatRow* r = GetFormatTable(); r->format != kFinancialTableEnd; ++r) {
    const int value = FinancialFormatGet(static_cast<int>(r->format));
    if (calculation_ != nullptr && calculation_->HasFormat(r->format))
      calculation_->SetFormat(r->format, static_cast<uint32_t>(value));
    if (parent == nullptr) continue;
    PegMessage shown(kMsgFinancialFormatShown, parent, this);
    shown.iData = static_cast<uint16_t>(r->format);
    parent->HandleMessage(shown);
    PegMessage changed(kMsgFinancialFormatChanged, parent, this);
    changed.iData = static_cast<uint16_t>(r->format);
    parent->HandleMessage(changed);
  }
}

// ---- messages -------------------------------------------------------------------------

int32_t FinancialPage::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgFinancialFormatShown) {
    ShowFormatStatus(message.iData);
    return 0;
  }
  if (type == kMsgSolveFieldClicked) {
    // Solves the field that holds the focus at the time of the click. It must be a direct child
    // with a field's edit id; otherwise the click does nothing.
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    if (focus != nullptr && focus->parent == this && HasFieldEdit(focus->id))
      SolveField(static_cast<uint32_t>(focus->id - kFieldEditBase));
    return 0;
  }
  // Child ids are 16 signal numbers apart, so the remainder test lets through just the clicked
  // signal. An offset of 32 from the Solve field's click means position 2.
  if (type >= PegSignalType(kStatusFieldBase + 1, kSignalClicked) &&
      type <= PegSignalType(kStatusFieldBase + 3, kSignalClicked) && (type - kMsgSolveFieldClicked) % 16 == 0) {
    ToggleFormat((type - kMsgSolveFieldClicked) / 16);
    return 0;
  }
  // The page follows its parent's width, keeping its height, and Resize then stretches the edits.
  // The base class still gets the message afterwards.
  if (type == kMsgParentResized || (type == kMsgNotebookClicked && message.Word(0) != 0)) {
    if (parent != nullptr) {
      PegRect r = outer;
      r.right = I16(parent->client.right - 1);
      Resize(r);
    }
    return PegWindow::HandleMessage(message);
  }
  if (type >= kMsgFirstSignal) {
    // A signal type holds the child id times 16 plus the signal: an offset of 83 is child 5,
    // signal 3.
    const uint16_t childId = static_cast<uint16_t>((type - kMsgFirstSignal) / 16);
    const uint16_t signal = static_cast<uint16_t>((type - kMsgFirstSignal) % 16);
    const int editField = FieldOfChild(childId, kFieldEditBase);
    const int labelField = FieldOfChild(childId, kFieldLabelBase);
    // The clicks that "=" queues arrive here too, so key and button act alike.
    if (labelField >= 0 && signal == kSignalClicked) {
      SolveField(static_cast<uint32_t>(labelField));
      return 0;
    }
    if (editField < 0 && signal == kSignalFocusGained) {
      // The focus went to a control that is no field's edit (Cash Flow's
      // list button), by the pen or a key: the help box keeps that
      // control's own help (its press showed it) and tells of no field the
      // focus has left.
      uint32_t own = 0;
      for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
        if (FieldFocus(r->field) == message.source) own = r->help;
      }
      if (own == 0 || LastHelpMessage() != own) ShowHelp(0, false);
      return 0;
    }
    if (editField >= 0) {
      const auto f = static_cast<uint32_t>(editField);
      switch (signal) {
        case kSignalFocusGained: {
          for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
            if (r->field == f) ShowHelp(r->help, false, message.source);
          }
          if (FinancialPageHost* host = Host()) {
            // A label button exists just for computable fields, so its presence decides whether
            // the first status field offers Solve.
            const bool solvable = FindChildById(static_cast<uint16_t>(kFieldLabelBase + f), false) != nullptr;
            host->SetStatusText(0, solvable ? FinancialText(kMsgSolveText) : "");
          }
          return 0;
        }
        case kSignalCursorUp:
        case kSignalCursorDown:
        case kSignalExe: {
          // The focus moves once the input is accepted: up goes back a row, down and EXE go
          // forward. Otherwise it stays, with the whole text selected ready for retyping.
          if (AcceptEdit(f) != 0) {
            if (signal == kSignalCursorUp) {
              FocusPreviousField(f);
            } else {
              FocusNextField(f);
            }
          } else if (QVOBCDEdit* edit = FieldEdit(f)) {
            edit->SelectAll();
            edit->Invalidate();
            edit->PostRedraw();
            ShowHelp(kMsgCorrectInput, true);
          }
          return 0;
        }
        default: break;
      }
    }
  }
  return PegWindow::HandleMessage(message);
}

// ---- the solving edits ----------------------------------------------------------------

namespace {

// "=" becomes the clicked signal of the field's label button.
bool QueueLabelClick(PegThing* edit, const PegMessage& message) {
  if (message.type != kMsgKey || message.iData != kKeyEquals) return false;
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    // Adding 100 to the edit's id gives its label button's id. The click is queued, so solving
    // starts after the edit has finished with this key.
    PegMessage click(PegSignalType(static_cast<uint16_t>(edit->id + 100), kSignalClicked), edit);
    queue->Push(click);
  }
  // The key counts as handled even without a queue, so "=" does not reach the edit as text.
  return true;
}

}  // namespace

int32_t SolveQVOBCDEdit::HandleMessage(const PegMessage& message) {
  if (QueueLabelClick(this, message)) return 0;
  return QVOBCDEdit::HandleMessage(message);
}

int32_t SolveQVIntEdit::HandleMessage(const PegMessage& message) {
  if (QueueLabelClick(this, message)) return 0;
  return QVIntEdit::HandleMessage(message);
}

// An error held in the result takes precedence over the engine's code. The message is set but
// showMessage is left alone, so SolveField still raises the help box with it.
bool FinancialEngineFailed(SolveStatus& status, uint16_t code, const OBCD& result) {
  int32_t error = 0;
  if (BcdClassify(&result) == kBcdClassError) {
    error = BcdErrorCode(&result);
  } else if (code != 0) {
    error = code;
  }
  if (error == 0) return false;
  status.message = static_cast<uint32_t>(shell::ErrorCodeToMessageId(error));
  return true;
}

// Gives a Solve its return value, 1 for success and 0 for failure. On success it turns the message
// off, so the help box is not raised over the new result.
int FinancialSolved(SolveStatus& status, uint16_t code, const OBCD& result) {
  if (FinancialEngineFailed(status, code, result)) return 0;
  status.showMessage = 0;
  return 1;
}
