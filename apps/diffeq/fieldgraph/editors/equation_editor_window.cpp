// The equation editors' common part: the notebook and its rows, the rows'
// notifications turned into document calls, row deletion and renumbering,
// the type and page switches and the toolbar buttons that go to the graph.
#include "apps/diffeq/fieldgraph/editors/equation_editor_window.h"

#include <algorithm>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "apps/diffeq/fieldgraph/document/equation_document.h"
#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/windows/notebook.h"
#include "guikit/widgets/windows/resizable_notebook.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/labeled_math_window.h"
#include "matheditor/rows/positioning_window.h"
#include "plot/graphwindow/graph_app_services.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

// Lays out the document's rows as line controls in one scrolling window and turns the user's
// actions there into document calls, with HandleMessage as the entry point. Typed text reaches the
// document through StoreField when a field reports it, or through CommitModifiedFields for fields
// still marked modified, which is why page switches, saves on close and pause, and jumps to the
// graph commit first. A control's id is the document's row number, and adding and deleting rows
// keep ids and rowCount in step. The focused field is remembered per page in the owner document,
// where the next editor finds it.
constexpr int kEdMaxRows = 16;
constexpr uint16_t kEdNotebookStyle = 0x0501;
constexpr uint8_t kEdNotebookFlags = 8;
constexpr uint16_t kEdNotebookRemovedStatus = 0x02C0;
constexpr uint16_t kEdRowsFrameStyle = 1;
constexpr uint8_t kEdResultWordOpcode = 87;
// Indexed by notebook page, like the fallback texts below; page 0 is the equations, 1 the initial
// conditions, 2 the graphs.
constexpr int32_t kEdTabMessages[] = {1700, 1701, 1702};
const char* const kEdTabTexts[] = {"DiffEq", "IC", "Graphs"};

// Commands and signals.
constexpr uint16_t kEdCmdShowEditorRow = 207;
constexpr uint16_t kEdCmdGraphEditor = 208;
constexpr uint16_t kEdCmdICEditor = 209;
constexpr uint16_t kEdCmdCurrentEditor = 210;
constexpr uint16_t kEdCmdEquationEditor = 211;
constexpr uint16_t kEdCmdMain = 203;
constexpr uint16_t kEdCmdDeleteLine = 1029;
constexpr uint16_t kEdCmdClearAll = 1031;
constexpr uint16_t kEdCmdClearAllOther = 1914;
constexpr uint16_t kEdCmdDefaultName = 3154;
constexpr uint16_t kEdCmdReDraw = 3097;
constexpr uint16_t kEdCmdTypeDropDown = 2256;
constexpr uint16_t kEdCmdType1 = 2257;
constexpr uint16_t kEdCmdType2 = 2258;
constexpr uint16_t kEdCmdType0 = 2259;
constexpr uint16_t kEdClearFieldControl = 2263;
constexpr uint16_t kEdCmdStyleDropDown = 2265;
constexpr uint16_t kEdClearSheetStyle = 0x424;
constexpr uint16_t kEdToolButtonStyle = 0x8000;
constexpr uint8_t kEdToolButtonType = 12;

// Lets messages already queued, such as a field's stored signal, take effect before the caller
// goes on to read or replace rows.
void DispatchQueued() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
}

PegThing* EditorInputFocus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

// Tells whether the thing is marked current, which the callers use to decide if the keyboard focus
// may be moved.
bool OnEditorFocusPath(const PegThing* thing) { return thing != nullptr && (thing->status & kStatusCurrent) != 0; }

// FNV-1a of a field's linear text: a kept caret is given back only in the
// text it was kept in.
uint32_t FieldTextHash(MathWindowQV* math) {
  QVString text;
  math->GetLinearText(text, false);
  // An empty text hashes to this starting value. The cast in the loop keeps characters above 127
  // from being sign-extended.
  uint32_t hash = 2166136261u;
  for (const char* c = text.Text(); *c != 0; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
  return hash;
}

bool RowHasText(rows::QVEquationLineControl* row) {
  for (int i = 0; i < row->FieldCount(); ++i)
    if (rows::LabeledMathWindow* f = row->GetField(i); f != nullptr && !f->IsEmpty()) return true;
  return false;
}

// A toolbar that is a QVWindow takes the button through its own AppendButton; any other kind gets
// it as a plain child.
void AppendEditorButton(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar))
    bar->AppendButton(button, false);
  else if (toolbar != nullptr)
    toolbar->AddChild(button, false);
}

const char* EditorButtonLabel(uint16_t command) {
  switch (command) {
    case kEdCmdReDraw: return "DRAW";
    case kCmdViewWindow: return "VIEW";
    case kEdCmdMain: return "MAIN";
    case kEdCmdDeleteLine: return "DEL";
    default: return "?";
  }
}

// The same value means different things in the two lists: 2 is "THICK" as a style and "2ND" as a
// type, hence the flag.
const char* DropDownValueLabel(uint16_t value, bool style) {
  if (style) return value == 2 ? "THICK" : "THIN";
  switch (value) {
    case 1: return "1ST";
    case 2: return "2ND";
    case 0: return "NTH";
    case 17: return "F(X)";
    case 20: return "PAR";
    default: return "?";
  }
}

}  // namespace

QVEquationEditorWindow::QVEquationEditorWindow(const PegRect& rect, QVModuleWindow* opener, QVMainFrame* frame)
    : QVModuleWindow(rect, opener, nullptr, frame) {
  BuildContent();
}

