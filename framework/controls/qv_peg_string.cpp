/*
 * Edits a single line of text and carries the selected part to another place in the field or into
 * another field. HandleMessage steers pointer messages through drag_state_: a press on the
 * selection arms a drag, leaving the selection starts it, and HandlePointerUpMessage settles it as
 * a tap, a move or a drop. Drops and moves both end in InsertTextAt, which builds the new string
 * aside before it changes the field. Indexes are byte offsets at character starts, and the
 * geometry methods rely on first_visible_ and last_visible_ matching the current text. The drop
 * caret borrows the shared text cursor, so it is taken down before the field is edited, resized or
 * loses the focus.
 */
#include "framework/controls/qv_peg_string.h"

#include <string>

#include "framework/dialogs/calc_error_message.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_cursor.h"
#include "storage/objects/calc_chars.h"

namespace {


// Both ends count, so 606 and 609 pass while 605 and 610 do not. HandleMessage uses this to keep
// the undo text unchanged by these keys.
bool IsArrowKey(uint16_t key) { return key >= 606 && key <= 609; }

// The first line of a text (up to its first carriage return or line feed
// that is no second byte of a character), each tab a blank.
std::string FirstLineWithBlanks(const char* text) {
  std::string out;
  for (const char* p = text; *p != 0; ++p) {
    // A two-byte character is copied whole, so its second byte is never tested as a line end or
    // tab. The check of p[1] keeps a lead byte at the very end from carrying the loop past the
    // terminator.
    if (PegIsLeadByte(static_cast<uint8_t>(*p)) && p[1] != 0) {
      out.push_back(*p);
      out.push_back(*++p);
      continue;
    }
    if (*p == '\r' || *p == '\n') break;
    out.push_back(*p == '\t' ? ' ' : *p);
  }
  return out;
}

void HideSharedCursor() {
  if (PegHasTextCursor()) PegGetTextCursor()->Hide();
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

QVPegString::QVPegString(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                         uint16_t max_length, uint32_t count_bytes)
    : PegString(rect, text, id_value, style_value, max_length, count_bytes) {}

QVPegString::QVPegString(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id_value,
                         uint16_t style_value, uint16_t max_length, uint32_t count_bytes)
    : PegString(x, y, width, text, id_value, style_value, max_length, count_bytes) {}

QVPegString::QVPegString(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                         uint16_t max_length)
    : PegString(x, y, text, id_value, style_value, max_length, 1) {}

// The timer is set with this object as its target, so it has to be killed before the object goes.
QVPegString::~QVPegString() { StopAutoScroll(); }

// ---- texts -------------------------------------------------------------------------------------

void QVPegString::GetText(QVString& out) const { out.Assign(DataGet() != nullptr ? DataGet() : ""); }

void QVPegString::GetSelectedText(QVString& out) const {
  const char* text = DataGet();
  const int length = TextLength();
  // With no selection both ends are -1, which gives start 0 and end -1 and so an empty result. The
  // end is exclusive: 1 and 4 in "HELLO" give "ELL".
  const int start = sel_start_ < 0 ? 0 : sel_start_;
  const int end = sel_end_ > length ? length : sel_end_;
  if (text == nullptr || end <= start) {
    out.Assign("");
    return;
  }
  out.Assign(std::string(text + start, static_cast<size_t>(end - start)).c_str());
}

// ---- text geometry ---------------------------------------------------------------------------

int16_t QVPegString::IndexAtX(int16_t x) {
  if (x <= client.left) return first_visible_;
  const int length = TextLength();
  int edge = client.left + 1;
  for (int i = first_visible_; i < length;) {
    const int size = SizeAt(i);
    const int width = WidthOf(i, size);
    // The nearer side of the character wins, and the exact middle counts as left. With edge 100
    // and width 10, x 105 gives i and x 106 gives i + size.
    if (edge + width > x) return I16(2 * (x - edge) > width ? i + size : i);
    edge += width;
    i += size;
  }
  return I16(length);
}

PegPoint QVPegString::CaretPointForIndex(int index) {
  // last_visible_ is the start of a character, so its size is added to allow a caret behind it. An
  // index scrolled out of view is clamped to the nearest visible end, so the point stays with the
  // text shown; last_visible_ must be up to date before the call.
  const int end_visible = TextLength() > 0 ? last_visible_ + SizeAt(last_visible_) : 0;
  if (index > end_visible) index = end_visible;
  if (index < first_visible_) index = first_visible_;
  return PegPoint{I16(client.left + 1 + WidthOf(first_visible_, index - first_visible_)), client.top};
}

void QVPegString::EnsureIndexVisible(int index) {
  const int length = TextLength();
  if (length == 0) {
    first_visible_ = last_visible_ = 0;
    return;
  }
  // An index equal to the length has no character of its own, so the last character's start stands
  // in for it.
  const int last_start = length - SizeBefore(length);
  if (index > last_start) index = last_start;
  if (index < 0) index = 0;
  if (index < first_visible_) {
    first_visible_ = I16(index);
    last_visible_ = LastVisibleIndex(first_visible_);
  } else if (index >= last_visible_) {
    // Scrolling right works backwards: the wanted character becomes the last visible one and the
    // first is derived from it. The check after it keeps first_visible_ from passing the index.
    last_visible_ = I16(index);
    first_visible_ = FirstVisibleFor(I16(index));
    if (first_visible_ > index) first_visible_ = I16(index);
  }
}

void QVPegString::SetCaretIndex(uint16_t index) {
  const int length = TextLength();
  caret_ = I16(index > length ? length : index);
  EnsureIndexVisible(caret_);
  // EnsureIndexVisible changes nothing for an index already in view, so last_visible_ may still
  // belong to an older text or width. CaretPointForIndex clamps by it and needs it fresh.
  last_visible_ = LastVisibleIndex(first_visible_);
  const PegPoint p = CaretPointForIndex(caret_);
  caret_x_ = p.x;
  caret_y_ = p.y;
}

// ---- inserting and dropping ------------------------------------------------------------------

bool QVPegString::InsertTextAt(const QVString& text, uint16_t index_value, bool remove_selection) {
  if ((style & kStringEditable) == 0) return false;
  std::string current = DataGet() != nullptr ? DataGet() : "";
  int index = index_value > current.size() ? static_cast<int>(current.size()) : index_value;
  // The scroll position is held in a local and written back after SetText, corrected if the
  // removal shifts it.
  int first = first_visible_;
  if (remove_selection && (flags_ & kStringSelection) != 0 && sel_start_ >= 0 && sel_end_ > sel_start_) {
    const int start = sel_start_;
    const int end = sel_end_ > static_cast<int>(current.size()) ? static_cast<int>(current.size()) : sel_end_;
    if (end > start) {
      current.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
      // Moves an offset to where it belongs once the selection is gone. With 2 to 5 removed, 7
      // becomes 4, 3 falls back to 2 and 1 stays.
      auto adjust = [&](int& at) {
        if (at <= start) return;
        at = at < end ? start : at - (end - start);
      };
      adjust(index);
      adjust(first);
    }
  }
  const std::string inserted = FirstLineWithBlanks(text.Text());
  const std::string updated =
      current.substr(0, static_cast<size_t>(index)) + inserted + current.substr(static_cast<size_t>(index));
  // Up to here only locals have changed, so a refusal leaves the text and selection alone. The
  // removed selection is already out of the string tested, so a move within the field does not
  // count its text twice.
  if (ExceedsMaxLength(updated.c_str())) return false;
  flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect | kStringDragging));
  // The old offsets mean nothing in the new text, so the selection is dropped along with its
  // flags.
  sel_start_ = sel_end_ = -1;
  PegString::SetText(updated.c_str());
  const int length = TextLength();
  first_visible_ = I16(first > length ? 0 : first);
  last_visible_ = LastVisibleIndex(first_visible_);
  SetCaretIndex(static_cast<uint16_t>(index + static_cast<int>(inserted.size())));
  return true;
}

