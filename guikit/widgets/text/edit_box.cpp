/*
 * Adds a caret, a selection, clipboard work and key and pointer editing to the text box. Caret and
 * selection ends are points of byte column and line; an edit turns them into byte offsets, builds
 * the new text, has it laid out again and turns an offset back into the caret. HandleMessage is
 * the way in for input, and the flags for shown caret, selection and dragging decide which path it
 * takes. The text cursor may belong to another box, so ownership is checked before it is hidden,
 * shown or switched. A separate input state records the caret, selection and scroll position and
 * can put them back.
 */
#include "guikit/widgets/text/edit_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_cursor.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "storage/objects/calc_chars.h"

namespace {


bool SamePoint(PegPoint a, PegPoint b) { return a.x == b.x && a.y == b.y; }

// The bytes of a key's character, high byte first for a two-byte code.
std::string KeyBytes(uint16_t key) {
  std::string bytes;
  if (key > 0xFF) bytes += static_cast<char>(key >> 8);
  bytes += static_cast<char>(key & 0xFF);
  return bytes;
}

int16_t Width(const char* text, const PegFont* font, int count) {
  PegScreen* screen = PegGetScreen();
  // Counts bytes, not characters. Gives 0 for a null text or a count of 0 or less, so callers may
  // pass on a missing line from GetLineText.
  return screen != nullptr && text != nullptr && count > 0 ? screen->TextWidth(text, font, I16(count)) : 0;
}

}  // namespace

PegEditBox::PegEditBox(const PegRect& rect, uint16_t box_id, uint16_t box_style, const char* text,
                       uint16_t max_length)
    : PegTextBox(rect, box_id, box_style, text, max_length) {
  PegAddTextCursorUser();
  // Caret and pointer arithmetic starts at the left edge of the client, so right and centre
  // alignment are cleared; with them the caret would stand away from its character.
  style = static_cast<uint16_t>((style & ~(kTextBoxAlignRight | kTextBoxAlignCentre)) | 0x0040);
  type_code = kTypeEditBox;
}

PegEditBox::~PegEditBox() {
  // Ownership is given up while the box still exists; the release then matches the
  // PegAddTextCursorUser of the constructor.
  PegForgetCursorOwner(this);
  PegReleaseTextCursor();
}

// ---- positions --------------------------------------------------------------------------------

int16_t PegEditBox::TextLength() const { return text_ != nullptr ? I16(std::strlen(text_)) : 0; }

// Length in bytes; a line that does not exist counts as 0.
int16_t PegEditBox::LineLength(int16_t line) {
  int16_t length = 0;
  return GetLineText(line, &length) != nullptr ? length : 0;
}

// A line starting at offset 12 with column 3 gives 15. A line that does not exist gives the end of
// the text.
uint16_t PegEditBox::OffsetOf(PegPoint position) {
  const uint16_t start = LineOffset(position.y);
  return start == kTextBoxNoLine ? static_cast<uint16_t>(TextLength()) : static_cast<uint16_t>(start + position.x);
}

// The anchor stays where the selection began while sel_end_ moves, so a selection made upwards has
// them reversed. Anchor {5, 2} with end {1, 1} gives first {1, 1} and last {5, 2}.
void PegEditBox::OrderedSelection(PegPoint& first, PegPoint& last) const {
  const bool anchor_first = anchor_.y < sel_end_.y || (anchor_.y == sel_end_.y && anchor_.x <= sel_end_.x);
  first = anchor_first ? anchor_ : sel_end_;
  last = anchor_first ? sel_end_ : anchor_;
}

// Null when the caret's line does not exist, so callers must check before reading.
const char* PegEditBox::CaretPointer() {
  const char* line = GetLineText(caret_.y, nullptr);
  return line != nullptr ? line + caret_.x : nullptr;
}

void PegEditBox::SetCaretOffset(uint16_t offset) {
  prev_caret_ = caret_;
  // The offset is cut twice, here to the maximum length and below to the text's real length, so a
  // caller may pass one that is too large.
  if (max_length_ != kTextBoxNoLimit) offset = std::min(offset, max_length_);
  if (text_ == nullptr) {
    caret_ = PegPoint{0, 0};
    return;
  }
  offset = std::min<uint16_t>(offset, static_cast<uint16_t>(TextLength()));
  // The last line starting at or before the offset, the lines walked once
  // from the text's start (asking for each line by number would rebuild the
  // line cache again and again in a long text). The walk measures nothing
  // the layout keeps.
  const int16_t widest = widest_line_;
  int16_t line = 0;
  const char* start = text_;
  // The comparison includes equality, so an offset at a line's start belongs to that line and not
  // to the end of the one before. With lines starting at 0, 10 and 20, offset 10 gives {0, 1} and
  // offset 19 gives {9, 1}.
  for (const char* p = NextLineStart(text_, WrapWidth(), 1); p != nullptr && p - text_ <= offset;
       p = NextLineStart(p, WrapWidth(), 1)) {
    ++line;
    start = p;
    // An empty last line starts at the terminating zero; it is counted, and then the walk must
    // end.
    if (*p == 0) break;
  }
  widest_line_ = widest;
  caret_ = PegPoint{I16(offset - (start - text_)), line};
}

void PegEditBox::CaretToLineEnd(int16_t line) {
  // Set first, so that a missing text or a negative line leaves the caret at the start. Callers
  // pass total_lines_ - 1, which is -1 when there are no lines.
  caret_ = PegPoint{0, 0};
  if (text_ == nullptr || line < 0) return;
  caret_ = PegPoint{LineLength(line), line};
}

