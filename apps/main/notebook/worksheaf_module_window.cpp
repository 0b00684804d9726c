/*
 * Keeps a notebook's strips stacked in one scrolling column and answers which strip is first,
 * next, focused or paired with an answer. The order comes from the document's strip list, while
 * positions live in the strips' own rectangles; the first strip's top doubles as the scroll
 * offset. Resizing, refreshing and scroll restoring go through LayoutStrips, which rebuilds the
 * column from that offset and repeats while the scroll bars change. Focus queries start at the
 * window holding the focus and search the list for its strip. The destructor closes the kernel's
 * text buffer opened at construction and any progress window still up.
 */
#include "apps/main/notebook/worksheaf_module_window.h"

#include "apps/main/notebook/mcs_reference.h"

#include "framework/documents/app_state_records.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "algebra/core/runtime/output_buffer.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "guikit/widgets/windows/qv_progress_bar.h"
#include "storage/hooks/heap_check.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "framework/framework_services.h"

namespace {

constexpr uint64_t kProgressHeap = 7168;
// Compared with the free bytes of the storage memory, not with the heap, and only when a caller of
// CanAddStrip asks for the space check.
constexpr uint32_t kFreeMemoryForStrip = 10240;
constexpr uint16_t kProgressStyle = 4354;
constexpr uint16_t kMsgFrameRelayout = 3886;

// One less than the rows a strip covers: a strip from 21 to 54 gives 33 but fills 34 rows. Layout
// therefore adds 1 for each strip.
int16_t Height(const PegThing* t) { return static_cast<int16_t>(t->outer.bottom - t->outer.top); }

}  // namespace

uint32_t& NotebookProgressShows() {
  static uint32_t shows = 0;
  return shows;
}

WorksheafModuleWindow::WorksheafModuleWindow(const PegRect& rect, QVModuleWindow* opener, QVMainFrame* frame,
                                             WorksheafDocument* document)
    : QVModuleWindow(rect, opener, document != nullptr ? document : new WorksheafDocument, frame) {
  type_code = kNotebookWindowKind;
  // The notebook holds the kernel's text buffer while it is open.
  CasOutputOpen();
  SetScrollMode(2);
  PegThing* first = InsertNewStrip(kStripText, false, nullptr);
  if (first != nullptr) {
    MathWindowQV* inner = WorksheafDocument::StripWindow(first);
    SetFocusTarget(inner != nullptr ? static_cast<PegThing*>(inner) : first);
  }
  // The flags are set after the first strip is in, so the strip made here does not leave a new
  // notebook marked as modified or its work copy as stale.
  SetFlag(kFlagModified, false);
  SetFlag(kFlagWorkCopyCurrent, true);
  // These two flags live outside the window and outlast it, so each new window clears what an
  // earlier notebook left in them.
  NotebookOldFormatSeen() = false;
  NotebookOldFormatAsked() = false;
}

WorksheafModuleWindow::~WorksheafModuleWindow() {
  CasOutputClose();
  // A failed start leaves its error pending and never entered the state.
  PegPresentationManager* manager = PegGetPresentationManager();
  if ((windowFlags_ & kFlagStarted) != 0 && (manager == nullptr || manager->PendingError() == 0))
    NotebookMemoryLeave();
  EndProgress();
  // The undo records point into this window: they go with it.
  DropUndoOfWindow();
  openStrip_ = nullptr;
  openStripDocument_.Release();
  // The window tree owns the shown strips, so the document's list is emptied here and keeps no
  // pointers to strips that go with the window.
  if (WorksheafDocument* notebook = Notebook()) notebook->ClearStrips();
}

void WorksheafModuleWindow::DetachFromFrame() {
  // The button pointers are cleared before the base class detaches, so nothing that runs during or
  // after it can reach a toolbar button through them.
  stripKindButton_ = nullptr;
  fontButton_ = nullptr;
  resultModeButton_ = nullptr;
  applicationButton_ = nullptr;
  QVModuleWindow::DetachFromFrame();
}

