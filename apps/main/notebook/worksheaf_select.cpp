/*
 * Keeps a band as two points, anchor_ and current_, and works out the strips inside it from their
 * positions each time it is needed. A pen drag runs through BeginSelection, ExtendSelection and
 * FinishDrag, with OnTimer scrolling in between, while SelectAll and SetBand set both ends at
 * once. The old highlight is found through the current ends, so UnHighlight has to run before the
 * ends or active_ change, and Highlight after. Highlight may hand the band to a single editor and
 * switch it off, so active_ can be zero when it returns. Commands and keys collect the strips
 * first and then end or delete the band.
 */
#include "apps/main/notebook/worksheaf_select.h"

#include <new>

#include "apps/main/notebook/worksheaf_clipboard.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "matheditor/math_state.h"
#include "matheditor/math_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "storage/hooks/heap_check.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint64_t kPartialCopyReserve = 7168;

// The question of the box that asks before application strips go.
constexpr uint32_t kAreYouSureText = 161;

// Keys of the kit's table (backspace 8, tab 9, EXE 13, escape 27) and the
// calculator's delete and arrows.
enum : uint16_t {
  kKeyDelete = 600,
  kKeyUp = 606,
  kKeyDown = 607,
  kKeyLeft = 608,
  kKeyRight = 609,
};

}  // namespace

// ---- The saved band ---------------------------------------------------------------------------

WorksheafSelectState::WorksheafSelectState(WorksheafSelect* select) : select_(select) {
  // Clone passes null here and fills the fields itself; a state left without a band does nothing
  // on Restore.
  if (select == nullptr) return;
  anchor_ = select->anchor_;
  current_ = select->current_;
  active_ = select->active_;
}

// The state holds a plain pointer to the band, so the band must still exist when this runs.
void WorksheafSelectState::Restore() {
  if (select_ != nullptr) select_->SetBand(anchor_, current_, active_);
}

// Copies the saved values, not the band's present ones, so a band moved since the save does not
// leak into the copy. Returns null when memory runs out.
PegInputState* WorksheafSelectState::Clone() {
  auto* copy = new (std::nothrow) WorksheafSelectState(nullptr);
  if (copy == nullptr) return nullptr;
  copy->select_ = select_;
  copy->anchor_ = anchor_;
  copy->current_ = current_;
  copy->active_ = active_;
  return copy;
}

void WorksheafSelect::SetBand(PegPoint anchor, PegPoint current, uint8_t active) {
  DrawBracket bracket(window_);
  // The strips to clear are found through the old ends, so this comes before they are overwritten.
  if (active_ != 0) UnHighlight();
  anchor_ = anchor;
  current_ = current;
  active_ = active;
  if (active_ != 0) {
    // The focus goes to the notebook window before Highlight, which may move it on to a single
    // editor.
    PegSetFocus(window_);
    Highlight();
  }
  window_->PostRedraw();
}

// ---- The band's ends ---------------------------------------------------------------------------

PegPoint WorksheafSelect::StartPoint(bool snap) const {
  // Only y decides which end is the start: anchor (50,200) and current (30,80) give start (30,80)
  // and end (50,200). On equal y the anchor is the start and EndPoint takes current_, so the two
  // never return the same end twice.
  PegPoint point = anchor_.y <= current_.y ? anchor_ : current_;
  PegThing* strip = window_->StripAt(point.y);
  if (strip == nullptr) strip = window_->LastStrip();
  if (strip == nullptr) return PegPoint{window_->outer.left, window_->outer.top};
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  // Applies only when the point lies outside the strip chosen for it. With a strip from 98 to 140
  // whose inner window has top 100 and left 20, a start at (60,170) becomes (20,100), so a band
  // begun below the last strip still takes in that strip.
  if (snap && inner != nullptr && (point.y < strip->outer.top || point.y > strip->outer.bottom)) {
    if (inner->outer.top > point.y || point.y > strip->outer.bottom) point.y = inner->outer.top;
    if (inner->outer.left < point.x) point.x = inner->outer.left;
  }
  // This holds without snap too, and replaces x as well as y, so the input line is taken from its
  // corner.
  if (WorksheafModuleWindow::IsAnswerLine(strip)) {
    // The answer comes with its input line.
    if (PegThing* input = window_->AnswerPartner(strip)) point = PegPoint{input->outer.left, input->outer.top};
  }
  return point;
}