// Finds the line by counting rows from the top visible one, then the column by adding up character
// widths. A point below the text goes to the end of the last line.
void PegEditBox::SetCaretFromPoint(uint32_t point, bool beyond_top) {
  prev_caret_ = caret_;
  const PegPoint p = PegUnpackPoint(point);
  int line = top_line_;
  const int base = client.top + 2;
  const int row = RowHeight();
  for (int edge = base; beyond_top && p.y < edge && line > 0; edge -= row) --line;
  // A row height of 0 would leave the edge where it is and the loop below without an end.
  if (row != 0) {
    for (int edge = base + row; p.y >= edge; edge += row) ++line;
  }
  if (text_ == nullptr || total_lines_ <= 0) {
    caret_ = PegPoint{0, 0};
    return;
  }
  if (line >= total_lines_) {
    CaretToLineEnd(I16(total_lines_ - 1));
    return;
  }
  int16_t length = 0;
  const char* start = GetLineText(I16(line), &length);
  if (start == nullptr) {
    CaretToLineEnd(I16(total_lines_ - 1));
    return;
  }
  // The pointer's distance from the start of the line's text, with the horizontal shift taken out.
  const int target = p.x - caret_shift_ - client.left - 2;
  int accumulated = 0;
  int column = 0;
  while (column < length) {
    // Steps over whole characters, so the caret cannot land between the two bytes of one.
    const int size = PegCharSize(start + column);
    const int w = Width(start + column, font_, size);
    if (accumulated + w <= target) {
      accumulated += w;
      column += size;
      continue;
    }
    // Inside a character the nearer side wins: at 6 pixels into a width of 10, 10 < 12 puts the
    // caret after it, and at 4 pixels before it. The last character of a line is excepted: the
    // caret stays before it until the point has passed its full width.
    const bool last = column + size >= length || start[column + size] == 0;
    if (!last && w < 2 * (target - accumulated)) column += size;
    break;
  }
  caret_ = PegPoint{I16(std::min(column, static_cast<int>(length))), I16(line)};
}

// Turns the caret point into pixels. The result may lie outside the client; ShowCaret checks that.
// Scrolling or moving the caret makes caret_xy_ stale until this runs again.
void PegEditBox::UpdateCaretPosition() {
  prev_caret_xy_ = caret_xy_;
  const char* line = GetLineText(caret_.y, nullptr);
  caret_xy_.x = I16(client.left + 2 + Width(line, font_, caret_.x) + caret_shift_);
  caret_xy_.y = I16((caret_.y - top_line_) * RowHeight() + client.top + 2);
}

// Moves by one whole character and stays within the line; going over to a neighbouring line is
// left to the caller.
void PegEditBox::MoveCaretColumn(int16_t direction) {
  const uint16_t offset = CaretOffset();
  if (direction < 0) {
    if (caret_.x == 0) return;
    // A lead byte two back means a two-byte character, so the step is 2. Both bytes must lie on
    // this line, hence the test on the column.
    const bool two = offset >= 2 && caret_.x >= 2 && PegIsLeadByte(static_cast<uint8_t>(text_[offset - 2]));
    caret_.x = I16(caret_.x - (two ? 2 : 1));
  } else {
    const bool two = text_ != nullptr && PegIsLeadByte(static_cast<uint8_t>(text_[offset]));
    caret_.x = I16(std::min<int>(caret_.x + (two ? 2 : 1), LineLength(caret_.y)));
  }
}

// ---- caret ------------------------------------------------------------------------------------

void PegEditBox::SetCaretShown(bool on) {
  // The flag changes even when another box owns the cursor, because HideCaret, ShowCaret and
  // AttachCursor all go by it.
  if (on) {
    flags_ |= kEditCaretShown;
  } else {
    flags_ &= static_cast<uint16_t>(~kEditCaretShown);
  }
  // The owner's caret, enabled or not: a caret disabled by a selection
  // (Select All) is enabled again here, as the user types or moves on.
  if (PegHasTextCursor() && PegGetCursorOwner() == this) PegGetTextCursor()->SetEnabled(on);
}

// Leaves the flag alone, so a later ShowCaret brings the caret back. It does nothing once the flag
// is clear, which is why callers hide before they call SetCaretShown(false).
void PegEditBox::HideCaret() {
  if ((flags_ & kEditCaretShown) && PegHasTextCursor() && PegIsCursorOwner(this)) PegGetTextCursor()->Hide();
}

void PegEditBox::ShowCaret() {
  if ((flags_ & kEditCaretShown) == 0) return;
  // Runs before the ownership test, so caret_xy_ is current for the up and down keys even if
  // nothing is shown.
  UpdateCaretPosition();
  if (!PegHasTextCursor() || !PegIsCursorOwner(this)) return;
  PegTextInputCursor* cursor = PegGetTextCursor();
  const PegRect area = parent != nullptr ? parent->clip : clip;
  if (cursor->CaretOverlaps(area, caret_xy_) && caret_xy_.y >= client.top && caret_xy_.y <= client.bottom) {
    cursor->Show(caret_xy_, false, -1);
  } else if (prev_caret_.y < caret_.y) {
    SetCaretFromPoint(PegPackPoint(prev_caret_xy_.x, prev_caret_xy_.y), false);
    UpdateCaretPosition();
    cursor->Show(caret_xy_, false, -1);
  }
}

// kMsgHide and kMsgLoseFocus call this while the caret flag is set. Clearing the flag keeps a hide
// followed by a loss of focus from sending signal 10 twice.
void PegEditBox::EndEdit() {
  SetCaretShown(false);
  CheckSendSignal(10);
}

void PegEditBox::AttachCursor() {
  PegCursorAttach record;
  record.height = static_cast<int16_t>(line_height_);
  record.inset_left = 0;
  record.inset_top = 2;
  record.inset_right = 0;
  record.inset_bottom = 2;
  PegTextInputCursor* cursor = PegGetTextCursor();
  cursor->Attach(this, kCaretThick, record);
  // The enabled state is taken from the flag, so the flag must be set before this method is
  // called, as kMsgGainFocus and Restore do.
  cursor->SetEnabled((flags_ & kEditCaretShown) != 0);
}

// ---- whole-box operations ---------------------------------------------------------------------

void PegEditBox::RedrawAll() {
  if (!IsVisible()) return;
  InvalidateClient();
  Draw();
}