// The two flags change together: any edit also makes the work copy out of date.
void WorksheafModuleWindow::MarkModified() {
  SetFlag(kFlagModified, true);
  SetFlag(kFlagWorkCopyCurrent, false);
}

// ---- Queries -----------------------------------------------------------------------------------

PegThing* WorksheafModuleWindow::FirstStrip() const {
  const auto& s = Notebook()->strips;
  return s.empty() ? nullptr : s.front();
}

PegThing* WorksheafModuleWindow::LastStrip() const {
  const auto& s = Notebook()->strips;
  return s.empty() ? nullptr : s.back();
}

// Gives null for the last strip and also for a strip that is not in the list, since a negative
// index fails the first test.
PegThing* WorksheafModuleWindow::NextStrip(PegThing* strip) const {
  const int i = Notebook()->IndexOf(strip);
  const auto& s = Notebook()->strips;
  return i >= 0 && static_cast<size_t>(i + 1) < s.size() ? s[static_cast<size_t>(i + 1)] : nullptr;
}

PegThing* WorksheafModuleWindow::PreviousStrip(PegThing* strip) const {
  const int i = Notebook()->IndexOf(strip);
  return i > 0 ? Notebook()->strips[static_cast<size_t>(i - 1)] : nullptr;
}

PegThing* WorksheafModuleWindow::StripOfWindow(PegThing* inner) const {
  // The kind is tested first, so a focus on some other window, such as a dialog, ends here without
  // a search.
  if (inner == nullptr || (inner->type_code != kTypeMathWindow && inner->type_code != 89)) return nullptr;
  for (PegThing* strip : Notebook()->strips) {
    if (WorksheafDocument::StripWindow(strip) == inner) return strip;
  }
  return nullptr;
}

// Picks the last strip in list order whose top is at or above y. With tops 10, 44 and 78, y = 50
// gives the second strip; y = 5 lies above them all and gives the first, and y = 500 gives the
// last. Null comes back only for an empty notebook.
PegThing* WorksheafModuleWindow::StripAt(int16_t y) const {
  const auto& s = Notebook()->strips;
  if (s.empty()) return nullptr;
  PegThing* found = s.front();
  for (PegThing* strip : s) {
    if (strip->outer.top <= y) found = strip;
  }
  return found;
}

PegThing* WorksheafModuleWindow::FocusWindow() const {
  // A band holds the notebook's focus: no strip is current.
  if (select_.IsActive()) return nullptr;
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? manager->GetFocus() : nullptr;
}

PegThing* WorksheafModuleWindow::FocusedStrip() const { return StripOfWindow(FocusWindow()); }

bool WorksheafModuleWindow::IsMathStrip(const PegThing* strip) { return strip != nullptr && strip->type_code == kStripMath; }
bool WorksheafModuleWindow::IsTextStrip(const PegThing* strip) { return strip != nullptr && strip->type_code == kStripText; }
bool WorksheafModuleWindow::IsAnswerLine(const PegThing* strip) {
  return IsMathStrip(strip) && static_cast<const WorksheafMathWindowQV*>(strip)->IsResultMode();
}
bool WorksheafModuleWindow::IsMathInput(const PegThing* strip) { return IsMathStrip(strip) && !IsAnswerLine(strip); }
bool WorksheafModuleWindow::IsHotLinkStrip(const PegThing* strip) {
  return strip != nullptr && strip->type_code == kStripHotLink;
}

// From an answer line this steps up to the input directly above it, so a command works the same
// with the caret in either. An answer line without an input above it gives null.
WorksheafMathWindowQV* WorksheafModuleWindow::CurrentMathStrip() const {
  PegThing* strip = CurrentStrip();
  if (IsMathInput(strip)) return static_cast<WorksheafMathWindowQV*>(strip);
  if (IsAnswerLine(strip)) {
    PegThing* input = PreviousStrip(strip);
    return IsMathInput(input) ? static_cast<WorksheafMathWindowQV*>(input) : nullptr;
  }
  return nullptr;
}