PegPoint WorksheafSelect::EndPoint(bool snap) const {
  PegPoint point = anchor_.y <= current_.y ? current_ : anchor_;
  PegThing* strip = window_->StripAt(point.y);
  if (strip == nullptr) strip = window_->LastStrip();
  if (strip == nullptr) return PegPoint{window_->outer.right, window_->outer.bottom};
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  // The mirror of StartPoint: a point above or below the strip goes to the inner window's bottom,
  // and x only ever widens to the right.
  if (snap && inner != nullptr && (point.y < strip->outer.top || point.y > strip->outer.bottom)) {
    if (inner->outer.bottom < point.y || point.y < strip->outer.top) point.y = inner->outer.bottom;
    if (inner->outer.right > point.x) point.x = inner->outer.right;
  }
  if (WorksheafModuleWindow::IsMathInput(strip)) {
    // The input line comes with its answer.
    if (PegThing* answer = window_->AnswerPartner(strip)) point = PegPoint{answer->outer.right, answer->outer.bottom};
  }
  return point;
}

PegRect WorksheafSelect::SelectionRect(bool fullWidth) const {
  const PegPoint start = StartPoint(true);
  const PegPoint end = EndPoint(true);
  // The ends are ordered by y alone, so x is sorted here: start x 90 and end x 30 give left 30 and
  // right 90.
  PegRect r = PegRect::Make(start.x < end.x ? start.x : end.x, start.y, start.x < end.x ? end.x : start.x, end.y);
  if (fullWidth) {
    r.left = window_->client.left;
    r.right = window_->client.right;
  }
  return r;
}

std::vector<PegThing*> WorksheafSelect::StripsInBand() const {
  std::vector<PegThing*> inside;
  // An inactive band has no strips, whatever its ends say, so callers must take this list before
  // they clear active_.
  if (active_ == 0) return inside;
  const int16_t top = Top();
  const int16_t bottom = Bottom();
  // The early break relies on the strips being stored from top to bottom. Touching an edge counts:
  // for a band from 100 to 200 a strip ending at 99 is skipped, one ending at 100 is in, and one
  // starting at 201 ends the loop.
  for (PegThing* strip : window_->Notebook()->strips) {
    if (strip->outer.bottom < top) continue;
    if (strip->outer.top > bottom) break;
    inside.push_back(strip);
  }
  return inside;
}

// ---- The highlight -----------------------------------------------------------------------------