// fixedRows is set before BuildContent runs, because BuildRows reads it to decide on the extra
// empty row.
QVEquationEditorWindow::QVEquationEditorWindow(const PegRect& rect, QVModuleWindow* opener,
                                               QVEquationDocument* document, QVMainFrame* frame, bool fixed)
    : QVModuleWindow(rect, opener, document, frame), fixedRows(fixed ? 1 : 0) {
  BuildContent();
}

// Saves when no close message has done so. Modified fields are not committed here, so the save
// holds what the document already has.
QVEquationEditorWindow::~QVEquationEditorWindow() {
  if (closed == 0)
    if (auto* doc = dynamic_cast<VFieldDocument*>(EquationDocument() != nullptr ? EquationDocument()->GetOwnerDocument()
                                                                              : nullptr))
      SaveDocumentToMainMemory(*doc);
  closed = 1;
}

QVEquationDocument* QVEquationEditorWindow::EquationDocument() const {
  return dynamic_cast<QVEquationDocument*>(Document());
}

PegStatusBar* QVEquationEditorWindow::CreateStatusBar() { return CreateGraphStatusBar(nullptr); }

// The focus is recorded before the base class detaches the window. The button pointers are dropped
// because FillEditorToolbar makes new buttons for the next toolbar.
void QVEquationEditorWindow::DetachFromFrame() {
  KeepFocusOf(EditorInputFocus());
  typeButton = nullptr;
  styleButton = nullptr;
  QVModuleWindow::DetachFromFrame();
}

// Also called with the unchanged outer rectangle to lay the notebook out again after rows were
// added, removed or rebuilt.
void QVEquationEditorWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (c->type_code == kTypeNotebook) {
      // The same rectangle as in BuildContent: the full outer height, but the client's right edge.
      PegRect r = outer;
      r.right = client.right;
      c->Resize(r);
      break;
    }
}

void QVEquationEditorWindow::BuildContent() {
  closed = 0;
  typeButton = nullptr;
  styleButton = nullptr;
  rowCount = 0;
  type_code = kEquationEditorWindowKind;
  id = kEquationEditorWindowKind;
  auto* book = new PegResizableNotebook(PegRect::Make(outer.left, outer.top, client.right, outer.bottom), kEdNotebookStyle,
                                        3, kEdNotebookFlags);
  notebook = book;
  book->id = kEditorNotebookId;
  book->RemoveStatus(kEdNotebookRemovedStatus);
  for (uint8_t page = 0; page < 3; ++page)
    book->SetTabText(page, shell::MessageTextOr(kEdTabMessages[page], kEdTabTexts[page]));
  // A current editor outside 0 to 2 leaves both the notebook's page and the page member at their
  // defaults. The member selects the kept focus entry used by BuildRows.
  if (QVEquationDocument* doc = EquationDocument()) {
    const int32_t current = doc->GetCurrentEditor();
    if (current >= 0 && current < 3) {
      book->SetCurrentPage(static_cast<uint8_t>(current));
      page = current;
    }
  }
  rows = new rows::PositioningWindow(book->PageArea(), kEdRowsFrameStyle);
  rows->RemoveStatus(kStatusAcceptsFocus);
  rows->SetScrollMode(1);
  BuildRows();
  // The three pages share one client. Choosing another tab does not show other rows here;
  // HandleMessage opens another editor in this window's place.
  for (uint8_t page = 0; page < 3; ++page) book->SetPageClient(page, rows);
  AddChild(book, false);
}

// Makes the controls from top to bottom, starting with the heading row 0 when the document has
// one, and returns the first control made, or null. rowCount must be 0 on entry, as it is only
// counted up here.
rows::QVEquationLineControl* QVEquationEditorWindow::BuildRows() {
  rows::QVEquationLineControl* first = nullptr;
  QVEquationDocument* doc = EquationDocument();
  if (doc != nullptr) {
    PegRect rect = rows->client;
    rect.bottom = static_cast<int16_t>(rect.bottom - 2);
    // Counts the rows to show, with one more for an empty row while the document has room. Three
    // equations give n = 4 and ids 0 to 4, row 4 being the empty one. With fixed rows the extra
    // row is given only when there are none.
    auto count = [&](bool* extra) {
      int32_t n = doc->GetRowCount();
      *extra = false;
      if ((fixedRows == 0 || n == 0) && doc->CanAddRow()) {
        ++n;
        *extra = true;
      }
      return n;
    };
    bool extra = false;
    const int32_t n = count(&extra);
    for (int32_t i = 0; i <= n; ++i) {
      // No empty row follows an empty row, the heading row 0 too.
      if (i == n && extra && doc->IsRowEmpty(n - 1)) break;
      // BuildContent clears the button pointer before it builds, so this acts on a later build
      // such as ClearAll's, where the last row takes the type shown in the toolbar.
      if (i == n && typeButton != nullptr && typeButton->CurrentId() != 0) doc->SetRowType(i, typeButton->CurrentId());
      rows::QVEquationLineControl* row = doc->CreateRowControl(rect, i);
      // A row number without a control, such as row 0 of the graph list, takes no space and is not
      // counted.
      if (row == nullptr) continue;
      row->id = static_cast<uint16_t>(i);
      // The heading row is left out, so rowCount equals the highest row id.
      if (i != 0) ++rowCount;
      if (first == nullptr) first = row;
      rows->AddChildToEnd(row, false);
      const int16_t height = static_cast<int16_t>(row->outer.bottom - row->outer.top);
      // The next row starts where this one ends and is offered the same height: a row from 40 to
      // 60 is followed by 60 to 80.
      rect.top = row->outer.bottom;
      rect.bottom = static_cast<int16_t>(rect.top + height);
    }
    // Mode 2 is set just for the scroll check and then put back to 1. The rows are afterwards
    // fitted to the client width as it stands after that check.
    rows->SetScrollMode(2);
    rows->CheckAutoScroll();
    rows->SetScrollMode(1);
    if (first != nullptr)
      for (PegThing* c = rows->first_child; c != nullptr; c = c->next)
        if (c->type_code == rows::kTypeEquationRow) {
          PegRect r = c->outer;
          r.right = rows->client.right;
          c->Resize(r);
        }
  }
  // The row the user left keeps the focus, else the first row.
  rows::QVEquationLineControl* target = first;
  // The record is in the owner document, not in this window or its view document, so it outlives
  // both when the user changes pages.
  if (doc != nullptr && page >= 0 && page < 3)
    if (rows::QVEquationLineControl* kept = FindRow(doc->GetOwnerDocument()->keptFocus[page].row)) target = kept;
  // The row is set first and its field second, so a row without a focusable field is still the
  // target.
  SetFocusTarget(target);
  if (target != nullptr)
    if (PegThing* field = FocusTargetOf(target)) SetFocusTarget(field);
  return first;
}