void PegEditBox::DropSelection() {
  // The flags go before the redraw, because DrawLine reads them to choose highlighted drawing. The
  // caret flag is left to the caller.
  flags_ &= static_cast<uint16_t>(~(kEditSelection | kEditDragging));
  RedrawAll();
}

void PegEditBox::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The caret is hidden before the text is painted and shown after it, all within one BeginDraw
  // and EndDraw pair.
  HideCaret();
  PegTextBox::Draw();
  ShowCaret();
  screen->EndDraw();
}

void PegEditBox::Resize(const PegRect& rect) {
  // A new width can wrap the text differently, so the caret is kept as a byte offset. Offset 25 is
  // {5, 2} in lines of 10 bytes but {5, 1} in lines of 20.
  const uint16_t offset = CaretOffset();
  HideCaret();
  PegTextBox::Resize(rect);
  SetCaretOffset(offset);
}

void PegEditBox::AppendText(const char* text, bool redraw) {
  HideCaret();
  caret_ = PegPoint{0, 0};
  PegTextBox::AppendText(text, false);
  int16_t end = TextLength();
  // If the last byte reads as a lead byte, the caret stops before it: 8 bytes then give offset 7.
  if (end > 0 && PegIsLeadByte(static_cast<uint8_t>(text_[end - 1]))) --end;
  SetCaretOffset(static_cast<uint16_t>(end));
  if (redraw) Draw();
}

void PegEditBox::SetText(const char* text) {
  PegTextBox::SetText(text);
  if (PegHasTextCursor() && PegIsCursorOwner(this) && PegGetTextCursor()->IsEnabled()) {
    PegGetTextCursor()->ForgetDrawn();
  }
  if (top_line_ != 0 && total_lines_ < top_line_ + visible_lines_) ScrollToEnd();
  if ((scroll_mode_ & (kScrollVAuto | kScrollHAuto)) != 0 && CheckAutoScroll() != 0) Relayout();
  // The selection's points belong to the old text, so the selection is dropped.
  flags_ &= static_cast<uint16_t>(~kEditSelection);
  if (text_ == nullptr) {
    caret_ = PegPoint{0, 0};
  } else {
    // The caret keeps its place on the screen rather than its offset. Half a row is added so that
    // the point falls in the middle of the row and not on its edge.
    SetCaretFromPoint(PegPackPoint(caret_xy_.x, I16(caret_xy_.y + RowHeight() / 2)), false);
  }
  UpdateCaretPosition();
  if (IsCurrent()) ShowCaret();
}

// The text of an edit, through the text box's holder (the maximum-length
// cut), laid out again.
void PegEditBox::SetWholeText(const char* text) {
  // The base version is called on purpose: this class's own SetText would drop the selection and
  // place the caret by its old pixels, while the editing methods place it by offset.
  PegTextBox::SetText(text);
  Relayout();
}

void PegEditBox::SelectAll() {
  if (TextLength() == 0) return;
  // Must come before the caret flag is cleared below, or it would do nothing.
  HideCaret();
  anchor_ = PegPoint{0, 0};
  const int16_t last = I16(total_lines_ - 1);
  sel_end_ = PegPoint{LineLength(last), last};
  flags_ |= kEditSelection;
  flags_ &= static_cast<uint16_t>(~(kEditCaretShown | kEditDragging));
  // The caret flag was cleared directly, without SetCaretShown, so the cursor has to be switched
  // off here.
  if (PegHasTextCursor() && PegIsCursorOwner(this)) PegGetTextCursor()->SetEnabled(false);
  InvalidateClient();
  Draw();
}

// ---- editing ----------------------------------------------------------------------------------

bool PegEditBox::CharKey(uint16_t key) const { return PegIsPrintableCode(key); }

void PegEditBox::InsertChar(uint16_t key) {
  HideCaret();
  const std::string bytes = KeyBytes(key);
  const size_t length = static_cast<size_t>(TextLength());
  // A full box refuses the key: the text stays whole.
  if (max_length_ != kTextBoxNoLimit && length + bytes.size() > max_length_) {
    // A box for 10 bytes that holds 9 takes a one-byte character but not a two-byte one, since 9 +
    // 2 > 10. The caret hidden at the start comes back.
    ShowCaret();
    return;
  }
  // An empty box may have a null text_, from which the std::string further down could not be
  // built, so it is handled apart.
  if (length == 0) {
    SetWholeText(bytes.c_str());
    BuildLineTable(0, true);
    SetCaretOffset(static_cast<uint16_t>(bytes.size()));
    RedrawAll();
    return;
  }
  // Read before the text changes, as the caret point is valid for the old lines alone.
  const uint16_t at = CaretOffset();
  std::string text(text_);
  text.insert(std::min<size_t>(at, text.size()), bytes);
  SetWholeText(text.c_str());
  // When CheckAutoScroll reports a change, the text is laid out once more before the offset is
  // turned into a line.
  if ((scroll_mode_ & (kScrollVAuto | kScrollHAuto)) != 0 && CheckAutoScroll() != 0) Relayout();
  SetCaretOffset(static_cast<uint16_t>(at + bytes.size()));
  // ScrollCaretIntoViewRight compares caret_xy_, so the pixel position must be renewed before it.
  UpdateCaretPosition();
  ScrollCaretIntoViewDown();
  ScrollCaretIntoViewRight();
  RedrawAll();
}