namespace {

// Turns a point in the notebook's coordinates into one relative to the editor's client area:
// (50,130) with a client corner at (20,100) becomes (30,30).
QVPoint LocalPoint(const MathWindowQV* window, PegPoint point) {
  return QVPoint(static_cast<int16_t>(point.x - window->client.left), static_cast<int16_t>(point.y - window->client.top));
}

bool Inside(const PegRect& r, PegPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

}  // namespace

void WorksheafSelect::Highlight() {
  const std::vector<PegThing*> band = StripsInBand();
  const PegPoint start = StartPoint(true);
  const PegPoint end = EndPoint(true);
  // Both ends have to lie inside the editor, in x as well as y. A math input line with an answer
  // does not get here, since EndPoint stretches the band over both strips.
  if (band.size() == 1) {
    MathWindowQV* inner = WorksheafDocument::StripWindow(band.front());
    if (inner != nullptr && Inside(inner->outer, start) && Inside(inner->outer, end)) {
      PassToWindow(inner);
      return;
    }
  }
  for (PegThing* strip : band) {
    MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
    if (inner == nullptr || !inner->GetContent().IsSet()) continue;
    // A band end inside the strip's editor selects from there; a strip the
    // band passes over is selected whole.
    const bool fromStart = start.y > inner->outer.top && start.y <= inner->outer.bottom;
    // The edges are left out on purpose: a snapped end sits exactly on the editor's top or bottom
    // and must count as covering it whole. For an editor from 100 to 140, an end at 120 selects
    // part of it, and an end at 140 does not set toEnd.
    const bool toEnd = end.y >= inner->outer.top && end.y < inner->outer.bottom;
    // A single strip comes here when an end's x lies outside its editor, for instance in the
    // margin.
    if (fromStart && toEnd) {
      inner->SetCursor(MathPosition(inner->Content, 0));
      inner->SetCursorAtPoint(LocalPoint(inner, start));
      inner->ExtendSelectionToPoint(LocalPoint(inner, end));
    } else if (fromStart) {
      // The caret starts at the content's end and the selection is drawn back up to the band's
      // start.
      inner->PlaceCursorAtEnd();
      inner->ExtendSelectionToPoint(LocalPoint(inner, start));
    } else if (toEnd) {
      inner->PlaceCursorAtStart();
      inner->ExtendSelectionToPoint(LocalPoint(inner, end));
    } else {
      inner->SelectAll();
    }
  }
}

// Depends on active_ and both ends through StripsInBand, so it clears nothing once the band is
// marked inactive.
void WorksheafSelect::UnHighlight() {
  for (PegThing* strip : StripsInBand()) {
    if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->HideCaretAndSelection();
  }
}

void WorksheafSelect::PassToWindow(MathWindowQV* window) {
  // Capture, band state and timer are all given up before the replay, because dispatching the
  // messages can lead back into this class.
  ReleaseCapture();
  // The pen is still down only while the kit holds it pressed: the band
  // also moves with the move the kit delivers just before a release, and a
  // press passed on then without its lift would leave the pen held (every
  // key dropped until the next press).
  PegPresentationManager* manager = PegGetPresentationManager();
  // Has to be read before dragging_ is cleared below.
  const bool penDown = dragging_ != 0 && manager != nullptr && manager->PrimaryPointerPressed();
  active_ = 0;
  dragging_ = 0;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(window_, kSelectTimerId);
  {
    DrawBracket bracket(window_);
    PegSetFocus(window);
  }
  // The pen goes by its point: into the part of the editor on show (its
  // clip), or the worksheaf under a point of a strip scrolled partly out of
  // view takes the press, begins a selection and passes it on again without
  // end (a stack overflow).
  const PegRect& shown = window->clip;
  // The edges are inclusive, so a clip with left equal to right is still one pixel wide. With
  // nothing on show the editor keeps the focus, but no press is replayed.
  if (shown.right < shown.left || shown.bottom < shown.top) return;
  // Works on a copy of the point, so the band's own ends stay as they are. With a clip from 100 to
  // 180, y 90 becomes 100 and y 200 becomes 180.
  auto clamp = [&shown](PegPoint p) {
    const PegRect& r = shown;
    p.x = p.x < r.left ? r.left : (p.x > r.right ? r.right : p.x);
    p.y = p.y < r.top ? r.top : (p.y > r.bottom ? r.bottom : p.y);
    return p;
  };
  // The raw ends are used, not StartPoint and EndPoint, so a drag made upwards is replayed
  // upwards.
  const PegPoint down = clamp(anchor_);
  const PegPoint move = clamp(current_);
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  // Without a target the kit delivers each by its point.
  PegMessage press(kMsgPointerDown);
  press.SetPoint(down.x, down.y);
  queue->Push(press);
  PegMessage drag(kMsgPointerMove);
  drag.SetPoint(move.x, move.y);
  queue->Push(drag);
  // While the pen is still down, its real release will end the editor's drag.
  if (!penDown) {
    PegMessage lift(kMsgPointerUp);
    lift.SetPoint(move.x, move.y);
    queue->Push(lift);
  }
  queue->DispatchPending();
}

// Does nothing when the window holds no capture, so callers need not check first.
void WorksheafSelect::ReleaseCapture() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  while ((window_->status & kStatusHasCapture) != 0) manager->ReleasePointer(window_);
}

// ---- The pen -----------------------------------------------------------------------------------

void WorksheafSelect::BeginSelection(PegPoint point) {
  // The old band's highlight can only be found while its ends are still there.
  if (active_ != 0) EndSelection();
  // All three points start out equal, which is how FinishDrag later tells a tap from a drag.
  anchor_ = current_ = pen_ = point;
  active_ = 1;
  dragging_ = 1;
  PegSetFocus(window_);
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    if ((window_->status & kStatusHasCapture) == 0) manager->CapturePointer(window_);
  }
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->SetTimer(window_, kSelectTimerId, kSelectTimerTicks, static_cast<int32_t>(kSelectTimerTicks));
}

void WorksheafSelect::ExtendSelection(PegPoint point) {
  // A move to where the pen already is (the kit's move before a release)
  // makes no band of a tap.
  if (active_ == 0 || (point.x == current_.x && point.y == current_.y)) return;
  DrawBracket bracket(window_);
  UnHighlight();
  current_ = pen_ = point;
  Highlight();
}