// The pairing is not stored anywhere: an input and its answer belong together only because they
// are neighbours in the list. A strip inserted between them breaks the pair.
PegThing* WorksheafModuleWindow::AnswerPartner(PegThing* strip) const {
  if (IsMathInput(strip)) {
    PegThing* next = NextStrip(strip);
    return IsAnswerLine(next) ? next : nullptr;
  }
  if (IsAnswerLine(strip)) {
    PegThing* previous = PreviousStrip(strip);
    return IsMathInput(previous) ? previous : nullptr;
  }
  return nullptr;
}

PegRect WorksheafModuleWindow::NewStripRect() const {
  // Starting at the client top makes an empty window work: with client.top = 20 and no children
  // the new strip gets 21 to 54.
  int16_t bottom = client.top;
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (child->type_code == 7) continue;
    if (child->outer.bottom > bottom) bottom = child->outer.bottom;
  }
  const auto top = static_cast<int16_t>(bottom + 1);
  return PegRect::Make(static_cast<int16_t>(client.left + 3), top, static_cast<int16_t>(client.right - 2),
                       static_cast<int16_t>(top + 33));
}

bool WorksheafModuleWindow::CanAddStrip(bool checkSpace) {
  if (!CheckHeapAvailable(kStripHeapReserve, 1)) return false;
  if (Notebook()->stripCount >= kMaxStrips) {
    RecoverFromHeapError(0);
    return false;
  }
  // A failed size query does not refuse the strip; only a known shortage does.
  if (checkSpace) {
    uint32_t total = 0, used = 0, freeBytes = 0;
    if (McsGetMemorySizes(&total, &used, &freeBytes) == kMcsOk && freeBytes < kFreeMemoryForStrip) {
      RecoverFromHeapError(0);
      return false;
    }
  }
  return true;
}

void WorksheafModuleWindow::FocusStrip(PegThing* strip, bool scroll) {
  if (strip == nullptr) return;
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  // A strip without an inner math window, such as an application strip, takes the focus itself.
  PegThing* target = inner != nullptr ? static_cast<PegThing*>(inner) : strip;
  // The target is recorded even while the window is hidden; the real focus moves only when it is
  // visible.
  SetFocusTarget(target);
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && IsVisible()) manager->SetFocus(target);
  if (scroll) ScrollToCurrent();
}

void WorksheafModuleWindow::ScrollToCurrent() { ScrollToStrip(FocusedStrip()); }

void WorksheafModuleWindow::ScrollToStrip(PegThing* strip) {
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  // Strips without an inner window are not scrolled to, and neither is a strip parked left of the
  // window, whose position there says nothing about its place in the column. The inner test comes
  // first because strip may be null here.
  if (inner == nullptr || !IsVisible() || strip->outer.right < outer.left) return;
  PegRect area = strip->outer;
  PegRect caret;
  inner->GetCaretRect(caret);
  // An empty caret rectangle leaves the whole strip as the area to show.
  if (caret.right > caret.left || caret.bottom > caret.top) area = caret;
  ScrollIntoView(area);
}

// ---- Layout ------------------------------------------------------------------------------------

