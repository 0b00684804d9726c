/*
 * Turns pointer, timer and key events into calls on the grid. A gesture runs from press through
 * moves to release, with active set while it lasts; the handlers for moves, ticks and releases
 * test it, so stray events do little or nothing. Presses and moves store the last point in lastX
 * and lastY, which lets an auto-scroll tick act without an event of its own. Dragging hands out
 * copies of its cells on request, while waiting for a drop asks the window that owns the pointer;
 * both finish in the grid's DropFromSource. The text echo keeps the entry line as before, caret
 * and after, and rebuilds the field from them for each inserted reference.
 */
#include "sheet/grid/spreadsheet_modes.h"

#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_cursor.h"
#include "sheet/grid/grid_clipboard_hooks.h"
#include "sheet/grid/grid_edit_host.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_address.h"

namespace {

// The height of "A" in this font becomes the caret's height in ShowCaret.
constexpr uint16_t kEchoCursorFont = 7;
// Kit message 51 to a line field readies it for an outside editor.
constexpr uint16_t kMsgPrepareForEcho = 51;

// A text of at least two characters that ends with "(" and does not start
// with "=" gets "=" in front; true when it did.
bool ApplyFormulaPrefix(QVString& text) {
  // "sin(" becomes "=sin(", while "(" alone, "=sin(" and "sin(1)" stay as they are and give false.
  const std::string s = text.Text();
  if (text.CharCount() < 2 || s.empty() || s.back() != '(' || s.front() == '=') return false;
  text = QVString(("=" + s).c_str());
  return true;
}

QVString Joined(const QVString& a, const QVString& b) { return QVString((std::string(a.Text()) + b.Text()).c_str()); }

// A null field reads as empty text, so callers need no check of their own.
QVString LinearText(QVPegString* field) {
  QVString out;
  if (field != nullptr) field->GetText(out);
  return out;
}

void RedrawField(QVPegString* field) {
  if (field == nullptr) return;
  field->Invalidate();
  field->Draw();
}

}  // namespace

// ---- the base ---------------------------------------------------------------

SpreadSheetMode::SpreadSheetMode(SpreadSheetWindow* window) : TZWMode(window), grid(window) {}

// The window pointer is shared, not owned: a clone acts on the same grid and neither destructor
// deletes it.
SpreadSheetMode::SpreadSheetMode(const SpreadSheetMode& other)
    : TZWMode(other),
      grid(other.grid),
      lastX(other.lastX),
      lastY(other.lastY),
      active(other.active),
      autoScrollArmed(other.autoScrollArmed) {}

// Runs after the derived destructors and for clones too, so destroying a clone also stops the
// grid's timer and hides its frame.
SpreadSheetMode::~SpreadSheetMode() {
  if (grid == nullptr) return;
  grid->StopAutoScroll();
  grid->SetTargetFrameShown(false);
}

// With the client area starting at x 40, an event at client x 12 is stored as 52.
void SpreadSheetMode::StorePoint(const TZEvent* event) {
  lastX = static_cast<int16_t>(event->point.x + grid->client.left);
  lastY = static_cast<int16_t>(event->point.y + grid->client.top);
}

// Drag and wait-for-drop set autoScrollArmed in their constructors; the other modes here leave it
// 0 and so never start the timer through this handler.
void SpreadSheetMode::OnPointerEnter(TZEvent*) {
  if (autoScrollArmed != 0 && active != 0) grid->StartAutoScroll();
}

void SpreadSheetMode::OnPointerLeave(TZEvent*) {
  if (autoScrollArmed != 0) grid->StopAutoScroll();
}

// ---- select -----------------------------------------------------------------

SpreadSheetSelectMode::SpreadSheetSelectMode(SpreadSheetWindow* window) : SpreadSheetMode(window) {}

// A gesture cut short by a mode change never sees its release, so the capture is given back here.
// The text echo inherits this for an unfinished reference drag.
SpreadSheetSelectMode::~SpreadSheetSelectMode() {
  if (active == 0 || grid == nullptr) return;
  grid->ReleasePointer();
  grid->StopAutoScroll();
}

void SpreadSheetSelectMode::OnPointerDown(TZEvent* event) {
  grid->SetPointerOwner();
  StorePoint(event);
  grid->BeginSelection(lastX, lastY);
  grid->PostSelectionNotice();
  active = 1;
}

void SpreadSheetSelectMode::OnPointerMove(TZEvent* event) {
  if (active == 0) return;
  StorePoint(event);
  grid->ExtendSelection(lastX, lastY);
}