void QVPegString::DropTextAt(const QVString& text, int16_t x, bool remove_selection) {
  GetText(undo_text_);
  if (!IsCurrent()) {
    PegSetFocus(this);
    Draw();
  }
  MakeCurrent();
  // IndexAtX is taken with the selection still in the text; InsertTextAt corrects the index after
  // removing it.
  if (!InsertTextAt(text, static_cast<uint16_t>(IndexAtX(x)), remove_selection)) {
    constexpr int32_t kTooLongString = 128;
    GetCalcErrorMessage(kTooLongString);
  }
  SetCaretShown(IsCurrent());
  RedrawClient();
}

// The selected text is copied first, because InsertTextAt erases it from the field. With "BC"
// selected in "ABCDE", a drop at the end turns index 5 into 3 and gives "ADEBC".
void QVPegString::MoveSelectionTo(int16_t x) {
  QVString selected;
  GetSelectedText(selected);
  DropTextAt(selected, x, true);
}

void QVPegString::RedrawClient() {
  HideSharedCursor();
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  Draw();
}

// ---- drop caret and auto-scroll -------------------------------------------------------------

void QVPegString::ShowDropCaret(int16_t x) {
  const PegPoint p = CaretPointForIndex(IndexAtX(x));
  // The point is snapped to a character boundary, so pointer moves that stay nearest the same
  // boundary leave the cursor untouched.
  if (drop_caret_ != 0 && p.x == drop_point_.x && p.y == drop_point_.y) return;
  if (PegHasTextCursor()) {
    PegTextInputCursor* cursor = PegGetTextCursor();
    cursor->SetEnabled(true);
    cursor->Show(p, false, static_cast<int16_t>(text_height_));
  }
  drop_caret_ = 1;
  drop_point_ = p;
}

