/*
 * Implements undo records that work as toggles: where Undo puts an old state back, it keeps what
 * it replaced, so that the next call goes the other way. State records alternate between capturing
 * and restoring, strip records move strips in and out of the notebook and pass ownership along,
 * and the math and hot-link records swap contents. The editor record forwards to a record made
 * elsewhere. Stored window pointers can outlive their windows, so the state and editor records
 * look an address up in the notebook's window tree before using it.
 */
#include "apps/main/notebook/worksheaf_undo.h"

#include "apps/main/notebook/worksheaf_module_window.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "mathobjects/interchange/result_math_objects.h"

namespace {

// True when thing is window or one of its descendants. The walk goes down
// from window, so a pointer to an object that no longer exists is never
// followed.
bool IsInTree(const PegThing* window, const PegThing* thing) {
  if (window == nullptr || thing == nullptr) return false;
  if (window == thing) return true;
  for (const PegThing* child = window->first_child; child != nullptr; child = child->next) {
    if (IsInTree(child, thing)) return true;
  }
  return false;
}

}  // namespace

// ---- WorksheafUndoState ------------------------------------------------------------------------

WorksheafUndoState::WorksheafUndoState(WorksheafModuleWindow* window) : window_(window) { Capture(); }

// Virtual calls made from a constructor or destructor stay in this class, so an override of Clear
// in a derived class would not run here.
WorksheafUndoState::~WorksheafUndoState() { Clear(); }

// The role bits survive: flags of 0x15 become 0x10. Capture and Restore can therefore call this
// without losing track of which end of the group the record is.
void WorksheafUndoState::Clear() {
  if ((flags_ & kFocusStateValid) != 0) delete focusState_;
  focusState_ = nullptr;
  flags_ = static_cast<uint8_t>(flags_ & ~(kModified | kHadScrollBar | kFocusStateValid));
  openDocument_.Release();
  focus_ = nullptr;
}

void WorksheafUndoState::Capture() {
  Clear();
  if (window_ == nullptr) return;
  // Kept for comparison only; Restore never sets the window to this rectangle.
  windowCorners_ = window_->client;
  if ((window_->WindowFlags() & WorksheafModuleWindow::kFlagModified) != 0) flags_ |= kModified;
  openDocument_.Assign(window_->OpenStripDocument());
  PegPresentationManager* manager = PegGetPresentationManager();
  focus_ = manager != nullptr ? manager->GetFocus() : nullptr;
  // Focus held outside this notebook is not remembered, so undoing leaves it alone.
  if (focus_ != nullptr && !IsInTree(window_, focus_)) focus_ = nullptr;
  if (focus_ != nullptr) {
    PegMessage query(kMsgSaveInputState, focus_, window_);
    // The focused window may store a state object through this pointer. If it does, the record
    // owns the object and Clear deletes it; if it does not, the flag stays off.
    query.SetPointer(&focusState_);
    focus_->HandleMessage(query);
    if (focusState_ != nullptr) flags_ |= kFocusStateValid;
  }
  if (window_->VScrollBar() != nullptr) {
    window_->GetVScrollInfo(scrollInfo_);
    flags_ |= kHadScrollBar;
  }
}

void WorksheafUndoState::Restore() {
  WorksheafModuleWindow* window = window_;
  if (window == nullptr) return;
  window->SetModifiedFlag((flags_ & kModified) != 0);
  // The opened document goes back before the strips are laid out, and the scroll position only
  // after that layout. A second layout runs when the scroll bar's presence or the client area
  // differs from what was captured.
  if (openDocument_.Get() != window->OpenStripDocument()) window->SetOpenStripDocument(openDocument_.Get());
  window->LayoutStrips(true, false);
  const bool hadScrollBar = (flags_ & kHadScrollBar) != 0;
  if (hadScrollBar) window->RestoreScroll(scrollInfo_);
  if (hadScrollBar != (window->VScrollBar() != nullptr) || !(window->client == windowCorners_))
    window->LayoutStrips(false, false);
  // The window that had the focus may have been destroyed since the capture; the tree search
  // compares addresses only.
  if (focus_ != nullptr && IsInTree(window, focus_)) {
    if (PegThing* strip = window->StripOfWindow(focus_)) {
      window->FocusStrip(strip, false);
    } else if (PegPresentationManager* manager = PegGetPresentationManager()) {
      if (window->IsVisible()) manager->SetFocus(focus_);
    }
    if ((flags_ & kFocusStateValid) != 0) {
      if (focusState_ != nullptr) focusState_->EndOfModal();
    }
    window->RefreshToolbar(focus_);
  }
  Clear();
  window->RefreshToolbar(nullptr);
  window->RefreshStatus();
  window->PostRedraw();
}

void WorksheafUndoState::Undo() {
  if (QVMainFrame* frame = GetMainFrame()) {
    if (QVModuleWindow* active = frame->ActiveWindow()) frame->ActivateWindow(active, true);
  }
  // In a group run newest first, the end record captures the present state and becomes the begin
  // record; the begin record then restores and becomes the end record. With the order reversed
  // afterwards, the next run does the same in the other direction.
  if (Role() == kRoleBegin) {
    Restore();
    SetRole(kRoleEnd);
  } else {
    Capture();
    SetRole(kRoleBegin);
  }
}

// ---- WorksheafUndoDoc --------------------------------------------------------------------------

WorksheafUndoDoc::WorksheafUndoDoc(WorksheafModuleWindow* window, PegThing* anchor, bool stripsInNotebook)
    : window_(window), stripsInNotebook_(stripsInNotebook ? 1 : 0), anchor_(anchor) {}