// The cells scroll under a pointer that may be standing still, so the selection is extended again
// to the same screen point.
void SpreadSheetSelectMode::OnAutoScrollTick() {
  if (active != 0) grid->ExtendSelection(lastX, lastY);
}

// The selection is closed at the release point before the change is sent. A release without a
// press skips that but still returns the grid to select mode.
void SpreadSheetSelectMode::OnPointerUp(TZEvent* event) {
  if (active != 0) {
    StorePoint(event);
    grid->EndSelection(lastX, lastY);
    grid->SendSelectionChanged();
    active = 0;
  }
  grid->EnterSelectMode();
  grid->SetTargetFrameShown(false);
}

// ---- drag -------------------------------------------------------------------

SpreadSheetDragMode::SpreadSheetDragMode(SpreadSheetWindow* window) : SpreadSheetMode(window) { autoScrollArmed = 1; }

// The dragged cells are copied through the hook because each mode deletes its own; a shared
// pointer would be deleted twice. Without the hook the clone carries no cells.
SpreadSheetDragMode::SpreadSheetDragMode(const SpreadSheetDragMode& other)
    : SpreadSheetMode(other), origin(other.origin) {
  const SheetGridClipboardServices& hooks = SheetGridClipboardHooks();
  if (other.draggedCells != nullptr && hooks.copyClipboard != nullptr)
    draggedCells = hooks.copyClipboard(*other.draggedCells);
}

SpreadSheetDragMode::~SpreadSheetDragMode() { delete draggedCells; }

void SpreadSheetDragMode::OnPointerDown(TZEvent* event) {
  // A press during a running drag moves the target once more and clears active, so the next
  // release takes the cancelling path in OnPointerUp.
  if (active != 0) {
    OnPointerMove(event);
    active = 0;
    return;
  }
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(grid);
  grid->SetPointerOwner();
  delete draggedCells;
  draggedCells = grid->DragCopy();
  grid->DropSecondLine();
  grid->SetSelectionKind(0, 0, true);
  grid->SetTargetFrameWithCell(true, true);
  OnPointerMove(event);
  // Read only after OnPointerMove has put the target under the pointer; the release compares its
  // own target with this cell to tell a real move from a drop in place.
  origin = PackCellAddress(grid->GetTargetCell());
  if (screen != nullptr) screen->EndDraw();
  if (draggedCells != nullptr) {
    grid->StartAutoScroll();
    active = 1;
  } else {
    // With no copy there is nothing to drag. Since active is still 0, this call clears the frame
    // and returns to select mode at once.
    OnPointerUp(event);
  }
}

void SpreadSheetDragMode::OnPointerMove(TZEvent* event) {
  StorePoint(event);
  grid->TrackTarget(lastX, lastY);
}

void SpreadSheetDragMode::OnAutoScrollTick() {
  if (active != 0) grid->TrackTarget(lastX, lastY);
}

void SpreadSheetDragMode::OnPointerEnter(TZEvent* event) {
  SpreadSheetMode::OnPointerEnter(event);
  if (active != 0) grid->SetTargetFrameShown(true);
}

void SpreadSheetDragMode::OnPointerLeave(TZEvent* event) {
  SpreadSheetMode::OnPointerLeave(event);
  if (active != 0) grid->SetTargetFrameShown(false);
}

void SpreadSheetDragMode::OnPointerUp(TZEvent*) {
  grid->StopAutoScroll();
  if (active == 0) {
    DropDraggedCells(true);
    return;
  }
  // Only the magnitudes of row and column are compared. A drag from row 3, column 2 that ends
  // there again counts as dropped on its origin and pastes nothing.
  const CellAddress from = UnpackCellAddress(origin);
  const CellAddress to = grid->GetTargetCell();
  const bool same = CellMagnitude(from.row) == CellMagnitude(to.row) &&
                    CellMagnitude(from.column) == CellMagnitude(to.column);
  active = 0;
  DropDraggedCells(same);
}

// Either drops the cells or clears the shown range and the frame; both ways end in select mode. A
// shown selection whose first row and column are both 0 is never dropped, wherever the pointer is.
void SpreadSheetDragMode::DropDraggedCells(bool onOrigin) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(grid);
  grid->SetTargetFrameShown(true);
  const SheetRange selection = grid->GetSelectionRange();
  const bool wholeSheet = grid->RangeShown() && selection.row1 == 0 && selection.col1 == 0;
  if (!wholeSheet && !onOrigin) {
    grid->DropFromSource();
  } else {
    grid->SetRangeShown(false);
    grid->SetTargetFrameWithCell(false, true);
    grid->PostSelectionNotice();
  }
  grid->EnterSelectMode();
  grid->SetTargetFrameShown(false);
  if (screen != nullptr) screen->EndDraw();
}