// Records row, field, caret and text hash for the current page. A focus outside this editor's math
// fields leaves the earlier record untouched, so callers may pass whatever holds the focus, null
// included.
void QVEquationEditorWindow::KeepFocusOf(PegThing* focus) {
  auto* math = dynamic_cast<MathWindowQV*>(focus);
  rows::QVEquationLineControl* row = math != nullptr ? RowOf(math) : nullptr;
  QVEquationDocument* doc = EquationDocument();
  if (row == nullptr || doc == nullptr || page < 0 || page >= 3) return;
  for (int i = 0; i < row->FieldCount(); ++i) {
    rows::LabeledMathWindow* field = row->GetField(i);
    // The focus is on the math window inside a labelled field, so the field is found by ancestry.
    if (field == nullptr || !field->IsAncestorOf(math)) continue;
    // A shown selection leaves the caret after the text, as a field does.
    doc->GetOwnerDocument()->keptFocus[page] = {row->id, i, math->LeftCaretIndex(), FieldTextHash(math)};
    return;
  }
}

// Picks the field to focus in a row: the remembered one if the record is for this row, else field
// 0, else whatever the row itself offers. It also hands the remembered caret to the field.
PegThing* QVEquationEditorWindow::FocusTargetOf(rows::QVEquationLineControl* row) {
  QVEquationDocument* doc = EquationDocument();
  if (row == nullptr) return nullptr;
  rows::LabeledMathWindow* field = row->GetField(0);
  int32_t caret = -1;
  if (doc != nullptr && page >= 0 && page < 3) {
    const QVEquationDocument::KeptFocus& kept = doc->GetOwnerDocument()->keptFocus[page];
    // The field is looked up again because the row may since have been rebuilt with another type
    // and fewer fields.
    if (kept.row == row->id && row->GetField(kept.field) != nullptr) {
      field = row->GetField(kept.field);
      caret = kept.caret;
    }
  }
  if (field == nullptr) return row->GetFocusTarget();
  MathWindowQV* math = field->GetMathWindow();
  // In a changed text the old caret position means nothing, so the field is kept but the caret is
  // dropped. A caret of 0 or more implies that doc is set.
  if (math != nullptr && caret >= 0 && FieldTextHash(math) != doc->GetOwnerDocument()->keptFocus[page].text) caret = -1;
  // A field that holds the focus or was left by it places its own caret.
  if (math != nullptr && !math->HasFocus() && math->CaretShown == 0 && math->FocusCaret == -2)
    math->KeepCaretForFocus(caret);
  return field->GetFocusTarget();
}

// Gives the rows in screen order, since child order need not follow position. At most capacity
// rows are returned, and none before the rows window exists.
void QVEquationEditorWindow::CollectRows(rows::QVEquationLineControl** out, int* count, int capacity) const {
  *count = 0;
  if (rows == nullptr) return;
  for (PegThing* c = rows->first_child; c != nullptr && *count < capacity; c = c->next)
    if (c->type_code == rows::kTypeEquationRow) out[(*count)++] = static_cast<rows::QVEquationLineControl*>(c);
  std::sort(out, out + *count, [](const PegThing* a, const PegThing* b) { return a->outer.top < b->outer.top; });
}

// Found by position and not by id; null when there are no rows. StoreField and the confirm signal
// compare with it to see whether the user is on the last line.
rows::QVEquationLineControl* QVEquationEditorWindow::LowestRow() const {
  rows::QVEquationLineControl* list[kEdMaxRows];
  int n = 0;
  CollectRows(list, &n, kEdMaxRows);
  rows::QVEquationLineControl* lowest = nullptr;
  for (int i = 0; i < n; ++i)
    if (lowest == nullptr || list[i]->outer.bottom > lowest->outer.bottom) lowest = list[i];
  return lowest;
}

// Climbs from the thing, or from the focus holder when given null, to the row around it. A row of
// another window does not count, so a focus held elsewhere gives null.
rows::QVEquationLineControl* QVEquationEditorWindow::RowOf(PegThing* thing) const {
  PegThing* t = thing != nullptr ? thing : EditorInputFocus();
  PegPresentationManager* manager = PegGetPresentationManager();
  for (; t != nullptr && t != manager; t = t->parent)
    if (t->type_code == rows::kTypeEquationRow && rows != nullptr && rows->IsAncestorOf(t))
      return static_cast<rows::QVEquationLineControl*>(t);
  return nullptr;
}