void PegEditBox::DeleteChar(bool backward) {
  const int16_t length = TextLength();
  if (length == 0) return;
  // Taking the last remaining byte leaves the box with a null text rather than an empty string,
  // unless there is nothing on the side to be deleted.
  if (length == 1) {
    if ((backward && CaretOffset() == 0) || (!backward && CaretOffset() >= 1)) return;
    PegTextBox::SetText(nullptr);
    caret_ = PegPoint{0, 0};
    RedrawAll();
    return;
  }
  const uint16_t offset = CaretOffset();
  std::string text(text_);
  size_t from;
  size_t count;
  if (backward) {
    if (offset == 0) return;
    // The same lead byte test as in MoveCaretColumn, so a two-byte character goes as a whole: from
    // offset 5 the bytes 3 and 4 are erased and the caret lands at 3.
    count = offset >= 2 && PegIsLeadByte(static_cast<uint8_t>(text[offset - 2])) ? 2 : 1;
    from = offset - count;
  } else {
    if (offset >= text.size()) return;
    from = offset;
    count = static_cast<size_t>(PegCharSize(text.c_str() + offset));
  }
  text.erase(from, count);
  // Removing bytes never makes the text longer than its maximum: no cut.
  PegTextThing::SetText(text.c_str());
  Relayout();
  // from is right for both directions: deleting backward moves the caret to where the character
  // began, deleting forward leaves it in place.
  SetCaretOffset(static_cast<uint16_t>(from));
  ScrollCaretIntoViewUp();
  RedrawAll();
}

void PegEditBox::ReplaceSelection(uint16_t key) {
  PegPoint first, last;
  OrderedSelection(first, last);
  // Both offsets are needed before SetWholeText, since OffsetOf looks the lines up in the current
  // layout.
  const uint16_t from = OffsetOf(first);
  const uint16_t to = OffsetOf(last);
  const std::string bytes = KeyBytes(key);
  const std::string old = text_ != nullptr ? text_ : "";
  std::string text = (from == 0 && to >= old.size()) ? bytes : old.substr(0, from) + bytes + old.substr(to);
  SetWholeText(text.c_str());
  SetCaretOffset(static_cast<uint16_t>(from + bytes.size()));
  InvalidateClient();
  Draw();
}

void PegEditBox::DeleteSelection() {
  if ((flags_ & kEditSelection) == 0) return;
  PegPoint first, last;
  OrderedSelection(first, last);
  const uint16_t from = OffsetOf(first);
  const uint16_t to = OffsetOf(last);
  const std::string old = text_ != nullptr ? text_ : "";
  // With the whole text selected the box gets a null text and needs no caret search.
  if (from == 0 && to >= old.size()) {
    SetWholeText(nullptr);
    caret_ = PegPoint{0, 0};
  } else {
    // Bytes 2 to 4 taken out of "abcdef" leave "abef" with the caret at 2.
    SetWholeText((old.substr(0, from) + old.substr(std::min<size_t>(to, old.size()))).c_str());
    SetCaretOffset(from);
  }
  // The selection had switched the caret off; it has to be on again before the Draw below can show
  // it.
  SetCaretShown(true);
  flags_ &= static_cast<uint16_t>(~kEditSelection);
  // The text may have lost lines, and the caret must not stay on one that is gone.
  if (caret_.y >= total_lines_) CaretToLineEnd(I16(total_lines_ - 1));
  InvalidateClient();
  Draw();
}

void PegEditBox::CopySelection() {
  if ((flags_ & kEditSelection) == 0 || text_ == nullptr) return;
  PegPoint first, last;
  OrderedSelection(first, last);
  const uint16_t from = OffsetOf(first);
  const uint16_t to = OffsetOf(last);
  // An empty range leaves the clipboard as it was.
  if (to <= from) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  // The selected piece has no terminating zero of its own, so it is copied into a string first.
  const std::string part(text_ + from, to - from);
  manager->SetClipboardText(part.c_str());
}

// Returns whether the text was put in; kMsgPaste sends signal 9 just for true.
bool PegEditBox::Paste() {
  PegPresentationManager* manager = PegGetPresentationManager();
  const std::string clip = manager != nullptr ? manager->GetClipboardText() : std::string();
  // A text the box cannot hold whole (with what stays of its own) is
  // refused whole and said: a part of it would cut a line in the middle and
  // join it to the next. The box stays as it was.
  size_t kept = static_cast<size_t>(TextLength());
  if (kept > 0 && (flags_ & kEditSelection) != 0) {
    PegPoint first, last;
    OrderedSelection(first, last);
    // Selected bytes will be replaced, so they do not count. With a maximum of 20, a text of 18
    // and 5 selected, 13 stay and a clip of 7 fits; without the selection it would be refused.
    kept -= std::min<size_t>(OffsetOf(last), kept) - std::min<size_t>(OffsetOf(first), kept);
  }
  if (max_length_ != kTextBoxNoLimit && kept + clip.size() > max_length_) {
    PegRunTooLongStringBox();
    RedrawAll();
    return false;
  }
  // text_ may be null here, so an empty box does not reach the string copy below.
  if (TextLength() == 0) {
    SetWholeText(clip.c_str());
    SetCaretOffset(static_cast<uint16_t>(TextLength()));
    RedrawAll();
    return true;
  }
  HideCaret();
  const std::string old(text_);
  // Without a selection the clip goes in at the caret, which ends up behind it.
  if ((flags_ & kEditSelection) == 0) {
    const uint16_t at = CaretOffset();
    SetWholeText((old.substr(0, at) + clip + old.substr(at)).c_str());
    SetCaretOffset(static_cast<uint16_t>(at + clip.size()));
    ScrollCaretIntoViewDown();
    RedrawAll();
    return true;
  }
  PegPoint first, last;
  OrderedSelection(first, last);
  const uint16_t from = OffsetOf(first);
  const uint16_t to = OffsetOf(last);
  SetWholeText((old.substr(0, from) + clip + old.substr(std::min<size_t>(to, old.size()))).c_str());
  SetCaretOffset(static_cast<uint16_t>(from + clip.size()));
  // The flags change before the redraw, so that the new text is drawn plain and with its caret.
  flags_ &= static_cast<uint16_t>(~kEditSelection);
  SetCaretShown(true);
  ScrollCaretIntoViewDown();
  RedrawAll();
  return true;
}

// ---- keys -------------------------------------------------------------------------------------

