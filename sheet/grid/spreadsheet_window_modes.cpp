// The grid's side of its interaction modes: entering them, the text echo's
// entries (start, type, finish, commit, the entry line refreshed), the drop
// of another window's drag data, the clipboard hooks the drag uses, and
// the redraw and error window the paste asks for.
#include "framework/clipboard/qv_clipboard.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "sheet/grid/grid_clipboard_hooks.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/messages.h"

// Switches the grid between selecting, echoing typed text into the host's entry line and waiting
// for a drop, and carries out the drop itself. Copy and paste run through one shared set of hooks,
// created on first use; while a hook is unset, its operation reports failure. Select and echo
// modes are left pending, so the lookups here check the pending mode before the current one. Typed
// text goes through StartTextEcho into the echo, and CommitTextEcho passes it to the host to
// store. A drop asks the pointer owner for its data, pastes it and then moves the active cell to
// the target.
SheetGridClipboardServices& SheetGridClipboardHooks() {
  static SheetGridClipboardServices hooks;
  return hooks;
}

QVClipboard* SpreadSheetWindow::DragCopy() {
  const SheetGridClipboardServices& hooks = SheetGridClipboardHooks();
  return hooks.copySelection != nullptr ? hooks.copySelection(*this) : nullptr;
}

bool SpreadSheetWindow::DropPaste(QVClipboard& clipboard, bool allowText) {
  const SheetGridClipboardServices& hooks = SheetGridClipboardHooks();
  return hooks.pasteFrom != nullptr && hooks.pasteFrom(*this, clipboard, allowText);
}

// The cast gives null both for a parent of another type and for no parent at all, so callers have
// to test the result.
SheetGridEditHost* SpreadSheetWindow::EditHost() const { return dynamic_cast<SheetGridEditHost*>(parent); }

SpreadSheetTextEchoMode* SpreadSheetWindow::TextEcho() const {
  TZWMode* mode = pendingMode.Get() != nullptr ? pendingMode.Get() : currentMode.Get();
  // Kind 6 is what makes the static_cast valid: another mode class must not return 6.
  return mode != nullptr && mode->Kind() == 6 ? static_cast<SpreadSheetTextEchoMode*>(mode) : nullptr;
}

void SpreadSheetWindow::EnterSelectMode() {
  HideReferenceRange();
  // Must come before the assignment: once the select mode is pending, TextEcho no longer finds the
  // echo and its caret would stay shown.
  FinishTextEcho();
  pendingMode.Assign(new SpreadSheetSelectMode(this));
}

void SpreadSheetWindow::EnterTextEchoMode(bool startEmpty) {
  HideReferenceRange();
  if (SpreadSheetTextEchoMode* echo = TextEcho()) {
    // A running echo is kept and only reads the line again, so startEmpty has no effect in this
    // case.
    echo->ReadEditLine();
    return;
  }
  pendingMode.Assign(new SpreadSheetTextEchoMode(this, EditHost(), startEmpty));
}

void SpreadSheetWindow::EnterWaitForDropMode() {
  HideReferenceRange();
  if (rangeShown_) {
    const SheetRange r = SheetRangeNormalize(selection_);
    // The active cell becomes the selection's top left corner. Whole column 3 has row1 0, which
    // the max turns into row 1, giving the cell at row 1, column 3.
    active_ = {std::max<int16_t>(r.row1, 1), std::max<int16_t>(r.col1, 1)};
  }
  SetTargetFrameShown(false);
  TZWModeRef promoted;
  // Done before SetMode, because a mode still pending would take precedence over the one installed
  // here.
  TakePendingMode(promoted);
  promoted.Release();
  SetMode(new SpreadSheetWaitForDropMode(this));
}

void SpreadSheetWindow::StartTextEcho() {
  TZWModeRef promoted;
  TakePendingMode(promoted);
  // The kind is read before Release gives up the reference to the mode.
  const bool echoing = promoted.Get() != nullptr && promoted->Kind() == 6;
  promoted.Release();
  if (!echoing) {
    if (SheetGridEditHost* host = EditHost()) host->EnterEntry();
  }
  EnterTextEchoMode();
}