void WorksheafModuleWindow::LayoutStrips(bool focus, bool purge, int depth) {
  // Only the outermost call resets the counter, so layoutPasses_ ends as the number of passes of
  // one whole layout.
  if (depth == 0) layoutPasses_ = 0;
  ++layoutPasses_;
  auto& strips = Notebook()->strips;
  if (strips.empty()) {
    stripsHeight_ = 0;
    return;
  }
  int32_t y = client.top + 1;
  // A first strip above the normal start means the column is scrolled; its top is kept so that
  // layout does not jump back to the beginning.
  if (strips.front()->outer.top < y) y = strips.front()->outer.top;
  int32_t h = 0;
  bool changed = false;
  PegThing* previous = nullptr;
  PegMessageQueue* queue = PegGetMessageQueue();
  for (PegThing* strip : strips) {
    const int16_t height = Height(strip);
    // The overlap moves y and h together. Two strips of height 33 from y = 21 normally take 21 to
    // 54 and 55 to 88 with h = 68; as application strips the second takes 54 to 87 and h is 67.
    if (previous != nullptr && previous->type_code == kStripApplication && strip->type_code == kStripApplication &&
        h <= kStripColumnLimit) {
      // Adjacent application frames share one border line.
      --y;
      --h;
    }
    h += height + 1;
    PegRect r = strip->outer;
    // Coordinates are 16 bit. In an unscrolled column a strip's bottom is client.top + h, so the
    // limit of 32267 leaves 500 below the largest value, 32767. Once h passes the limit it only
    // grows, so the strips after that one are parked too.
    if (h <= kStripColumnLimit) {
      // This strip was parked by an earlier layout and fits again, so it is brought back into the
      // window with its width before the right edge is set.
      if (r.right < outer.left) {
        const int16_t width = static_cast<int16_t>(r.right - r.left);
        r.left = outer.left;
        r.right = static_cast<int16_t>(r.left + width);
      }
      r.top = static_cast<int16_t>(y);
      r.bottom = static_cast<int16_t>(y + height);
      r.right = static_cast<int16_t>(client.right - 2);
      if (r.left > r.right) r.left = r.right;
      if (!(r == strip->outer)) {
        strip->Invalidate();
        strip->Resize(r);
        // Purged by message type, so waiting size messages of other strips go as well, not just
        // the one this resize may have caused.
        if (purge && queue != nullptr) queue->PurgeType(kMsgMathSizeChanged);
        changed = true;
      }
      // Read back from the strip rather than from r, so the next strip follows the rectangle this
      // one really has.
      y = strip->outer.bottom + 1;
    } else {
      // Past the limit: parked left of the window, its bottom at y.
      const int16_t width = static_cast<int16_t>(r.right - r.left);
      r.right = static_cast<int16_t>(outer.left - 1);
      r.left = static_cast<int16_t>(r.right - width);
      r.bottom = static_cast<int16_t>(y);
      r.top = static_cast<int16_t>(y - height);
      if (!(r == strip->outer)) {
        strip->Resize(r);
        changed = true;
      }
    }
    previous = strip;
  }
  // A strip that grew or shrank by itself (the last one, whose growth moves
  // no other) changes the notebook's height as well: the bar follows it.
  if (h != stripsHeight_) changed = true;
  stripsHeight_ = h;
  if (changed) {
    // A scroll bar that appears or goes can change the client area, so the strips are placed
    // again. The depth test allows ten passes at most, which ends a layout whose bars keep
    // switching. The nested call also does the final scroll to the caret.
    if (CheckAutoScroll() != 0 && depth + 1 < kLayoutPassLimit) {
      LayoutStrips(focus, purge, depth + 1);
      return;
    }
    PostRedraw();
  }
  if (focus) ScrollToCurrent();
}

void WorksheafModuleWindow::AddChild(PegThing* child, bool redraw) {
  // A child already at the head of the child list is left as it is instead of being added a second
  // time.
  if (child == nullptr || child == first_child) return;
  QVModuleWindow::AddChild(child, redraw);
}

void WorksheafModuleWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // Must follow the base call, since the strips are fitted to the new client area.
  LayoutStrips(true, false);
  CloseHelpPairing();
}

void WorksheafModuleWindow::GetVScrollInfo(PegScrollInfo& info) {
  const auto& strips = Notebook()->strips;
  if (strips.empty()) {
    QVModuleWindow::GetVScrollInfo(info);
    return;
  }
  // With client.top = 20, client.bottom = 219, the first strip at -79 and the last ending at 320,
  // the range is -79 to 321, current is 20, visible 200 and the step 20.
  info.minimum = client.top < strips.front()->outer.top ? client.top : strips.front()->outer.top;
  const int16_t firstBottom = static_cast<int16_t>(strips.front()->outer.bottom + 1);
  const int16_t lastBottom = static_cast<int16_t>(strips.back()->outer.bottom + 1);
  info.maximum = firstBottom > lastBottom ? firstBottom : lastBottom;
  info.current = client.top;
  info.visible = static_cast<int16_t>(client.bottom - client.top + 1);
  info.step = static_cast<int16_t>(info.visible / 10);
}