bool PegEditBox::HandleKey(uint16_t key) {
  // True means the key is used up, and HandleMessage then sends signal 9; false passes it on to
  // PegTextBox. A selection is dealt with first, as it gives most keys another effect.
  if (flags_ & kEditSelection) {
    if (CharKey(key)) {
      ReplaceSelection(key);
      flags_ &= static_cast<uint16_t>(~kEditSelection);
      SetCaretShown(true);
      ShowCaret();
      return true;
    }
    switch (key) {
      case 8:
      case 600:
        DeleteSelection();
        return true;
      // Leaves the switch after the deletion, so that the code below inserts the line break where
      // the selection was.
      case 13:
        DeleteSelection();
        break;
      case 602:
      case 603:
      case 606:
      case 607:
      case 608:
      case 609:
        // The caret flag must be set before DropSelection, whose redraw shows the caret. The key
        // then goes on to the switch below and makes its move.
        SetCaretShown(true);
        DropSelection();
        break;
      default:
        return false;
    }
  }
  if (CharKey(key)) {
    InsertChar(key);
    return true;
  }
  switch (key) {
    case 600:
      if (TextLength() > 0) {
        HideCaret();
        DeleteChar(false);
      }
      return true;
    case 8:
      if (caret_.x != 0 || caret_.y != 0) {
        HideCaret();
        DeleteChar(true);
      }
      return true;
    case 13: {
      // InsertChar gives no result, so comparing lengths tells whether a full box refused the
      // break.
      const uint16_t before = static_cast<uint16_t>(TextLength());
      InsertChar(13);
      if (static_cast<uint16_t>(TextLength()) != before) caret_.x = 0;  // the line was split
      ShowCaret();
      return true;
    }
    case 602:
      if (caret_.x != 0) {
        HideCaret();
        caret_.x = 0;
        ShowCaret();
      }
      // Keys that just move the caret return false: no signal 9 goes out, and PegTextBox gets the
      // key too.
      return false;
    case 603: {
      HideCaret();
      int16_t length = 0;
      const char* line = GetLineText(caret_.y, &length);
      // Stops before a last byte that reads as a lead byte, as AppendText does.
      if (line != nullptr && length > 0 && PegIsLeadByte(static_cast<uint8_t>(line[length - 1]))) --length;
      caret_.x = line != nullptr ? length : 0;
      ShowCaret();
      return false;
    }
    case 606:
      if (caret_.y > top_line_) {
        HideCaret();
        // Half a row up from the caret's top is the middle of the row above, at the same x. With
        // rows of 16 the caret at 52 gives 44, inside the row from 36 to 51.
        SetCaretFromPoint(PegPackPoint(caret_xy_.x, I16(caret_xy_.y - RowHeight() / 2)), false);
        ShowCaret();
      } else if (caret_.y != 0 && top_line_ != 0 && vscroll_ != nullptr) {
        HideCaret();
        // The line above is out of view, so beyond_top lets the search go past the top line, and
        // the box then scrolls to it.
        SetCaretFromPoint(PegPackPoint(caret_xy_.x, I16(caret_xy_.y - RowHeight() / 2)), true);
        ScrollCaretIntoViewUp();
        ShowCaret();
      }
      return false;
    case 607:
      if (caret_.y < total_lines_ - 1) {
        HideCaret();
        // One and a half rows down is the middle of the next row: from 20 with rows of 16 it is
        // 44, inside 36 to 51.
        SetCaretFromPoint(PegPackPoint(caret_xy_.x, I16(caret_xy_.y + 3 * RowHeight() / 2)), false);
        ScrollCaretIntoViewDown();
        ShowCaret();
      }
      return false;
    case 608:
      if (caret_.x == 0 && caret_.y == 0) return false;
      HideCaret();
      // At the start of a line the caret goes to the end of the line above, provided that line is
      // visible or can be scrolled to.
      if (caret_.x == 0) {
        if (caret_.y > top_line_ || CanReachLineAbove()) {
          CaretToLineEnd(I16(caret_.y - 1));
          ScrollCaretIntoViewUp();
        }
      } else {
        MoveCaretColumn(-1);
        if (hscroll_ != nullptr) {
          // ScrollCaretIntoViewLeft decides by caret_xy_, so this has to come first.
          UpdateCaretPosition();
          RedrawLine(caret_.y);
          ScrollCaretIntoViewLeft();
        }
      }
      ShowCaret();
      return false;
    case 609:
      HideCaret();
      if (caret_.x < LineLength(caret_.y)) {
        MoveCaretColumn(1);
        if (hscroll_ != nullptr) {
          UpdateCaretPosition();
          RedrawLine(caret_.y);
          ScrollCaretIntoViewRight();
        }
      } else if (caret_.y < total_lines_ - 1) {
        // At the end of a line the caret goes to the start of the next.
        caret_ = PegPoint{0, I16(caret_.y + 1)};
        ScrollCaretIntoViewDown();
      }
      ShowCaret();
      return false;
    default:
      return false;
  }
}