void WorksheafSelect::FinishDrag(PegPoint point) {
  if (active_ == 0) return;
  // The release point alone is not enough: a pen that moved away and is reported back at the
  // anchor only on release leaves current_ elsewhere, and counts as a drag.
  const bool tapped = point.x == anchor_.x && point.y == anchor_.y && current_.x == anchor_.x && current_.y == anchor_.y;
  ReleaseCapture();
  // Cleared before the last Highlight, so that PassToWindow, if it is reached from there, sees the
  // pen as up and replays the release too.
  dragging_ = 0;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(window_, kSelectTimerId);
  if (tapped) {
    // A tap on the margin makes no band: the strip there takes the caret.
    active_ = 0;
    EndSelectionAndFocus(point.y);
    return;
  }
  // The end is set here and not through ExtendSelection, which returns early when the release
  // comes where the last move was.
  DrawBracket bracket(window_);
  UnHighlight();
  current_ = pen_ = point;
  Highlight();
}

void WorksheafSelect::OnTimer() {
  // Only a band being dragged scrolls the column; one made by SelectAll or put back by undo does
  // not.
  if (active_ == 0 || dragging_ == 0) return;
  const auto& strips = window_->Notebook()->strips;
  if (strips.empty()) return;
  int16_t dy = 0;
  const int16_t step = 16;
  if (pen_.y < window_->client.top) {
    // Each tick scrolls by what is hidden, at most 16, and stops with the first strip one pixel
    // below the client top. With client top 50 and strip top 20, 31 is hidden: the first tick
    // moves 16, the next 15, and then the strip is at 51.
    const int32_t hidden = (window_->client.top + 1) - strips.front()->outer.top;
    if (hidden > 0) dy = static_cast<int16_t>(hidden < step ? hidden : step);
  } else if (pen_.y > window_->client.bottom) {
    // Scrolling the other way is negative: a last strip ending at 310 over a client bottom of 300
    // gives -10.
    const int32_t hidden = strips.back()->outer.bottom - window_->client.bottom;
    if (hidden > 0) dy = static_cast<int16_t>(-(hidden < step ? hidden : step));
  }
  if (dy == 0) return;
  {
    DrawBracket bracket(window_);
    UnHighlight();
    window_->Scroll(0, dy, true);
    anchor_.y = static_cast<int16_t>(anchor_.y + dy);
    window_->CheckAutoScroll();
  }
  ExtendSelection(pen_);
}

// pen_ stays put, since scrolling moves the strips and not the pen. Nothing is drawn here.
void WorksheafSelect::MoveSelection(int16_t dx, int16_t dy) {
  if (active_ == 0) return;
  anchor_.x = static_cast<int16_t>(anchor_.x + dx);
  anchor_.y = static_cast<int16_t>(anchor_.y + dy);
  current_.x = static_cast<int16_t>(current_.x + dx);
  current_.y = static_cast<int16_t>(current_.y + dy);
}

void WorksheafSelect::SelectAll() {
  const auto& strips = window_->Notebook()->strips;
  // An empty notebook leaves the band as it was.
  if (strips.empty()) return;
  DrawBracket bracket(window_);
  if (active_ != 0) UnHighlight();
  PegSetFocus(window_);
  anchor_ = PegPoint{window_->client.left, strips.front()->outer.top};
  current_ = PegPoint{window_->client.right, strips.back()->outer.bottom};
  active_ = 1;
  Highlight();
  window_->PostRedraw();
}

// Capture and timer are dropped even when no band is active, because FinishDrag and
// DeleteSelectedStrips clear active_ themselves before they come here.
void WorksheafSelect::EndSelection() {
  ReleaseCapture();
  dragging_ = 0;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(window_, kSelectTimerId);
  if (active_ == 0) return;
  DrawBracket bracket(window_);
  UnHighlight();
  active_ = 0;
  window_->PostRedraw();
}

// The strip is looked up after the band has ended, and a y that meets no strip falls back to the
// last one.
void WorksheafSelect::EndSelectionAndFocus(int16_t y) {
  EndSelection();
  PegThing* strip = window_->StripAt(y);
  if (strip == nullptr) strip = window_->LastStrip();
  if (strip == nullptr) return;
  window_->FocusStrip(strip, true);
  if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->PlaceCursorAtEnd();
}

bool WorksheafSelect::CopySelectedStrips() {
  shell::BusyBegin();
  // Having nothing to copy counts as success and leaves the clipboard alone; only a failed copy
  // returns false.
  if (active_ == 0) return true;
  const std::vector<PegThing*> band = StripsInBand();
  if (band.empty()) return true;
  WorksheafDocument* copy = window_->Notebook()->CopyStrips(band.front(), band.back(), true);
  if (copy == nullptr) return false;
  // Without a frame there is no clipboard to take the copy over, so it is deleted here.
  if (QVMainFrame* frame = window_->Frame()) {
    frame->SetClipboardContents(new WorksheafClipboard(copy));
  } else {
    delete copy;
  }
  return true;
}