// Matches the document's row number; null when that row has no control.
rows::QVEquationLineControl* QVEquationEditorWindow::FindRow(int32_t rowId) const {
  if (rows == nullptr) return nullptr;
  for (PegThing* c = rows->first_child; c != nullptr; c = c->next)
    if (c->type_code == rows::kTypeEquationRow && c->id == rowId) return static_cast<rows::QVEquationLineControl*>(c);
  return nullptr;
}

void QVEquationEditorWindow::FocusRow(int32_t rowId) {
  rows::QVEquationLineControl* row = FindRow(rowId);
  if (row == nullptr) return;
  SetFocusTarget(row);
  PegThing* target = FocusTargetOf(row);
  if (target != nullptr) SetFocusTarget(target);
  // The keyboard focus moves only if this editor already has it and the row does not. Otherwise
  // the target is merely set for when the editor gets the focus.
  if (OnEditorFocusPath(this) && !OnEditorFocusPath(row) && target != nullptr) PegSetFocus(target);
}

// Stores the fields still marked modified. It can be called repeatedly, as a stored field loses
// its mark.
void QVEquationEditorWindow::CommitModifiedFields() {
  QVEquationDocument* doc = EquationDocument();
  // With the notebook taken out of the window there are no rows to read.
  if (doc == nullptr || notebook == nullptr || notebook->parent != this) return;
  PegThing* page = notebook->GetPageClient(notebook->CurrentPage());
  if (page == nullptr) return;
  for (PegThing* c = page->first_child; c != nullptr; c = c->next) {
    if (c->type_code != rows::kTypeEquationRow) continue;
    auto* row = static_cast<rows::QVEquationLineControl*>(c);
    for (int i = 0; i < row->FieldCount(); ++i) {
      rows::LabeledMathWindow* field = row->GetField(i);
      if (field == nullptr || !field->HasFlag(rows::LabeledMathWindow::kModified)) continue;
      // Cleared before the document is called, so the same text is not stored again by the next
      // commit.
      field->SetFlag(rows::LabeledMathWindow::kModified, false);
      QVString text;
      rows::GetFieldLinearText(field, text);
      if (text.ByteLength() == 0) {
        // An emptied field is reported with its own column, whereas deleting a whole line passes
        // -1.
        doc->DeleteRow(row->id, i);
        continue;
      }
      QVExpression e(text, 0);
      // An expression with this opcode is stored as the typed string instead.
      if (e.GetOpcode() == kEdResultWordOpcode) e.SetString(text);
      doc->SetRowField(e, row->id, i, false);
    }
  }
}

// Handles a field that reports its text. A success of 0 keeps the raw text as a string, so that
// the user's input is not lost; other values store the expression.
void QVEquationEditorWindow::StoreField(PegThing* source, int32_t success) {
  QVEquationDocument* doc = EquationDocument();
  auto* field = dynamic_cast<rows::LabeledMathWindow*>(source);
  rows::QVEquationLineControl* row = RowOf(source);
  if (doc == nullptr || row == nullptr || field == nullptr) return;
  const bool last = row == LowestRow();
  QVString text;
  rows::GetFieldLinearText(field, text);
  QVExpression e(text, 0);
  if (success == 0) e.SetString(text);
  doc->SetRowField(e, row->id, row->IndexOfField(field), true);
  // The row takes the style the toolbar shows at that moment, which SyncToolbar keeps equal to the
  // focused row's.
  if (styleButton != nullptr) doc->SetRowStyle(row->id, styleButton->CurrentId());
  // A new empty row follows only after a good, non-empty text in the bottom row, while the
  // document has room. Storing a row further up adds nothing.
  if (success == 1 && doc->CanAddRow() && last && text.ByteLength() != 0) AppendEmptyRow(true);
}

// Adds a control below the last one. The document gains no entry from the control itself, but a
// type chosen in the toolbar is set on the new row first. With fixed rows just the redraw is done.
void QVEquationEditorWindow::AppendEmptyRow(bool keepFocus) {
  QVEquationDocument* doc = EquationDocument();
  if (fixedRows == 0 && doc != nullptr) {
    PegThing* focus = keepFocus ? EditorInputFocus() : nullptr;
    PegRect rect = rows->client;
    rect.bottom = static_cast<int16_t>(rect.bottom - 2);
    // With no rows the new one gets the client area. Otherwise it goes below the lowest with the
    // same height, so 100 to 120 gives 120 to 140.
    if (rowCount != 0)
      if (rows::QVEquationLineControl* lowest = LowestRow()) {
        rect = lowest->outer;
        const int16_t height = static_cast<int16_t>(rect.bottom - rect.top);
        rect.top = lowest->outer.bottom;
        rect.bottom = static_cast<int16_t>(rect.top + height);
      }
    // Ids run from 1 without gaps because DeleteLine renumbers, so with 3 rows the new id is 4.
    const int32_t i = rowCount + 1;
    if (typeButton != nullptr && typeButton->CurrentId() != 0) doc->SetRowType(i, typeButton->CurrentId());
    if (rows::QVEquationLineControl* row = doc->CreateRowControl(rect, i)) {
      row->id = static_cast<uint16_t>(i);
      ++rowCount;
      rows->AddChildToEnd(row, false);
      // The focus is set back to where it was before the row was added, so typing goes on in the
      // same field.
      if (focus != nullptr) PegSetFocus(focus);
    }
    Resize(outer);
  }
  PostRedraw();
}