// The receiver gets a fresh copy that it must delete, and the mode keeps its own. If a condition
// fails the slot stays untouched; otherwise its old content is deleted first.
void SpreadSheetDragMode::GetDragData(PegClipboard** slot) {
  const SheetGridClipboardServices& hooks = SheetGridClipboardHooks();
  if (slot == nullptr || draggedCells == nullptr || hooks.copyClipboard == nullptr || !grid->IsPointerOwner()) return;
  delete *slot;
  *slot = hooks.copyClipboard(*draggedCells);
}

// ---- wait for a drop ----------------------------------------------------------

SpreadSheetWaitForDropMode::SpreadSheetWaitForDropMode(SpreadSheetWindow* window) : SpreadSheetMode(window) {
  autoScrollArmed = 1;
}

void SpreadSheetWaitForDropMode::OnPointerEnter(TZEvent* event) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* owner = manager != nullptr ? manager->GetPointerOwner() : nullptr;
  SheetGridEditHost* host = grid->EditHost();
  // No drop is awaited when nobody owns the pointer, when the drag began in this grid, or when it
  // comes from the host's own entry line.
  if (owner == nullptr || owner == grid || (host != nullptr && owner == host->EntryString())) return;
  // The answer only shows that the owner has something to offer, so it is deleted at once; without
  // one the mode stays inactive.
  PegClipboard* answer = grid->AskForDragData(owner);
  if (answer == nullptr) return;
  delete answer;
  SpreadSheetMode::OnPointerEnter(event);
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(grid);
  grid->SetTargetFrameWithCell(true, true);
  active = 1;
  OnPointerMove(event);
  if (screen != nullptr) screen->EndDraw();
  // On a fresh entry the base handler ran while active was still 0 and did not start the timer, so
  // it is started here.
  grid->StartAutoScroll();
}

void SpreadSheetWaitForDropMode::OnPointerMove(TZEvent* event) {
  if (active == 0) return;
  StorePoint(event);
  grid->TrackTarget(lastX, lastY);
}

void SpreadSheetWaitForDropMode::OnAutoScrollTick() {
  if (active != 0) grid->TrackTarget(lastX, lastY);
}

// Clearing active means that coming back asks the pointer's owner for its data again.
void SpreadSheetWaitForDropMode::OnPointerLeave(TZEvent* event) {
  SpreadSheetMode::OnPointerLeave(event);
  grid->SetTargetFrameShown(false);
  active = 0;
}

// The target is tracked once more so that the drop lands at the release point, and active is
// cleared before the drop so that later moves or ticks no longer shift it.
void SpreadSheetWaitForDropMode::OnPointerUp(TZEvent* event) {
  grid->StopAutoScroll();
  if (active == 0) return;
  StorePoint(event);
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(grid);
  grid->TrackTarget(lastX, lastY);
  if (screen != nullptr) screen->EndDraw();
  active = 0;
  grid->DropFromSource();
}

// ---- resize a column ------------------------------------------------------------

SpreadSheetResizeColumnMode::SpreadSheetResizeColumnMode(SpreadSheetWindow* window) : SpreadSheetMode(window) {}

// Calls must come in pairs at the same currentX. Changing currentX between them would leave the
// old line standing.
void SpreadSheetResizeColumnMode::ToggleGuideLine() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegRect line = PegRect::Make(currentX, grid->outer.top, currentX, grid->outer.bottom);
  screen->BeginDraw(grid);
  screen->Invalidate(line);
  screen->Line(grid, currentX, grid->outer.top, currentX, grid->outer.bottom, PegColor{0x0000, 0x0000, 0}, 1,
               kRopInvert);
  screen->EndDraw();
}

void SpreadSheetResizeColumnMode::OnPointerDown(TZEvent* event) {
  grid->SetPointerOwner();
  PegPresentationManager* manager = PegGetPresentationManager();
  // The pointer is captured only if the grid does not already hold the top capture.
  if (manager == nullptr || manager->CaptureTop() != grid) grid->CapturePointer();
  StorePoint(event);
  startX = currentX = lastX;
  const int32_t edge = grid->Geometry().ColumnEdgeAt(lastX, lastY);
  // A result of 0 or less means no column edge is there and becomes -1. Then, or when the grid has
  // a picture host, active stays 0 and the release changes no width.
  column = static_cast<int16_t>(edge > 0 ? edge : -1);
  if (column < 0 || grid->PictureHost() != nullptr) return;
  active = 1;
  ToggleGuideLine();
}