void QVPegString::HideDropCaret() {
  // Without this return, a call made when no drop caret is up would hide the field's own caret,
  // which uses the same cursor.
  if (drop_caret_ == 0) return;
  drop_caret_ = 0;
  if (!PegHasTextCursor()) return;
  PegTextInputCursor* cursor = PegGetTextCursor();
  cursor->Hide();
  // The shared cursor goes back to serving the field's own caret, enabled only if that caret is
  // meant to show.
  cursor->SetEnabled((flags_ & kStringCaretShown) != 0);
}

void QVPegString::StopAutoScroll() {
  // scroll_zone_ is set whenever the timer runs, so this may be called on any path that ends a
  // drag.
  if (scroll_zone_ == kScrollZoneNone) return;
  scroll_zone_ = kScrollZoneNone;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kAutoScrollTimer);
}

void QVPegString::UpdateAutoScroll(int16_t x) {
  int32_t zone = kScrollZoneNone;
  // Both limits are inclusive: with a client area from 10 to 110, x up to 12 is the left zone and
  // x from 108 the right zone.
  if (x <= client.left + 2) {
    zone = kScrollZoneLeft;
  } else if (x >= client.right - 2) {
    zone = kScrollZoneRight;
  }
  // Moves within the same zone must not restart the timer, or a slightly moving pointer would keep
  // putting off the next step.
  if (zone == scroll_zone_) return;
  StopAutoScroll();
  if (zone == kScrollZoneNone) return;
  // The zone has to be set before ScrollStep, which does nothing in kScrollZoneNone.
  scroll_zone_ = zone;
  ScrollStep();
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->SetTimer(this, kAutoScrollTimer, kAutoScrollFirst, kAutoScrollNext);
}