void WorksheafSelect::DeleteSelectedStrips(bool execute) {
  if (active_ == 0) return;
  const std::vector<PegThing*> band = StripsInBand();
  const int16_t top = Top();
  // Set directly and not through EndSelection, which would hide the selections in the editors. The
  // loop below reads them to decide what to take out of each strip. The strip list and top are
  // read before this, while the band still stands.
  active_ = 0;
  // When the heap is short the strips still go, but without an undo group and without the
  // execution asked for.
  const bool heap = CheckHeapAvailable(kStripHeapReserve, 1);
  if (heap) window_->BeginUndoGroup();
  PegThing* firstPart = nullptr;
  PegThing* lastPart = nullptr;
  {
    DrawBracket bracket(window_);
    // The list is separate from the notebook's own, so strips can be removed while it is walked.
    for (PegThing* strip : band) {
      MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
      // A strip also goes whole when its editor shows no selection, as with content that Highlight
      // skipped, and an answer line is never cut in part.
      const bool whole = inner == nullptr || inner->IsEverythingSelected() || !inner->SelectionShown ||
                         WorksheafModuleWindow::IsAnswerLine(strip);
      if (whole) {
        if (inner != nullptr) inner->HideCaretAndSelection();
        window_->RemoveFromNotebook(strip, false, false);
        continue;
      }
      // Part of the strip stays: a copy without the selected part replaces it.
      PegThing* copy = WorksheafDocument::CopyStrip(strip, true, kPartialCopyReserve);
      // A strip that cannot be copied stays in the notebook unchanged.
      if (copy == nullptr) continue;
      MathWindowQV* copyInner = WorksheafDocument::StripWindow(copy);
      // The captured state carries the selection over to the copy, and the deletion happens there,
      // so the original's content is not edited.
      MathStateQV state;
      inner->CaptureState(state);
      copyInner->RestoreState(state, false, false);
      copyInner->DeleteSelection();
      if (!window_->ReplaceStrip(strip, copy)) continue;
      // Only copies that made it into the notebook count as parts.
      if (firstPart == nullptr) firstPart = copy;
      lastPart = copy;
    }
  }
  bool joined = false;
  // A band from the middle of strip 1 to the middle of strip 3 removes strip 2 and joins the rests
  // of 1 and 3. When only one strip was cut in part, both pointers are the same and there is
  // nothing to join.
  if (firstPart != nullptr && lastPart != nullptr && firstPart != lastPart)
    joined = window_->JoinStrips(firstPart, lastPart, false);
  if (!joined && !window_->EnsureStrips()) window_->RequestRelayout();
  if (!joined) {
    PegThing* part = lastPart != nullptr ? lastPart : firstPart;
    // The part is focused only if it is still in the notebook after the steps above; otherwise the
    // strip at the band's old top takes the focus.
    if (part != nullptr && window_->Notebook()->IndexOf(part) >= 0) {
      window_->FocusStrip(part, true);
      if (MathWindowQV* inner = WorksheafDocument::StripWindow(part)) inner->PlaceCursorAtEnd();
    } else {
      EndSelectionAndFocus(top);
    }
  }
  // Runs inside the undo group, so one undo takes back both the deletion and the execution.
  if (execute && heap) window_->ExecuteKey();
  if (heap) window_->EndUndoGroup();
  window_->PostRedraw();
}

void WorksheafSelect::ToggleFontOfSelection() {
  if (active_ == 0) return;
  window_->BeginUndoGroup();
  {
    DrawBracket bracket(window_);
    // The band is not ended here, so it stays active for a further command.
    for (PegThing* strip : StripsInBand()) {
      if (!WorksheafModuleWindow::IsMathStrip(strip)) window_->ToggleStripFont(strip);
    }
  }
  window_->EndUndoGroup();
}