// Replaces a row's control with a new one made from the document, for when its type or contents
// changed there. The passed row is deleted, so callers must not use it afterwards.
void QVEquationEditorWindow::RebuildRow(rows::QVEquationLineControl* row) {
  QVEquationDocument* doc = EquationDocument();
  if (row == nullptr || doc == nullptr) return;
  DrawBracket bracket(this);
  const int32_t rowId = row->id;
  // Made while the old control still exists, because its rectangle comes from it.
  rows::QVEquationLineControl* fresh = doc->CreateRowControl(row->outer, rowId);
  PegThing* holder = row->parent != nullptr ? row->parent : rows;
  // Both questions, whether the row held the window's focus target and whether it held the
  // keyboard focus, have to be asked before the row is removed and deleted.
  const bool wasTarget = GetFocusTarget() != nullptr && row->IsAncestorOf(GetFocusTarget());
  PegPresentationManager* manager = PegGetPresentationManager();
  const bool held = manager != nullptr && manager->GetFocus() != nullptr &&
                    (manager->GetFocus() == row || row->IsAncestorOf(manager->GetFocus()));
  holder->RemoveChild(row, false);
  delete row;
  if (fresh == nullptr) return;
  fresh->id = static_cast<uint16_t>(rowId);
  holder->AddChildToEnd(fresh, false);
  if (wasTarget) SetFocusTarget(fresh);
  // The row built again in place of the one that held the focus takes it
  // (Delete Line on the one line left), so the keys are not lost with the
  // old row.
  if (held)
    if (PegThing* target = FocusTargetOf(fresh)) {
      SetFocusTarget(target);
      PegSetFocus(target);
    }
  // Queued and not sent at once, so the rows window deals with the new row's size after this
  // method's own changes.
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage moved(kMsgMathSizeChanged, rows, fresh);
    queue->Push(moved);
  }
  Resize(outer);
  PostRedraw();
}

// Changes the type of the row with the focus. Pending messages and modified fields are stored
// first, since the document builds the new type from the texts it holds.
void QVEquationEditorWindow::SetFocusedRowType(int32_t type) {
  KeepFocusOf(EditorInputFocus());
  DispatchQueued();
  CommitModifiedFields();
  rows::QVEquationLineControl* row = RowOf(nullptr);
  // Read before RebuildRow deletes the control; 0 stands for no focused row.
  const int32_t rowId = row != nullptr ? row->id : 0;
  if (row != nullptr && EquationDocument() != nullptr && EquationDocument()->SetRowType(row->id, type)) RebuildRow(row);
  PostRedraw();
  DispatchQueued();
  // Opens the current editor again at this row. It is pushed after the last DispatchQueued, so
  // that call does not deliver it while this method is still running.
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage reopen(PegSignalType(kEdCmdShowEditorRow, kSignalClicked), nullptr, this);
    reopen.iData = rowId;
    queue->Push(reopen);
  }
}

// Replaces this editor with the one asked for, -1 meaning the document's current one. The texts
// are committed first because the new editor reads them from the document.
void QVEquationEditorWindow::ShowEditor(int32_t editor, int32_t rowId) {
  QVEquationDocument* doc = EquationDocument();
  if (doc == nullptr) return;
  KeepFocusOf(EditorInputFocus());
  DispatchQueued();
  CommitModifiedFields();
  // Views are resolved to their owner, so that a new view is made over the field document and not
  // over another view. A null owner makes OpenEditor return without a change.
  auto* owner = dynamic_cast<VFieldDocument*>(doc->GetOwnerDocument());
  VFieldModuleWindow::OpenEditor(this, owner, editor == -1 ? doc->GetCurrentEditor() : editor, true, true, rowId);
}

// Empties a field, or the whole line, in the document and on screen, and leaves the control in
// place. Removing the control is DeleteLine's work.
void QVEquationEditorWindow::ClearField(PegThing* thing, bool wholeRow) {
  rows::QVEquationLineControl* row = RowOf(thing);
  QVEquationDocument* doc = EquationDocument();
  if (doc == nullptr || row == nullptr) return;
  auto* field = dynamic_cast<rows::LabeledMathWindow*>(thing);
  // Column -1 stands for the whole line, also when the thing given is not a field.
  doc->DeleteRow(row->id, wholeRow || field == nullptr ? -1 : row->IndexOfField(field));
  if (wholeRow) {
    row->ClearFields();
  } else if (field != nullptr) {
    if (MathWindowQV* math = field->GetMathWindow()) math->SetText("", 1);
  }
}