void SpreadSheetResizeColumnMode::OnPointerMove(TZEvent* event) {
  if (active == 0) return;
  // The old line is erased before currentX changes, then a new one is drawn at the new place.
  ToggleGuideLine();
  StorePoint(event);
  currentX = lastX;
  ToggleGuideLine();
}

void SpreadSheetResizeColumnMode::OnPointerUp(TZEvent* event) {
  grid->ReleasePointer();
  if (active != 0 && column > 0) {
    ToggleGuideLine();
    StorePoint(event);
    currentX = lastX;
    active = 0;
    // The width changes by the distance dragged: a column 80 wide, pressed at x 200 and released
    // at 230, becomes 110.
    const int32_t width = grid->Geometry().ColumnWidth(column) + currentX - startX;
    // Without an undo snapshot the column keeps its width.
    if (grid->TakeUndoSnapshot()) grid->SetColumnWidth(column, width);
    grid->Refresh(true);
    grid->UpdateScrollBars();
  }
  grid->EnterSelectMode();
  grid->SetTargetFrameShown(false);
}

// ---- the text echo ----------------------------------------------------------------

SpreadSheetTextEchoMode::SpreadSheetTextEchoMode(SpreadSheetWindow* window, SheetGridEditHost* host, bool startEmpty)
    : SpreadSheetSelectMode(window), editString(host != nullptr ? host->EntryString() : nullptr) {
  if (editString != nullptr) {
    PegMessage prepare(kMsgPrepareForEcho, editString, editString);
    editString->HandleMessage(prepare);
    if (startEmpty) editString->SetText("");
  }
  // CancelEcho puts this text back. It is read after the clearing above, so with startEmpty it is
  // empty.
  startingText = LinearText(editString);
  ReadEditLine();
  if (startEmpty) return;
  if (std::string(startingText.Text()).rfind('=', 0) == 0) {
    ShowCaret();
    return;
  }
  // For "5+3" with the caret after "+", before becomes "=5+", after stays "3" and caret goes from
  // 2 to 3. SetEchoText then writes "=5+3" into the field.
  startingText = Joined(QVString("="), startingText);
  before = Joined(QVString("="), before);
  ++caret;
  SetEchoText(QVString(""), false);
}

SpreadSheetTextEchoMode::~SpreadSheetTextEchoMode() {
  if (editString == nullptr) return;
  editString->OnDiscard();
  // The text cursor is shared, so it is hidden and released only while this field owns it.
  if (PegHasTextCursor() && PegGetCursorOwner() == editString) {
    PegGetTextCursor()->Hide();
    PegForgetCursorOwner(editString);
  }
}

// The field's caret counts bytes but caret counts characters, so the text is cut by bytes and
// before is then counted. The position is first clamped to the text's length.
void SpreadSheetTextEchoMode::ReadEditLine() {
  const QVString text = LinearText(editString);
  const int16_t at = editString != nullptr ? editString->Caret() : 0;  // bytes
  const std::string s = text.Text();
  const size_t cut = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(at, 0)), s.size());
  before = QVString(s.substr(0, cut).c_str());
  after = QVString(s.substr(cut).c_str());
  caret = before.CharCount();
}

void SpreadSheetTextEchoMode::ShowCaret() {
  if (editString == nullptr) return;
  PegTextInputCursor* cursor = PegGetTextCursor();
  // The cursor is attached only if another field, or none, holds it; without a screen or font its
  // height is 16.
  if (PegGetCursorOwner() != editString) {
    PegCursorAttach record;
    PegScreen* screen = PegGetScreen();
    const PegFont* font = PegGetFont(kEchoCursorFont);
    record.height = screen != nullptr && font != nullptr ? static_cast<int16_t>(screen->TextHeight("A", font)) : 16;
    cursor->Attach(editString, kCaretThick, record);
  }
  editString->SetCaretShown(true);
  editString->UpdateCaretPosition();
  RedrawField(editString);
}

int16_t SpreadSheetTextEchoMode::HideCaret() {
  if (editString != nullptr && PegHasTextCursor() && PegGetCursorOwner() == editString) {
    PegGetTextCursor()->Hide();
    editString->SetCaretShown(false);
    PegForgetCursorOwner(editString);
  }
  return caret;
}