WorksheafUndoDoc::~WorksheafUndoDoc() { OnDiscard(); }

// Strips must be added in their notebook order, top to bottom, because Undo chains each one behind
// the one before it.
void WorksheafUndoDoc::AddStrip(PegThing* strip) {
  if (strip == nullptr) return;
  strips_.push_back(strip);
  hasStrips_ = 1;
}

void WorksheafUndoDoc::Clear() {
  strips_.clear();
  anchor_ = nullptr;
  hasStrips_ = 0;
}

// Ends in Clear, so when the destructor calls it again the list is empty and no strip is freed
// twice.
void WorksheafUndoDoc::OnDiscard() {
  if (stripsInNotebook_ == 0) {
    // Out of the notebook the record owns its strips. One of them may be
    // running a handler (a strip split while the Files screen runs from its
    // own focus handler): the kit's Destroy frees them once their handlers
    // have returned.
    PegPresentationManager* manager = PegGetPresentationManager();
    PegMessageQueue* queue = PegGetMessageQueue();
    for (PegThing* strip : strips_) {
      if (manager != nullptr) {
        manager->Destroy(strip);
        continue;
      }
      if (queue != nullptr) queue->PurgeObject(strip);
      delete strip;
    }
  }
  Clear();
}

void WorksheafUndoDoc::Undo() {
  if (hasStrips_ == 0 || window_ == nullptr) return;
  if (stripsInNotebook_ != 0) {
    for (PegThing* strip : strips_) {
      window_->MarkModified();
      window_->TakeStripOut(strip);
    }
    stripsInNotebook_ = 0;
  } else {
    // With anchor A and strips B and C, B goes back after A and C after B, giving A, B, C. A null
    // anchor is passed on for the first strip.
    PegThing* after = anchor_;
    for (PegThing* strip : strips_) {
      window_->PutStripBack(after, strip);
      after = strip;
    }
    stripsInNotebook_ = 1;
  }
}

// ---- WorksheafUndoMathState --------------------------------------------------------------------

WorksheafUndoMathState::WorksheafUndoMathState(MathWindowQV* window) : window_(window) {
  if (window_ != nullptr) window_->CaptureState(state_);
}

void WorksheafUndoMathState::Undo() {
  if (window_ == nullptr || !state_.IsValid()) return;
  MathStateQV current;
  // The present state has to be taken before RestoreState overwrites it; it then replaces state_
  // as the redo copy.
  window_->CaptureState(current);
  window_->RestoreState(state_, false, true);
  state_ = current;
  window_->Invalidate();
}

// ---- WorksheafUndoEditor -----------------------------------------------------------------------

WorksheafUndoEditor::WorksheafUndoEditor(WorksheafModuleWindow* window, QVUndoThing* record)
    : window_(window), record_(record), editorWindow_(dynamic_cast<PegThing*>(record)) {}

WorksheafUndoEditor::~WorksheafUndoEditor() { OnDiscard(); }

void WorksheafUndoEditor::Undo() {
  if (record_ == nullptr) return;
  // The editor window is the record itself, so a window no longer in the notebook must not be
  // called; the record then does nothing.
  if (editorWindow_ != nullptr && !IsInTree(window_, editorWindow_)) return;
  QVMainFrame* frame = GetMainFrame();
  QVUndoThing* before = frame != nullptr ? frame->UndoRecord() : nullptr;
  record_->Undo();
  // An editor's undo makes itself the frame's record again; the group stays.
  if (frame != nullptr && frame->UndoRecord() == record_) {
    frame->TakeUndoRecord();
    if (before != nullptr) frame->SetUndoRecord(before);
  }
}

// Clearing record_ first makes a second call, from the destructor, harmless. A record that is a
// window belongs to the window tree and is left alone; another one is deleted unless it reports an
// owner elsewhere.
void WorksheafUndoEditor::OnDiscard() {
  QVUndoThing* record = record_;
  record_ = nullptr;
  if (record == nullptr || editorWindow_ != nullptr) return;
  record->OnDiscard();
  if (!record->IsOwnedElsewhere()) delete record;
}

// ---- hot-link edits ----------------------------------------------------------------------------

WorksheafUndoHotlink::WorksheafUndoHotlink(WorksheafModuleWindow* window, WorksheafHotlinkWindowQV* strip)
    : window_(window), strip_(strip) {
  if (LinkableMathString* linked = strip != nullptr ? strip->GetLinkedString() : nullptr) text_ = linked->Text();
}

void WorksheafUndoHotlink::Undo() {
  if (window_ == nullptr || strip_ == nullptr) return;
  LinkableMathString* linked = strip_->GetLinkedString();
  MathWindowQV* inner = strip_->GetMathWindow();
  if (linked == nullptr || inner == nullptr) return;
  // Read before the old text is published, as this is the text the next Undo brings back.
  const QVString now = linked->Text();
  LMORef shown;
  LinearTextToMathObject(shown, text_, 0, 0, 1, nullptr, nullptr);
  if (shown.IsSet()) inner->SetMathObject(shown);
  inner->HideCaret();
  // The caret is placed only if this strip has the focus; otherwise it stays hidden.
  if (inner->HasFocus()) inner->PlaceCursorAtEnd();
  text_ = now;
  window_->UpdateHotLink(strip_, false);
}

// With both pointers null, a later Undo returns at once and never reaches the strip.
void WorksheafUndoHotlink::OnDiscard() {
  text_ = QVString();
  window_ = nullptr;
  strip_ = nullptr;
}