// Moves the caret and takes the selection's end along. Returns true when it used the key, and
// false, with the selection's points as they were, for one it does not handle.
bool PegEditBox::ExtendSelectionKey(uint16_t key, uint16_t modifiers) {
  if ((modifiers & 0x3) == 0) return false;
  const bool had_selection = (flags_ & kEditSelection) != 0;
  // A new selection starts at the caret, which overwrites both points; the saved pair puts them
  // back if the key turns out not to select.
  const PegPoint saved_anchor = anchor_;
  const PegPoint saved_end = sel_end_;
  if (!had_selection) anchor_ = sel_end_ = caret_;
  switch (key) {
    case 602:
      if (caret_.x == 0) {
        anchor_ = saved_anchor;
        sel_end_ = saved_end;
        return false;
      }
      caret_.x = 0;
      break;
    case 606:
      if (caret_.y > top_line_) {
        SetCaretFromPoint(PegPackPoint(caret_xy_.x, I16(caret_xy_.y - RowHeight() / 2)), false);
        UpdateCaretPosition();
      } else if (caret_.y > 0 && CanReachLineAbove()) {
        // The line above is out of view, so the caret goes to its start and the box scrolls to it.
        caret_ = PegPoint{0, I16(caret_.y - 1)};
        ScrollCaretIntoViewUp();
      }
      break;
    case 607:
      if (caret_.y < total_lines_ - 1) {
        // One and a quarter rows down falls in the upper part of the next row: from 20 with rows
        // of 16 it is 40, inside 36 to 51.
        SetCaretFromPoint(PegPackPoint(caret_xy_.x, I16(caret_xy_.y + 5 * RowHeight() / 4)), false);
        ScrollCaretIntoViewDown();
        UpdateCaretPosition();
      }
      break;
    case 608:
      if (caret_.x == 0) {
        if (caret_.y != 0 && (caret_.y > top_line_ || CanReachLineAbove())) {
          CaretToLineEnd(I16(caret_.y - 1));
          ScrollCaretIntoViewUp();
          // Crossing to the line above also steps over its last character.
          if (caret_.x > 0) MoveCaretColumn(-1);
        }
      } else {
        MoveCaretColumn(-1);
      }
      break;
    case 609:
      if (TextLength() == 0) {
        anchor_ = saved_anchor;
        sel_end_ = saved_end;
        return false;
      }
      if (caret_.x < LineLength(caret_.y)) {
        MoveCaretColumn(1);
      } else if (caret_.y < total_lines_ - 1) {
        caret_ = PegPoint{0, I16(caret_.y + 1)};
        ScrollCaretIntoViewDown();
      }
      break;
    default:
      anchor_ = saved_anchor;
      sel_end_ = saved_end;
      return false;
  }
  // Comes before ExtendSelectionToCaret, which clears the caret flag when the end has moved.
  HideCaret();
  if (!had_selection) flags_ |= kEditSelection;
  ExtendSelectionToCaret();
  return true;
}

void PegEditBox::ExtendSelectionToCaret() {
  // Saves a redraw for pointer moves that stay on the same character.
  if (SamePoint(caret_, sel_end_)) return;
  SetCaretShown(false);
  const PegPoint old_end = sel_end_;
  sel_end_ = caret_;
  // Moving down past the last visible line scrolls by one line. The old end is needed to tell the
  // direction, so it is saved before sel_end_ is overwritten.
  if (caret_.y > old_end.y && caret_.y >= top_line_ + visible_lines_) LineDown();
  RedrawAll();
}

// ---- scrolling to the caret -------------------------------------------------------------------

bool PegEditBox::ScrollTo(bool vertical, int16_t value) {
  PegScrollBar* bar = vertical ? static_cast<PegScrollBar*>(vscroll_) : static_cast<PegScrollBar*>(hscroll_);
  if (bar == nullptr) return false;
  // The bar is changed and drawn first, then the box handles a scroll message directly, so the
  // scrolling is finished when this returns.
  PegScrollInfo info = bar->ScrollInfo();
  info.current = value;
  bar->SetScrollInfo(info);
  if (bar->IsVisible()) bar->Draw();
  PegMessage message(vertical ? kMsgScrollV : kMsgScrollH, this);
  message.SetWord(0, static_cast<uint32_t>(static_cast<int32_t>(value)));
  HandleMessage(message);
  return true;
}

bool PegEditBox::ScrollCaretIntoViewDown() {
  if (vscroll_ == nullptr || caret_.y < top_line_ + visible_lines_) return false;
  return ScrollTo(true, I16(caret_.y - visible_lines_ + 1));
}

bool PegEditBox::ScrollCaretIntoViewUp() {
  // Needed just when the caret is above the top line, which then becomes the caret's line.
  if (vscroll_ == nullptr || top_line_ <= 0 || caret_.y >= top_line_) return false;
  return ScrollTo(true, caret_.y);
}

bool PegEditBox::ScrollCaretIntoViewRight() {
  if (hscroll_ == nullptr) return false;
  PegScrollInfo info;
  GetHScrollInfo(info);
  if (info.visible > caret_xy_.x) return false;
  // Puts the caret in the last visible column: with 200 visible, offset 0 and the caret at 230 the
  // new offset is 31, which brings the caret to 199. Call UpdateCaretPosition beforehand.
  return ScrollTo(false, I16(h_offset_ - info.visible + caret_xy_.x + 1));
}

bool PegEditBox::ScrollCaretIntoViewLeft() {
  if (hscroll_ == nullptr || caret_xy_.x >= client.left + 1) return false;
  // Puts the caret one pixel inside the client: with offset 50, client left 10 and the caret at 4
  // the new offset is 43, which moves the caret 7 pixels to 11.
  return ScrollTo(false, I16(h_offset_ - client.left + caret_xy_.x - 1));
}

// ---- drawing ----------------------------------------------------------------------------------

void PegEditBox::RedrawLine(int16_t line) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  const int top = (line - top_line_) * RowHeight() + client.top + 2;
  screen->Invalidate(PegRect::Make(client.left + 2, top, client.right, top + RowHeight() - 1));
  int x = client.left + 2;
  if ((scroll_mode_ & kScrollHAuto) && hscroll_ != nullptr) {
    PegScrollInfo info;
    GetHScrollInfo(info);
    // The range is passed on again, so the bar matches the current width of the text, before the
    // line's start is shifted by the offset.
    hscroll_->SetScrollInfo(info);
    x -= h_offset_;
  }
  BeginTextClip();
  clip.right = I16(clip.right + 2);
  screen->BeginDraw(this);
  DrawLine(line, PegPackPoint(I16(x), I16(top)), true);
  screen->EndDraw();
  EndTextClip();
}

void PegEditBox::DrawLine(int16_t line, uint32_t point, bool erase) {
  // Dragging is tested as well, because the selection flag is not set until the pointer is
  // released.
  if (flags_ & (kEditSelection | kEditDragging)) {
    PegPoint first, last;
    OrderedSelection(first, last);
    if (line >= first.y && line <= last.y) {
      DrawSelectedLine(line, point);
      return;
    }
  }
  PegTextBox::DrawLine(line, point, erase);
}