bool SpreadSheetWindow::EchoText(const QVString& text) {
  StartTextEcho();
  SpreadSheetTextEchoMode* echo = TextEcho();
  // Without an echo or an entry line the text is refused silently; the error box is kept for text
  // that does not fit.
  if (echo == nullptr || echo->editString == nullptr) return false;
  if (echo->SetEchoText(text, true)) return true;
  // A text that does not fit is refused whole, the line kept as it was.
  constexpr int32_t kTooLongString = 128;
  shell::ShowErrorBox(kTooLongString, 0);
  return false;
}

int16_t SpreadSheetWindow::FinishTextEcho() {
  SpreadSheetTextEchoMode* echo = TextEcho();
  // Only the caret is hidden. The mode stays in place until the caller replaces it, as
  // EnterSelectMode does.
  return echo != nullptr ? echo->HideCaret() : 0;
}

bool SpreadSheetWindow::CommitTextEcho() {
  SheetGridEditHost* host = EditHost();
  if (host == nullptr) {
    // No entry line to store from: the echo just ends.
    FinishTextEcho();
    EnterSelectMode();
    return true;
  }
  if (SpreadSheetTextEchoMode* echo = TextEcho()) {
    // The focus going to the entry line ends the echo (and frees it).
    QVPegString* field = echo->editString;
    // Field and caret are copied out before SetFocus, since echo must not be touched after it. The
    // caret then returns to the same index in the entry line.
    const int16_t caret = echo->caret;
    if (field != nullptr) {
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(field);
      field->SetCaretCharIndex(caret);
    }
  }
  // On a refusal the entry state is not left and the current cell is not shown again, so the typed
  // text can still be corrected.
  const bool stored = host->CommitEntry(true);
  if (stored) {
    FinishTextEcho();
    host->LeaveEntry();
    host->ShowCurrentCell();
  }
  return stored;
}

void SpreadSheetWindow::RefreshEditLine() {
  // The echo's caret is hidden before the text it stands in is replaced.
  FinishTextEcho();
  SheetGridEditHost* host = EditHost();
  QVPegString* field = host != nullptr ? host->EntryString() : nullptr;
  if (field == nullptr) return;
  const SheetDataCell* cell = Document() != nullptr ? Document()->DataCellAt(active_.row, active_.column) : nullptr;
  field->SetText(cell != nullptr ? cell->EditText().c_str() : "");
  field->Invalidate();
  field->Draw();
}

PegClipboard* SpreadSheetWindow::AskForDragData(PegThing* owner) {
  PegClipboard* data = nullptr;
  PegMessage ask(kMsgAskClipboardObject, owner, this);
  ask.SetPointer(&data);
  // The owner is called directly, not through the queue, because the message carries the address
  // of a local variable that is valid only during this call. An owner that does not answer leaves
  // it null.
  owner->HandleMessage(ask);
  return data;
}

void SpreadSheetWindow::DropFromSource() {
  rangeShown_ = false;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* owner = manager != nullptr ? manager->GetPointerOwner() : nullptr;
  if (owner == nullptr) return;
  PegClipboard* data = AskForDragData(owner);
  TakeFocus();
  if (data != nullptr) {
    // Data of another clipboard type is not pasted, but it still ends the waiting mode and is
    // still deleted below.
    auto* clipboard = dynamic_cast<QVClipboard*>(data);
    const bool pasted = clipboard != nullptr && DropPaste(*clipboard, true);
    if (GetModeKind() == 4) EnterSelectMode();
    if (pasted) Refresh(true);
  }
  // The target frame goes only after the paste, so the paste hook can still get the drop cell from
  // GetTargetCell. The carry then makes that cell the active one.
  if (targetShown_) SetTargetFrameWithCell(false, true);
  PostSelectionNotice();
  // The answer belongs to this method, so the owner must hand over an object it no longer uses.
  delete data;
}

void SpreadSheetWindow::TakeFocus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager->GetFocus() != this) manager->SetFocus(this);
}

void SpreadSheetWindow::ShowRangeTooLarge() {
  shell::ShowMessageBox("ERROR!", "Range too large\rMust contain less than 501 cells", shell::kBoxStyleError);
}

void SpreadSheetWindow::Refresh(bool post) {
  if (!IsVisible()) return;
  Invalidate();
  if (!post) {
    Draw();
    return;
  }
  // Several posted refreshes in a row leave a single redraw waiting. Without a queue the area is
  // invalidated but nothing is drawn here.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(PegMessage(kMsgRedraw, this, this));
}