void QVPegString::ScrollStep() {
  const int length = TextLength();
  if (length == 0 || scroll_zone_ == kScrollZoneNone) return;
  const int left = client.left;
  const int width = client.right - client.left;
  const int16_t before = first_visible_;
  if (scroll_zone_ == kScrollZoneRight) {
    last_visible_ = LastVisibleIndex(first_visible_);
    auto end_x = [&] { return left + 1 + WidthOf(first_visible_, length - first_visible_); };
    // Characters leave at the left one by one until the last character is in view or the text's
    // end lies within three quarters of the width.
    while (end_x() > left + 3 * width / 4 && last_visible_ + SizeAt(last_visible_) < length) {
      first_visible_ = I16(first_visible_ + SizeAt(first_visible_));
      last_visible_ = LastVisibleIndex(first_visible_);
    }
  } else {
    int x = left + 1;
    // Brings back about a quarter of the width, or less at the start of the text. With width 120
    // and characters 10 wide, x runs through 1, 11, 21 and 31 from the left edge, so three
    // characters return.
    while (x < left + width / 4 && first_visible_ > 0) {
      const int size = SizeBefore(first_visible_);
      first_visible_ = I16(first_visible_ - size);
      x += WidthOf(first_visible_, size);
    }
  }
  // At either end of the text nothing moves, and the timer's repeated steps then cost no redraw.
  if (first_visible_ == before) return;
  last_visible_ = LastVisibleIndex(first_visible_);
  // The caret is put at the visible end opposite the scrolling, so it stays within the text shown.
  caret_ = scroll_zone_ == kScrollZoneLeft ? I16(last_visible_ + SizeAt(last_visible_)) : first_visible_;
  const PegPoint p = CaretPointForIndex(caret_);
  caret_x_ = p.x;
  caret_y_ = p.y;
  const bool had_drop_caret = drop_caret_ != 0;
  // The pointer has not moved but the text under it has, so the drop caret is taken down for the
  // redraw and placed again from the same x, where it finds a new index.
  const int16_t drop_x = drop_point_.x;
  HideDropCaret();
  if (!IsCurrent()) flags_ &= static_cast<uint16_t>(~kStringCaretShown);
  RedrawClient();
  if (had_drop_caret) ShowDropCaret(drop_x);
}

// ---- undo ----------------------------------------------------------------------------------

void QVPegString::Undo() {
  QVString copy;
  GetText(copy);
  PegString::SetText(undo_text_.Text());
  undo_text_ = copy;
  if (!IsCurrent()) flags_ &= static_cast<uint16_t>(~kStringCaretShown);
  RedrawClient();
}

void QVPegString::OnDiscard() { undo_text_.Assign(""); }

// ---- messages --------------------------------------------------------------------------------

bool QVPegString::OnSelection(uint32_t point) {
  if ((flags_ & kStringSelection) == 0 || sel_start_ < 0 || sel_end_ <= sel_start_) return false;
  const PegPoint p = PegUnpackPoint(point);
  if (p.y < outer.top || p.y > outer.bottom) return false;
  // The left edge belongs to the selection and the right edge does not. Both points are clamped to
  // the visible text, so a part scrolled out of view cannot be hit.
  return p.x >= CaretPointForIndex(sel_start_).x && p.x < CaretPointForIndex(sel_end_).x;
}

bool QVPegString::FetchPasteText(QVString* out) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr || out == nullptr) return false;
  PegClipboard* holder = nullptr;
  PegMessage ask(kMsgAskClipboardObject, focus, this);
  ask.SetPointer(&holder);
  // The message is handed over directly, not queued, so the holder is filled on return. Whatever
  // the focus field put there belongs to this method, which deletes it; out is written only when
  // the result is true.
  focus->HandleMessage(ask);
  bool found = false;
  if (holder != nullptr && holder->HasFormat(0)) {
    out->Assign(holder->GetText().c_str());
    found = true;
  }
  delete holder;
  return found;
}