void PegEditBox::DrawRun(int16_t line, int16_t from, int16_t to, bool highlighted) {
  const char* start = GetLineText(line, nullptr);
  PegScreen* screen = PegGetScreen();
  if (start == nullptr || screen == nullptr || to <= from) return;
  // Entries 2 and 0 of colors serve plain text, 3 and 1 highlighted text.
  const PegColor colour{colors[highlighted ? 3 : 2], colors[highlighted ? 1 : 0], 1};
  const int x = client.left + 2 - h_offset_ + Width(start, font_, from);
  const int y = (line - top_line_) * RowHeight() + client.top + 2;
  PegThing::DrawText(PegPackPoint(I16(x), I16(y)), start + from, colour, font_, I16(to - from));
}

void PegEditBox::DrawSelectedLine(int16_t line, uint32_t point) {
  const PegPoint at = PegUnpackPoint(point);
  int16_t length = 0;
  const char* start = GetLineText(line, &length);
  PegScreen* screen = PegGetScreen();
  // A row that would reach past the client's bottom is left out whole. This return comes before
  // BeginTextClip, so there is nothing to undo.
  if (start == nullptr || screen == nullptr || at.y + RowHeight() - 1 > client.bottom - 1) return;
  BeginTextClip();
  const int bottom = at.y + RowHeight() - 1;
  // An empty line has no characters to highlight, so a block as wide as one space shows that it is
  // selected.
  if (length == 0) {
    screen->Rectangle(this, PegRect::Make(at.x, at.y, client.right - 2, bottom), PegColor{colors[2], colors[0], 1}, 0);
    const int space = Width(" ", font_, 1);
    screen->Rectangle(this, PegRect::Make(at.x, at.y, at.x + space - 1, bottom), PegColor{colors[2], colors[1], 1},
                      0);
    EndTextClip();
    return;
  }
  PegPoint first, last;
  OrderedSelection(first, last);
  const int sel_from = first.y == line ? std::min<int>(first.x, length) : 0;
  const int sel_to = last.y == line ? std::min<int>(last.x, length) : length;
  int x = at.x;
  // Moves the shared x on by the width it drew, so the three runs must be called from left to
  // right. An empty run draws nothing.
  const auto run = [&](int from, int to, bool highlighted) {
    if (to <= from) return;
    const PegColor colour{colors[highlighted ? 3 : 2], colors[highlighted ? 1 : 0], 1};
    PegThing::DrawText(PegPackPoint(I16(x), at.y), start + from, colour, font_, I16(to - from));
    x += Width(start + from, font_, to - from);
  };
  run(0, sel_from, false);
  run(sel_from, sel_to, true);
  run(sel_to, length, false);
  // Fills the rest of the row, which would otherwise keep what was drawn there before.
  if (x < client.right - 2) {
    screen->Rectangle(this, PegRect::Make(x, at.y, client.right - 2, bottom), PegColor{colors[0], colors[0], 1}, 0);
  }
  EndTextClip();
}

// ---- messages ---------------------------------------------------------------------------------