void WorksheafModuleWindow::Refresh() {
  bool resized = false;
  for (PegThing* strip : Notebook()->strips) {
    if (!IsHotLinkStrip(strip)) continue;
    auto* hotlink = static_cast<WorksheafHotlinkWindowQV*>(strip);
    // The height is taken before the link's value is loaded and compared after Relayout; the
    // column is laid out again only if some strip's height differs.
    const int16_t height = static_cast<int16_t>(strip->outer.bottom - strip->outer.top);
    WorksheafHotlinkWindowQV::RefreshFromLink(hotlink->LinkWindow());
    hotlink->Relayout();
    if (height != strip->outer.bottom - strip->outer.top) resized = true;
  }
  if (resized) {
    LayoutStrips(false, false);
    Invalidate();
  }
  PostRedraw();
}

void WorksheafModuleWindow::RequestRelayout() {
  QVMainFrame* frame = Frame();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (frame == nullptr || queue == nullptr) return;
  // Purging before the push keeps at most one such request waiting, however often this is called.
  queue->PurgeType(kMsgFrameRelayout);
  queue->Push(PegMessage(kMsgFrameRelayout, frame, this));
}

// ---- Scrolling back ----------------------------------------------------------------------------

void WorksheafModuleWindow::RestoreScroll(const PegScrollInfo& info) {
  PegThing* first = FirstStrip();
  if (first == nullptr) return;
  // The strips stood (current - minimum) above the client area's top.
  const int32_t above = info.current - info.minimum;
  // Counting from the present client.top lets this work even if the client area has moved since.
  // With current 20 and minimum -79 the first strip goes back to 99 above the client top; a
  // difference of 0 means unscrolled, which is one row below it.
  const int32_t top = above > 0 ? client.top - above : client.top + 1;
  if (first->outer.top == top) return;
  PegRect r = first->outer;
  const int16_t height = static_cast<int16_t>(r.bottom - r.top);
  r.top = static_cast<int16_t>(top);
  r.bottom = static_cast<int16_t>(top + height);
  first->Resize(r);
  // Only the first strip was moved; layout starts from its top and brings the others after it.
  LayoutStrips(false, false);
}

// ---- Progress ----------------------------------------------------------------------------------

void WorksheafModuleWindow::ShowProgress(int32_t titleId, int32_t textId) {
  // Counted before the checks, so a request counts even when a window is already up or the heap is
  // too small for one.
  ++NotebookProgressShows();
  lastProgress_ = 0;
  if (progressWindow_ != nullptr || !CheckHeapAvailable(kProgressHeap, 0)) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  progressWindow_ = new PegProgressWindow(shell::MessageTextOr(titleId), shell::MessageTextOr(textId), kProgressStyle,
                                          0, nullptr, nullptr, 0x1100);
  // Taken away before the window is added, so that showing progress does not draw the focus from
  // the strip being edited.
  progressWindow_->RemoveStatus(kStatusAcceptsFocus);
  manager->AddChild(progressWindow_, true);
}

void WorksheafModuleWindow::SetProgress(int percent) {
  // lastProgress_ holds the highest value since ShowProgress, while the bar shows the value just
  // given, even a lower one.
  if (percent > lastProgress_) lastProgress_ = percent;
  if (progressWindow_ != nullptr && progressWindow_->ProgressBar() != nullptr)
    progressWindow_->ProgressBar()->SetValue(static_cast<uint16_t>(percent), true);
}

void WorksheafModuleWindow::EndProgress() {
  if (progressWindow_ == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  // Messages for the window leave the queue before it is deleted, or the queue would keep pointers
  // to a destroyed object.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(progressWindow_);
  if (manager != nullptr && progressWindow_->parent != nullptr) manager->RemoveChild(progressWindow_, true);
  delete progressWindow_;
  progressWindow_ = nullptr;
}

// Over the notebook, the editors that draw while they close get their
// close request inside a drawing bracket.
uint8_t WorksheafModuleWindow::FrameTraits() const {
  return type_code == kNotebookWindowKind ? kFrameBaseOfDrawnClosing : 0;
}