// The field may have changed its text or caret, so the split is read again; otherwise the next
// SetEchoText would rebuild the line from old text.
void SpreadSheetTextEchoMode::PassMessage(const PegMessage& message) {
  if (editString == nullptr) return;
  editString->HandleMessage(message);
  ReadEditLine();
  ShowCaret();
}

// Every call rebuilds the line from before and after, which removes an earlier provisional text.
// With before "=2*" and after "+1", the text "A1" shows "=2*A1+1", and "A1:B2" next shows
// "=2*A1:B2+1".
bool SpreadSheetTextEchoMode::SetEchoText(const QVString& text, bool advance) {
  if (editString == nullptr) return false;
  QVString full = Joined(before, after);
  bool prefixed = false;
  if (before.CharCount() == 0 && ApplyFormulaPrefix(full)) {
    prefixed = true;
    ++caret;
  }
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(editString);
  ShowCaret();
  QVString insert = text;
  if (!prefixed && full.CharCount() == 0 && ApplyFormulaPrefix(insert)) prefixed = true;
  editString->SetText(full.Text());
  editString->SetCaretCharIndex(caret);
  // InsertTextAt takes a byte position, so the characters left of the caret are measured in bytes.
  const bool taken =
      editString->InsertTextAt(insert, static_cast<uint16_t>(QVString(full.LeftChars(caret)).ByteLength()), false);
  if (!taken) {
    if (prefixed && before.CharCount() == 0) --caret;
    editString->SetCaretCharIndex(caret);
    editString->UpdateCaretPosition();
    RedrawField(editString);
    if (screen != nullptr) screen->EndDraw();
    return false;
  }
  // The field's caret stands behind the inserted text, so typing goes on
  // after it; the echo's own caret moves only with advance (a provisional
  // reference is replaced by the next one).
  editString->SetCaretCharIndex(caret + insert.CharCount());
  if (advance) {
    before = Joined(before, insert);
    caret = static_cast<int16_t>(caret + insert.CharCount());
  }
  editString->UpdateCaretPosition();
  RedrawField(editString);
  if (screen != nullptr) screen->EndDraw();
  return true;
}

// All three parts are reset first because SetEchoText builds the field from them. startingText is
// kept, so CancelEcho still works afterwards.
void SpreadSheetTextEchoMode::ClearEcho() {
  before = QVString("");
  after = QVString("");
  caret = 0;
  SetEchoText(QVString(""), false);
}

void SpreadSheetTextEchoMode::CancelEcho() {
  if (editString == nullptr) return;
  editString->SetText(startingText.Text());
  ReadEditLine();
  RedrawField(editString);
}

int32_t SpreadSheetTextEchoMode::OnKey(TZEvent* event) {
  PegMessage key(kMsgKey, editString, grid);
  key.SetKey(static_cast<uint16_t>(event->data));
  PassMessage(key);
  return 1;
}

void SpreadSheetTextEchoMode::OnPointerDown(TZEvent* event) {
  // A different length means the field still holds a reference from an earlier gesture. Splitting
  // again takes it into the kept text; otherwise the next reference would replace it.
  if (editString != nullptr && LinearText(editString).CharCount() != Joined(before, after).CharCount()) ReadEditLine();
  StorePoint(event);
  grid->BeginReferenceRange(lastX, lastY);
  active = 1;
  // Handling the press as a move too makes a simple click insert the reference of one cell.
  OnPointerMove(event);
}

void SpreadSheetTextEchoMode::OnPointerMove(TZEvent* event) {
  if (active == 0) return;
  StorePoint(event);
  grid->ExtendReferenceRange(lastX, lastY);
  SetEchoText(grid->ReferenceText(), false);
}

// Only the range grows here; the entry line follows at the next move or at the release.
void SpreadSheetTextEchoMode::OnAutoScrollTick() {
  if (active != 0) grid->ExtendReferenceRange(lastX, lastY);
}

// The last reference is written before the pointer is released. Unlike the select mode's handler,
// this one does not call EnterSelectMode, so typing can go on in the entry line.
void SpreadSheetTextEchoMode::OnPointerUp(TZEvent* event) {
  if (active == 0) return;
  StorePoint(event);
  grid->ExtendReferenceRange(lastX, lastY);
  SetEchoText(grid->ReferenceText(), false);
  grid->ReleasePointer();
  grid->StopAutoScroll();
  grid->SetTargetFrameShown(false);
  active = 0;
}