int32_t PegEditBox::HandleMessage(const PegMessage& message) {
  const bool editable = (style & kTextBoxEditable) != 0;
  switch (message.type) {
    case kMsgHide:
      if (PegHasTextCursor() && PegIsCursorOwner(this)) PegGetTextCursor()->Hide();
      if (flags_ & kEditCaretShown) EndEdit();
      flags_ &= static_cast<uint16_t>(~kEditPointerOver);
      return PegTextBox::HandleMessage(message);
    case kMsgPointerMove:
      // Moves matter just while the box holds the pointer, that is, during a drag begun in
      // kMsgPointerDown.
      if ((status & kStatusHasCapture) == 0) return PegWindow::HandleMessage(message);
      // Scrolls before the point is turned into a caret, so that the point is read against the new
      // top line.
      if (!SamePoint(anchor_, sel_end_) && PegUnpackPoint(message.Point()).y < client.top) LineUp();
      SetCaretFromPoint(message.Point(), false);
      ExtendSelectionToCaret();
      return 0;
    case kMsgPointerDown:
      if (!editable) return PegWindow::HandleMessage(message);
      HideCaret();
      if (flags_ & kEditSelection) DropSelection();
      CapturePointer();
      SetCaretFromPoint(message.Point(), false);
      // Both ends start at the pressed position; the drag then moves sel_end_ and leaves the
      // anchor.
      anchor_ = sel_end_ = caret_;
      SetCaretShown(false);
      flags_ &= static_cast<uint16_t>(~kEditSelection);
      flags_ |= kEditDragging;
      return 0;
    case kMsgPointerUp:
      if ((status & kStatusHasCapture) == 0) return PegWindow::HandleMessage(message);
      flags_ &= static_cast<uint16_t>(~kEditDragging);
      // Equal ends mean a plain click, which shows the caret. Otherwise the dragged range becomes
      // the selection and signal 8 goes out.
      if (SamePoint(anchor_, sel_end_)) {
        SetCaretShown(true);
        flags_ &= static_cast<uint16_t>(~kEditSelection);
        ShowCaret();
      } else {
        flags_ |= kEditSelection;
        CheckSendSignal(8);
      }
      ReleasePointer();
      if (!outer.ContainsPoint(message.Point())) flags_ &= static_cast<uint16_t>(~kEditPointerOver);
      return 0;
    case kMsgGainFocus: {
      const int32_t result = PegTextBox::HandleMessage(message);
      if (!editable) {
        // A box with this style that cannot be edited gets its whole text selected instead of a
        // caret.
        if ((style & kTextBoxEditableAlt) && TextLength() > 0) {
          anchor_ = PegPoint{0, 0};
          sel_end_ = PegPoint{0, 0};
          SetCaretOffset(static_cast<uint16_t>(TextLength()));
          sel_end_ = caret_;
          flags_ |= kEditSelection;
          RedrawAll();
        }
        return result;
      }
      // During a drag the press has already placed the caret, so the focus must not move it.
      if ((flags_ & kEditDragging) == 0) {
        if (TextLength() == 0) {
          SetCaretOffset(0);
        } else if (caret_.x == 0 && caret_.y == 0) {
          SetCaretOffset(static_cast<uint16_t>(TextLength()));
        }
        flags_ |= kEditCaretShown;
        flags_ &= static_cast<uint16_t>(~kEditSelection);
        AttachCursor();
      }
      RedrawAll();
      return result;
    }
    case kMsgLoseFocus: {
      const int32_t result = PegTextBox::HandleMessage(message);
      flags_ &= static_cast<uint16_t>(~kEditPointerOver);
      // Leaving while the caret is shown ends the edit with signal 10; a selection is just
      // dropped, without that signal.
      if (flags_ & kEditCaretShown) {
        HideCaret();
        EndEdit();
      } else if (flags_ & kEditSelection) {
        DropSelection();
      }
      if (PegHasTextCursor() && PegIsCursorOwner(this)) PegGetTextCursor()->Hide();
      return result;
    }
    case kMsgPointerEnter:
      if (editable) flags_ |= kEditPointerOver;
      return PegTextBox::HandleMessage(message);
    case kMsgPointerLeave:
      flags_ &= static_cast<uint16_t>(~kEditPointerOver);
      return PegTextBox::HandleMessage(message);
    case kMsgScrollV:
    case kMsgScrollH:
      // Scrolling moves the text under the caret, so it is hidden at the old place and shown at
      // the new one.
      if (flags_ & kEditCaretShown) {
        HideCaret();
        const int32_t result = PegTextBox::HandleMessage(message);
        ShowCaret();
        return result;
      }
      return PegTextBox::HandleMessage(message);
    case kMsgKey:
      if (editable && (flags_ & (kEditCaretShown | kEditSelection))) {
        // Selecting is tried first; a key it does not take is handled as an ordinary one.
        if ((message.KeyModifiers() & 0x7) != 0 && ExtendSelectionKey(message.iData, message.KeyModifiers())) {
          return 0;
        }
        if (HandleKey(message.iData)) {
          CheckSendSignal(9);
          return 0;
        }
      }
      return PegTextBox::HandleMessage(message);
    case kMsgCut:
      // Nothing selected, nothing is cut: the text is not changed.
      if ((flags_ & kEditSelection) == 0) return 0;
      // The copy must come first, because DeleteSelection removes the text and clears the
      // selection flag.
      CopySelection();
      DeleteSelection();
      CheckSendSignal(9);
      return 0;
    case kMsgCopy:
      CopySelection();
      return 0;
    case kMsgPaste:
      if (Paste()) CheckSendSignal(9);
      return 0;
    case kMsgModalStart: {
      auto** holder = message.Pointer<PegModalOwner*>();
      if (holder != nullptr) {
        PegEditBoxInputState snapshot(this);
        SetHeldInputState(holder, snapshot);
      }
      return 0;
    }
    default:
      return PegTextBox::HandleMessage(message);
  }
}

// ---- input state ------------------------------------------------------------------------------

PegEditBoxInputState::PegEditBoxInputState(PegEditBox* box) : box_(box) {
  if (box == nullptr) return;
  caret_ = box->caret_;
  anchor_ = box->anchor_;
  sel_end_ = box->sel_end_;
  caret_xy_ = box->caret_xy_;
  prev_caret_ = box->prev_caret_;
  prev_caret_xy_ = box->prev_caret_xy_;
  flags_ = static_cast<uint16_t>(box->flags_ & 0x7);
  top_line_ = box->top_line_;
  highlighted_line_ = box->highlighted_line_;
  h_offset_ = box->h_offset_;
  caret_shift_ = box->caret_shift_;
  // Kept so that Restore can tell whether the saved positions still fit the text.
  text_length_ = box->TextLength();
}

PegInputState* PegEditBoxInputState::Clone() {
  // The new object passes to the caller. A field added to the state has to be copied here as well
  // as in the constructor and in Restore.
  auto* copy = new PegEditBoxInputState();
  copy->box_ = box_;
  copy->caret_ = caret_;
  copy->anchor_ = anchor_;
  copy->sel_end_ = sel_end_;
  copy->caret_xy_ = caret_xy_;
  copy->prev_caret_ = prev_caret_;
  copy->prev_caret_xy_ = prev_caret_xy_;
  copy->flags_ = flags_;
  copy->top_line_ = top_line_;
  copy->highlighted_line_ = highlighted_line_;
  copy->h_offset_ = h_offset_;
  copy->caret_shift_ = caret_shift_;
  copy->text_length_ = text_length_;
  return copy;
}

void PegEditBoxInputState::Restore() {
  PegEditBox* box = box_;
  // With another text length the saved points might lie outside the text, so nothing is restored.
  // box_ is a plain pointer: the box must still exist when this is called.
  if (box == nullptr || box->TextLength() != text_length_) return;
  box->caret_ = caret_;
  box->anchor_ = anchor_;
  box->sel_end_ = sel_end_;
  box->caret_xy_ = caret_xy_;
  box->prev_caret_ = prev_caret_;
  box->prev_caret_xy_ = prev_caret_xy_;
  // The caret flag goes through SetCaretShown, which also switches the cursor. The bits 0x6 are
  // then merged in, and the box's other flags keep their present values.
  box->SetCaretShown((flags_ & kEditCaretShown) != 0);
  box->flags_ = static_cast<uint16_t>((box->flags_ & ~0x6) | (flags_ & 0x6));
  box->top_line_ = top_line_;
  box->highlighted_line_ = highlighted_line_;
  box->h_offset_ = h_offset_;
  box->caret_shift_ = caret_shift_;
  // Comes after SetCaretShown, because it enables the cursor according to the flag.
  box->AttachCursor();
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(box->outer);
  box->Draw();
}