int32_t QVPegString::HandlePointerUpMessage(const PegMessage& message) {
  StopAutoScroll();
  HideDropCaret();
  const int16_t x = PegUnpackPoint(message.Point()).x;
  if (IsCurrent()) {
    if (drag_state_ == kDragPressed || (drag_state_ == kDragMoving && OnSelection(message.Point()))) {
      // Only a tap: the press goes to the kit's field, which places the caret
      // (the field is the focus already; focusing it again would select all).
      drag_state_ = kDragIdle;
      ReleasePointer();
      // The press held back at pointer down is replayed through the kit's handler by name. This
      // class's own handler would find it on the selection and arm the drag again.
      PegMessage down = message;
      down.type = kMsgPointerDown;
      PegString::HandleMessage(down);
      PegString::HandleMessage(message);
      return 0;
    }
    if (drag_state_ == kDragMoving) {
      drag_state_ = kDragIdle;
      MoveSelectionTo(x);
      ReleasePointer();
      return 0;
    }
    return PegString::HandleMessage(message);
  }
  QVString dragged;
  // The text must be fetched before DropTextAt takes the focus: the request goes to the focus
  // field, and losing the focus sets that field's drag back to idle.
  if (FetchPasteText(&dragged)) {
    DropTextAt(dragged, x, false);
  } else if ((status & kStatusHasCapture) != 0) {
    // A selection made by the pointer in a field that never takes the focus.
    PegString::HandleMessage(message);
  }
  drag_state_ = kDragIdle;
  ReleasePointer();
  return 0;
}

int32_t QVPegString::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerMove: {
      const int16_t x = PegUnpackPoint(message.Point()).x;
      if (drag_state_ == kDragPressed) {
        // While the pointer stays on the selection nothing happens, so a small tremble still ends
        // as a tap.
        if (!OnSelection(message.Point())) {
          drag_state_ = kDragMoving;
          SetPointerOwner();
        }
        return 0;
      }
      // A field without the focus treats the move as a possible drop, showing where the text would
      // go and scrolling towards it.
      if (!IsCurrent()) {
        UpdateAutoScroll(x);
        ShowDropCaret(x);
        return 0;
      }
      if (drag_state_ == kDragMoving) {
        if (!OnSelection(message.Point())) {
          UpdateAutoScroll(x);
          ShowDropCaret(x);
        } else {
          HideDropCaret();
          // Back on the selection the drag is only armed again, so a release here moves nothing.
          drag_state_ = kDragPressed;
        }
        return 0;
      }
      return PegString::HandleMessage(message);
    }
    case kMsgPointerDown:
      HideDropCaret();
      if (OnSelection(message.Point())) {
        drag_state_ = kDragPressed;
        return 0;
      }
      drag_state_ = kDragIdle;
      return PegString::HandleMessage(message);
    case kMsgPointerUp: return HandlePointerUpMessage(message);
    case kMsgLoseFocus:
      StopAutoScroll();
      HideDropCaret();
      drag_state_ = kDragIdle;
      return PegString::HandleMessage(message);
    case kMsgPointerLeave:
      // The pointer can leave the field without a move outside the selection being seen first, so
      // the drag is started here as well.
      if (drag_state_ == kDragPressed) {
        drag_state_ = kDragMoving;
        SetPointerOwner();
      }
      StopAutoScroll();
      HideDropCaret();
      return PegString::HandleMessage(message);
    case kMsgTimer:
      if (message.iData == kAutoScrollTimer) ScrollStep();
      return PegString::HandleMessage(message);
    case kMsgKey:
    case kMsgCut:
    case kMsgPaste: {
      HideDropCaret();
      QVString before;
      // The old text has to be read before the kit's handler changes it, but it becomes the undo
      // text only if that handler returns 0.
      GetText(before);
      const int32_t result = PegString::HandleMessage(message);
      if (result == 0 && !IsArrowKey(message.iData)) {
        undo_text_ = before;
        MakeCurrent();
      }
      return result;
    }
    case kMsgAskClipboardObject: {
      // Only a field in the middle of a drag answers. Otherwise the holder stays null and the
      // asking field's FetchPasteText returns false.
      if (drag_state_ != kDragMoving || !IsPointerOwner()) return 0;
      PegClipboard** holder = message.Pointer<PegClipboard*>();
      if (holder == nullptr) return 0;
      QVString selected;
      GetSelectedText(selected);
      // An object already in the holder is freed before it is replaced; the new one passes to the
      // asker.
      delete *holder;
      *holder = new QVTextClipboard(selected);
      return 0;
    }
    default: return PegString::HandleMessage(message);
  }
}

void QVPegString::Resize(const PegRect& rect) {
  // The drop caret's point was worked out for the old rectangle.
  HideDropCaret();
  PegString::Resize(rect);
}