// Removes the line and closes the gap, or just empties it when it must stay: the one line left,
// row 10, or a line of an editor with fixed rows. Null means the line with the focus.
void QVEquationEditorWindow::DeleteLine(rows::QVEquationLineControl* given) {
  DrawBracket bracket(this);
  rows::QVEquationLineControl* row = given != nullptr ? given : RowOf(nullptr);
  QVEquationDocument* doc = EquationDocument();
  if (fixedRows == 0 && doc != nullptr && row != nullptr) {
    const int32_t rowId = row->id;
    // Read before anything is deleted, because the document may report a default type for a row it
    // no longer has.
    const int32_t type = doc->GetRowType(rowId);
    if (rowCount > 1 && rowId != 10) {
      rows::QVEquationLineControl* list[kEdMaxRows];
      int n = 0;
      CollectRows(list, &n, kEdMaxRows);
      // The focus goes to the nearest row below, or to the nearest above when the last line is
      // deleted. The list is in screen order, so the first match of either loop is the nearest.
      rows::QVEquationLineControl* next = nullptr;
      for (int i = 0; i < n && next == nullptr; ++i)
        if (list[i]->outer.bottom > row->outer.bottom) next = list[i];
      for (int i = n - 1; i >= 0 && next == nullptr; --i)
        if (list[i]->outer.top < row->outer.top) next = list[i];
      // Minus the row's height: a row from 40 to 60 gives -20, which moves the rows below it up.
      const int16_t shift = static_cast<int16_t>(row->outer.top - row->outer.bottom);
      // If the document refuses, the controls, ids and count stay as they were.
      if (doc->DeleteRow(rowId, -1)) {
        --rowCount;
        // Moved away before the delete, so the window's focus target does not point into a
        // destroyed row.
        if (GetFocusTarget() != nullptr && row->IsAncestorOf(GetFocusTarget())) SetFocusTarget(next);
        rows->RemoveChild(row, false);
        delete row;
        int filled = 0;
        int shown = 0;
        for (int i = 0; i < n; ++i) {
          rows::QVEquationLineControl* r = list[i];
          // The deleted row is still in the list; its pointer is compared but no longer followed.
          if (r == row) continue;
          ++shown;
          // Keeps ids equal to the document's row numbers: deleting row 3 of 5 turns rows 4 and 5
          // into 3 and 4.
          if (r->id > rowId) {
            r->SetRowId(static_cast<uint16_t>(r->id - 1));
            r->UpdatePrompts(true);
            r->Shift(0, shift);
          }
          if (RowHasText(r)) ++filled;
        }
        // Ten filled lines leave no empty one at the end. Deleting one gives nine shown and nine
        // filled, so an empty row 10 is added. With fewer lines an empty one is normally there
        // already.
        if (rowCount == 9 && filled == 9 && shown == 9) AppendEmptyRow(true);
        if (next != nullptr) {
          SetFocusTarget(next);
          if (PegThing* target = next->GetFocusTarget()) PegSetFocus(target);
        }
      }
    } else {
      ClearField(row, true);
      // The type read earlier is set again, so an emptied line keeps its kind; the control is
      // rebuilt only if the document reports a change.
      if (doc->SetRowType(rowId, type)) RebuildRow(row);
    }
  } else {
    // The number of lines is fixed here, so the contents go and the control stays.
    if (row != nullptr) ClearField(row, true);
    if (row != nullptr && doc != nullptr && doc->SetRowType(row->id, doc->GetRowType(row->id))) RebuildRow(row);
  }
  CommitModifiedFields();
  Resize(outer);
  PostRedraw();
}

// Deletes the rows shown, from the document and from the screen, then builds afresh, which leaves
// the heading and empty row the document offers.
void QVEquationEditorWindow::ClearAll() {
  DrawBracket bracket(this);
  QVEquationDocument* doc = EquationDocument();
  rows::QVEquationLineControl* list[kEdMaxRows];
  int n = 0;
  CollectRows(list, &n, kEdMaxRows);
  // Cleared first, since the target may be a field of a row about to be deleted.
  SetFocusTarget(nullptr);
  // From the bottom up, because deleting a document row moves later ones down. Going 3, 2, 1 keeps
  // the remaining ids valid, while going upward would skip rows.
  for (int i = n - 1; i >= 0; --i) {
    if (doc != nullptr) doc->DeleteRow(list[i]->id, -1);
    rows->RemoveChild(list[i], false);
    delete list[i];
  }
  // BuildRows counts up from here.
  rowCount = 0;
  rows::QVEquationLineControl* first = BuildRows();
  // The keyboard focus is taken only by a visible window whose first row does not already have it.
  if (first != nullptr && !OnEditorFocusPath(first) && IsVisible())
    if (PegThing* target = first->GetFocusTarget()) PegSetFocus(target);
  PostRedraw();
}

// Shows the focused row's type and style in the drop-downs. With no focused row they keep what
// they showed.
void QVEquationEditorWindow::SyncToolbar() {
  rows::QVEquationLineControl* row = RowOf(nullptr);
  QVEquationDocument* doc = EquationDocument();
  if (row == nullptr || doc == nullptr) return;
  if (typeButton != nullptr) typeButton->SelectItemById(static_cast<uint16_t>(doc->GetRowType(row->id)), false);
  if (styleButton != nullptr) styleButton->SelectItemById(static_cast<uint16_t>(doc->GetRowStyle(row->id)), false);
}

// Finds the graph window, or makes one, and passes the message on to it. The typed texts are
// committed first, since the graph is drawn from the document. The activate flag also decides
// whether the message is queued or handled at once.
int32_t QVEquationEditorWindow::ForwardToGraphWindow(const PegMessage& message, bool activate) {
  bool keep = true;
  DispatchQueued();
  CommitModifiedFields();
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return 0;
  QVModuleWindow* graph = frame->GetOtherWindow(this);
  // Undoes the link OpenMainApplication makes when Main takes the graph's place: the work area no
  // longer has the graph window as its opener.
  if (graph != nullptr && graph->type_code == kWorkAreaWindowKind && graph->Opener() != nullptr &&
      graph->Opener()->type_code == kFieldModuleWindowKind)
    graph->SetOpener(nullptr);
  // If the window beside is not the graph, the frame's base window is tried, unless that is this
  // editor.
  if (graph == nullptr || graph->type_code != kFieldModuleWindowKind)
    graph = frame->BaseWindow() != this ? frame->BaseWindow() : nullptr;
  if (graph == nullptr || graph->type_code != kFieldModuleWindowKind) {
    auto* owner = dynamic_cast<VFieldDocument*>(EquationDocument() != nullptr ? EquationDocument()->GetOwnerDocument()
                                                                           : nullptr);
    // The new window works on the owner document and takes over its signature setting; without a
    // document the signature is on.
    graph = new VFieldModuleWindow(frame->GetSplitRect(this), frame, owner,
                                   owner != nullptr ? owner->withSignature != 0 : true);
    frame->ReplaceWindow(this, graph, false);
    // A redraw command is not passed to a window just made; other commands still are.
    keep = message.type != PegSignalType(kEdCmdReDraw, kSignalClicked);
  }
  // Readdressed in a copy, as the message received is constant and names this editor as its
  // target.
  PegMessage copy = message;
  copy.target = graph;
  copy.source = this;
  QVMainFrame::HideSoftKeyboard();
  if (activate) {
    // Activated before the message is queued, so the graph window is already in front when it
    // handles it.
    frame->ActivateWindow(graph, true);
    if (keep)
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(copy);
  } else if (keep) {
    graph->HandleMessage(copy);
  }
  return 0;
}