void WorksheafSelect::SetDecimalOfSelection(uint8_t mode) {
  if (active_ == 0) return;
  const std::vector<PegThing*> band = StripsInBand();
  // The strip after the band and the band's own list are taken first, since the list would be
  // empty once EndSelection has run.
  PegThing* below = window_->NextStrip(band.empty() ? nullptr : band.back());
  EndSelection();
  WorksheafMathWindowQV* first = nullptr;
  window_->BeginUndoGroup();
  {
    DrawBracket bracket(window_);
    for (PegThing* strip : band) {
      if (MathWindowQV* inner = WorksheafDocument::StripWindow(strip)) inner->HideCaret();
      // The cast below is valid only for strips that pass this test.
      if (!WorksheafModuleWindow::IsMathInput(strip)) continue;
      auto* math = static_cast<WorksheafMathWindowQV*>(strip);
      math->SetDecimalOverrideByte(mode);
      if (first == nullptr) first = math;
    }
    // Executes once after the loop, when each math strip already has its new mode.
    if (first != nullptr) window_->ExecuteFrom(first->GetInnerWindow(), false, false);
  }
  window_->EndUndoGroup();
  // Execution may have changed the strips, so the remembered one is looked up in the notebook
  // before it is used.
  PegThing* focus = below != nullptr && window_->Notebook()->IndexOf(below) >= 0 ? below : window_->LastStrip();
  if (focus != nullptr) window_->FocusStrip(focus, true);
}

bool ConfirmDroppingDocuments(uint32_t titleId) {
  return shell::AnswerConfirms(shell::ShowMessageBox(shell::MessageTextOr(static_cast<int32_t>(titleId), "Delete"),
                                                     shell::MessageTextOr(kAreYouSureText, "Are you sure?"),
                                                     shell::kBoxStyleQuestion));
}

bool WorksheafSelect::ConfirmDroppingDocuments(uint32_t titleId) const {
  bool application = false;
  for (const PegThing* strip : StripsInBand()) application = application || strip->type_code == kStripApplication;
  // The leading colons pick the free function; without them the name would mean this method and it
  // would call itself. The box appears only when an application strip is in the band.
  return !application || ::ConfirmDroppingDocuments(titleId);
}

// True stops the command here and false lets the caller carry on with it. The question comes
// before any work, so a cancelled cut leaves the clipboard untouched too.
bool WorksheafSelect::HandleCommand(uint16_t command) {
  if (active_ == 0) return false;
  // Cancel leaves the notebook and the band as they were.
  if ((command == kCmdCut && !ConfirmDroppingDocuments(kDropTitleCut)) ||
      (command == kCmdPaste && !ConfirmDroppingDocuments(kDropTitlePaste)) ||
      (command == kCmdWshfDelete && !ConfirmDroppingDocuments(kDropTitleDelete)))
    return true;
  switch (command) {
    case kCmdCut:
      // The copy is made first, so a failed one deletes nothing.
      if (!CopySelectedStrips()) {
        EndSelectionAndFocus(current_.y);
        RecoverFromHeapError(0);
        return true;
      }
      DeleteSelectedStrips(false);
      return true;
    case kCmdCopy:
      if (!CopySelectedStrips()) {
        EndSelectionAndFocus(current_.y);
        RecoverFromHeapError(0);
      }
      return true;
    case kCmdPaste:
      // The band goes; the notebook then pastes in its place.
      DeleteSelectedStrips(false);
      return false;
    case kCmdWshfDelete:
      DeleteSelectedStrips(false);
      return true;
    case kCmdWshfFontFirst:
    case kCmdWshfFontSecond:
    case kCmdWshfFontToggle:
      ToggleFontOfSelection();
      return true;
    case kCmdWshfDecimal:
      SetDecimalOfSelection(2);
      return true;
    case kCmdWshfStandard:
      SetDecimalOfSelection(1);
      return true;
    default:
      return false;
  }
}

bool WorksheafSelect::HandleKey(uint16_t key) {
  if (active_ == 0) return false;
  switch (key) {
    case kKeyBackspace:
    case kKeyEnter:
    case kKeyDelete:
      // Enter deletes and then executes. Declining the question keeps the band, and the key still
      // counts as handled.
      if (ConfirmDroppingDocuments(kDropTitleDelete)) DeleteSelectedStrips(key == kKeyEnter);
      return true;
    case kKeyTab:
      window_->PostRedraw();
      return true;
    case kKeyUp:
    case kKeyLeft:
      // Top() is worked out before the call ends the band. The caret lands at the end of the
      // band's first strip.
      EndSelectionAndFocus(Top());
      return true;
    case kKeyEsc:
    case kKeyDown:
    case kKeyRight:
      // Escape acts like down and right, leaving the caret at the end of the band's last strip.
      EndSelectionAndFocus(Bottom());
      return true;
    default:
      // Any other key ends the band and goes on as usual.
      EndSelection();
      return false;
  }
}