// Main replaces the graph window only if the frame has no work area yet and the graph is beside
// this editor. Otherwise opening is left to CreateModuleWindow.
void QVEquationEditorWindow::OpenMainApplication() {
  QVMainFrame* frame = Frame();
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
  if (frame != nullptr && frame->FindWindowByKind(kWorkAreaWindowKind) == nullptr && other != nullptr &&
      other->type_code == kFieldModuleWindowKind) {
    // The Main application takes the graph window's place.
    DispatchQueued();
    // Main's work area over its own history item (a notebook strip's
    // window names its item; the application's is "History" of "@APLWORK").
    if (QVModuleWindow* main =
            shell::CreateStripWindow(kWorkAreaWindowKind, other->outer, frame, "@APLWORK", "History")) {
      // The graph window becomes Main's opener; ForwardToGraphWindow looks for this link and
      // clears it.
      main->SetOpener(other);
      frame->ReplaceInSlot(other, main, true, true);
    }
    return;
  }
  shell::CreateModuleWindow(kWorkAreaWindowKind, nullptr, true, 0);
}

// Fills the toolbar from lists that end with 0xFFFF. In the button list 0 stands for the type
// drop-down and 1 for the style drop-down; other values are command ids of plain buttons. The
// value lists must stay at the same address, as they are told apart by pointer.
void QVEquationEditorWindow::FillEditorToolbar(const uint16_t* buttons, const uint16_t* typeValues,
                                               const uint16_t* styleValues) {
  PegThing* toolbar = Toolbar();
  // Filled once a toolbar (the frame sets the toolbar up at every showing).
  if (toolbar == nullptr || toolbar->FindChildById(kEdCmdDeleteLine, true) != nullptr) return;
  // Four tables of four entries: up to three values and the closing entry. They are static because
  // they must outlive this call.
  static QVDropDownItem typeItems[4][4] = {};
  auto dropDown = [&](const uint16_t* values, bool style) {
    // One static table per value list (the button keeps a pointer to it).
    static const uint16_t* owners[4] = {};
    // Finds the table this value list used before, or the first unused one, so reopening an editor
    // reuses its table.
    int slot = 0;
    while (slot < 3 && owners[slot] != nullptr && owners[slot] != values) ++slot;
    owners[slot] = values;
    QVDropDownItem* items = typeItems[slot];
    int n = 0;
    for (; values[n] != 0xFFFF && n < 3; ++n) items[n] = {ToolbarLabelPicture(DropDownValueLabel(values[n], style)), values[n]};
    // The closing entry has no picture and carries the command that HandleMessage receives when a
    // value is chosen.
    items[n] = {nullptr, style ? kEdCmdStyleDropDown : kEdCmdTypeDropDown};
    PegRect rect = GetToolbarButtonRect();
    auto* button = new QVDropDownButton(rect, items, 1, 1, 1, kEdToolButtonStyle);
    AppendEditorButton(toolbar, button);
    return button;
  };
  for (const uint16_t* b = buttons; *b != 0xFFFF; ++b) {
    if (*b == 0)
      typeButton = dropDown(typeValues, false);
    else if (*b == 1)
      styleButton = dropDown(styleValues, true);
    else
      AppendEditorButton(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(EditorButtonLabel(*b)), *b,
                                                   kEdToolButtonStyle, kEdToolButtonType, true));
  }
  // The new buttons start on their first item, so they are set to the focused row's values.
  SyncToolbar();
}

// Dispatches window messages and row notifications by the switch, and toolbar and menu commands by
// the comparisons after it. Commands dealt with here return 0; the rest goes to the base class.
int32_t QVEquationEditorWindow::HandleMessage(const PegMessage& message) {
  QVEquationDocument* doc = EquationDocument();
  auto owner = [&]() -> VFieldDocument* {
    return doc != nullptr ? dynamic_cast<VFieldDocument*>(doc->GetOwnerDocument()) : nullptr;
  };
  auto signal = [](uint16_t command) { return PegSignalType(command, kSignalClicked); };
  const uint16_t type = message.type;
  switch (type) {
    case kMsgClose:
    case kMsgCloseRequest:
      // The flag makes the save happen once, whether a close request, the close itself or the
      // destructor comes first.
      if (closed == 0) {
        CommitModifiedFields();
        if (VFieldDocument* o = owner()) SaveDocumentToMainMemory(*o);
        closed = 1;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgPause:
      // Saves but leaves the closed flag unset, because the editor may go on being used and has to
      // save again later.
      if (closed == 0) {
        CommitModifiedFields();
        if (VFieldDocument* o = owner()) SaveDocumentToMainMemory(*o);
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgHide:
      // The queue is not run here: a window hidden on its way out may have
      // its own destruction queued.
      CommitModifiedFields();
      return QVModuleWindow::HandleMessage(message);
    case kMsgShow:
      SyncToolbar();
      RefreshGraphStatusBar(StatusBar());
      return QVModuleWindow::HandleMessage(message);
    case kMsgCommand:
      // The setup may have changed: the angle unit and complex mode shown
      // again.
      if (message.iData != kCmdDefaultSetup && message.iData != kCmdBasicFormat) return 0;
      RefreshGraphStatusBar(StatusBar());
      return QVModuleWindow::HandleMessage(message);
    case rows::kRowCheckedSignal:
    case rows::kRowUncheckedSignal:
      // This signal names no row, so the focused one is meant.
      if (rows::QVEquationLineControl* row = RowOf(nullptr); row != nullptr && doc != nullptr) {
        doc->SetRowChecked(type == rows::kRowCheckedSignal, row->id);
        SyncToolbar();
      }
      return 0;
    case rows::kRowCheckedNotification:
    case rows::kRowUncheckedNotification: {
      // The notification carries the row's id; the focused row is used when that id is not found.
      rows::QVEquationLineControl* row = FindRow(message.iData);
      if (row == nullptr) row = RowOf(nullptr);
      if (row != nullptr && doc != nullptr) {
        doc->SetRowChecked(type == rows::kRowCheckedNotification, row->id);
        SyncToolbar();
      }
      return 0;
    }
    case kMsgMayLoseFocus:
      // The field about to lose the focus (the query goes up to its
      // parents) is the one the user left.
      KeepFocusOf(message.target);
      return QVModuleWindow::HandleMessage(message);
    case rows::kRowFocusedNotification: SyncToolbar(); return 0;
    // The message's value is the success code that StoreField tests.
    case rows::kFieldStoredSignal: StoreField(message.source, message.iData); return 0;
    case rows::kFieldConfirmedSignal: {
      rows::QVEquationLineControl* row = RowOf(message.source);
      auto* field = dynamic_cast<rows::LabeledMathWindow*>(message.source);
      // Confirming stores nothing by itself. It offers the next empty row when the bottom row's
      // field has text and the document has room.
      if (row != nullptr && row == LowestRow() && doc != nullptr && doc->CanAddRow() && field != nullptr &&
          !field->IsEmpty())
        AppendEmptyRow(true);
      return 0;
    }
    default: break;
  }
  if (type == signal(kEdCmdMain)) {
    OpenMainApplication();
    return 0;
  }
  if (type == signal(kEdCmdShowEditorRow)) {
    // The row id was put into the message by SetFocusedRowType.
    ShowEditor(-1, message.iData);
    return 0;
  }
  if (type == signal(kEdCmdGraphEditor) || type == signal(kEdCmdICEditor) || type == signal(kEdCmdEquationEditor)) {
    if (doc == nullptr) return 0;
    DispatchQueued();
    CommitModifiedFields();
    // The graph command gives kind 2, the initial-condition command 1 and the equation command 0,
    // matching the page numbers.
    const int32_t kind = type == signal(kEdCmdGraphEditor) ? 2 : type == signal(kEdCmdICEditor) ? 1 : 0;
    VFieldModuleWindow::OpenEditor(this, owner(), kind, true, true, 0);
    return 0;
  }
  if (type == signal(kEdCmdCurrentEditor)) {
    ShowEditor(-1, 0);
    return 0;
  }
  if (type == signal(kEdCmdDeleteLine)) {
    DeleteLine(nullptr);
    return 0;
  }
  if (type == signal(kEdCmdClearAll)) {
    if (shell::ShowMessageBox(shell::MessageTextOr(758, "Clear Sheet"), shell::MessageTextOr(161, "Are you sure?"),
                              kEdClearSheetStyle) == kButtonOk) {
      // Pending messages run before the rows are deleted, as they may refer to them.
      DispatchQueued();
      ClearAll();
    }
    return 0;
  }
  // The view command is handled by the graph window at once without activating it, while the
  // redraw command below brings that window to the front.
  if (type == signal(kCmdViewWindow)) return ForwardToGraphWindow(message, false);
  if (type == signal(kEdCmdReDraw)) return ForwardToGraphWindow(message, true);
  if (type == signal(kEdCmdClearAllOther) || type == signal(kEdCmdDefaultName)) {
    // Relayed to the rows, which have no use for them.
    if (message.source != this && rows != nullptr) {
      PegMessage copy = message;
      copy.source = this;
      rows->HandleMessage(copy);
    }
    return 0;
  }
  if (type == signal(kEdCmdTypeDropDown)) {
    SetFocusedRowType(message.iData);
    return 0;
  }
  if (type == signal(kEdCmdType1) || type == signal(kEdCmdType2) || type == signal(kEdCmdType0)) {
    SetFocusedRowType(type == signal(kEdCmdType1) ? 1 : type == signal(kEdCmdType2) ? 2 : 0);
    return 0;
  }
  if (type == signal(kEdClearFieldControl)) {
    // Requires a field as the source: with anything else ClearField would take the call to mean
    // the whole line.
    if (dynamic_cast<rows::LabeledMathWindow*>(message.source) != nullptr) ClearField(message.source, false);
    return 0;
  }
  if (type == signal(kEditorNotebookId)) {
    const int32_t page = message.Word(0);
    // The page is recorded before the current-editor command is handled, since that command opens
    // whatever editor the document names. Choosing the page already current does nothing.
    if (doc != nullptr && page != doc->GetCurrentEditor()) {
      doc->SetCurrentEditor(page);
      PegMessage current(signal(kEdCmdCurrentEditor), this, this);
      return HandleMessage(current);
    }
    return 0;
  }
  if (type == signal(kEdCmdStyleDropDown)) {
    // Applies to the focused row at once; the row's control is not rebuilt.
    if (rows::QVEquationLineControl* row = RowOf(nullptr); row != nullptr && doc != nullptr)
      doc->SetRowStyle(row->id, message.iData);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}
