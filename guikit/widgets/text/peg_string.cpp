/*
 * Implements a one-line text field: it edits, scrolls, selects, copies, pastes and draws its text.
 * Positions are byte offsets, with caret_ between characters, sel_end_ one past the selection and
 * first_visible_ the scroll offset; characters take one or two bytes, so steps go through SizeAt
 * and SizeBefore. HandleMessage sends keys, pointer and focus to handlers that change text, caret
 * and flags, and Draw shows the result. SetText resets caret and view, so edits go through
 * SetTextKeepCaret or SetTextKeepingView and then correct the scrolling. The text cursor is
 * shared, and just its current owner may move or hide it.
 */
#include "guikit/widgets/text/peg_string.h"

#include <cstring>
#include <new>

#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "storage/objects/calc_chars.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_cursor.h"
#include "guikit/widgets/text/input_state.h"
#include "guikit/widgets/text/widget_text.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "platform/host_display.h"

namespace {


// The select-all button's click (id 1030, signal 8).
constexpr uint16_t kSelectAllSignal = PegSignalType(1030, kSignalClicked);

// Length of the first line: up to the first line end (CR, CR LF or LF)
// that does not follow a lead byte.
size_t FirstLineLength(const std::string& text) {
  // The byte after a lead byte is skipped unseen, so a follower that happens to equal CR or LF
  // does not end the line. "AB\r\nCD" gives 2, and a text without a line end gives its full size.
  for (size_t i = 0; i < text.size(); ++i) {
    if (PegIsLeadByte(static_cast<uint8_t>(text[i]))) {
      ++i;
      continue;
    }
    if (text[i] == '\r' || text[i] == '\n') return i;
  }
  return text.size();
}

// Characters of a text, a lead byte 0xEC to 0xEE taking its follower along.
int CharCount(const char* text) {
  int n = 0;
  for (const char* p = text; *p != 0; ++n) p += PegIsLeadByte(static_cast<uint8_t>(*p)) && p[1] != 0 ? 2 : 1;
  return n;
}

// Turns a character count into a byte offset, stopping at the end of the text, so a count that is
// too large gives the full length. For "A", 0xEC 0x41, "B", two characters are 3 bytes.
size_t BytesOfChars(const char* text, int chars) {
  const char* p = text;
  for (int i = 0; i < chars && *p != 0; ++i) p += PegIsLeadByte(static_cast<uint8_t>(*p)) && p[1] != 0 ? 2 : 1;
  return static_cast<size_t>(p - text);
}

// A two-byte code is stored high byte first, so that the lead byte comes before its follower:
// 0xEC41 becomes 0xEC, 0x41.
std::string KeyBytes(uint16_t key) {
  std::string bytes;
  if (key > 0xFF) bytes.push_back(static_cast<char>(key >> 8));
  bytes.push_back(static_cast<char>(key & 0xFF));
  return bytes;
}

bool IsCharacterKey(uint16_t key) { return PegIsPrintableCode(key); }

// Keys that move the caret or send a signal of their own; after these HandleKeyMessage leaves out
// signal 9, which it sends after the other keys HandleKey accepts.
bool IsQuietKey(uint16_t key) {
  return key == 602 || key == 603 || key == 606 || key == 607 || key == 608 || key == 609 || key == kKeyEnter;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

PegString::PegString(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                     uint16_t max_length, uint32_t count_bytes)
    : PegThing(rect, id_value, style_value),
      PegTextThing(text, style_value & (kStringCopyText | kStringEditable), 7) {
  Construct(text, max_length, count_bytes);
}

PegString::PegString(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                     uint16_t max_length, uint32_t count_bytes)
    : PegThing(id_value, style_value), PegTextThing(text, style_value & (kStringCopyText | kStringEditable), 7) {
  outer = PegRect::Make(x, y, 0, 0);
  // The box follows the width of the text with 5 pixels to spare. Without a text it stays at
  // Make(x, y, 0, 0).
  if (text != nullptr) outer = PegRect::Make(x, y, x + WidgetTextWidth(text, font_) + 5, y + 25);
  clip = outer;
  Construct(text, max_length, count_bytes);
}

PegString::PegString(int16_t x, int16_t y, int16_t width, const char* text, uint16_t id_value, uint16_t style_value,
                     uint16_t max_length, uint32_t count_bytes)
    : PegThing(PegRect::Make(x, y, x + width - 1, y + 25), id_value, style_value),
      PegTextThing(text, style_value & (kStringCopyText | kStringEditable), 7) {
  Construct(text, max_length, count_bytes);
}

// Shared end of the constructors; outer and the text must be set before it runs, because the
// client rectangle and the visible range are derived from them.
void PegString::Construct(const char* text, uint16_t max_length, uint32_t count_bytes) {
  type_code = kTypeString;
  text_shadow = 0;
  if (style & kStringEditable) {
    status |= kStatusWindowMark;
    signal_mask = 0x3C00;
    colors[2] = 0x0000;
  } else {
    status &= static_cast<uint16_t>(~(kStatusSelectable | kStatusAcceptsFocus));
    signal_mask = 0;
    colors[2] = 0x5ACB;
  }
  colors[0] = 0xFFFF;
  colors[1] = 0x45BC;
  colors[3] = 0xFFFF;
  max_length_ = max_length;
  count_bytes_ = count_bytes;
  UpdateClientRect();
  // Replaces the client rectangle just computed with fixed insets of 2 pixels at the sides, 4 at
  // the top and 2 at the bottom, whatever the frame style. All caret and scroll arithmetic is
  // measured from this rectangle.
  client = PegRect::Make(outer.left + 2, outer.top + 4, outer.right - 2, outer.bottom - 2);
  // Counts this field as a user of the shared text cursor; the destructor gives the use back, so
  // the two calls must stay paired.
  PegAddTextCursorUser();
  text_height_ = static_cast<uint16_t>(WidgetTextHeight("A", font_));
  last_visible_ = LastVisibleIndex(0);
  // The base already holds the text as given; one over the limit is set again through SetText,
  // which cuts it.
  if (text != nullptr && ExceedsMaxLength(text)) SetText(text);
}

PegString::~PegString() {
  delete[] focus_copy_;
  focus_copy_ = nullptr;
  // The cursor must let go of this field before the field's use of it is released, or it could
  // keep a pointer to a destroyed owner.
  PegForgetCursorOwner(this);
  PegReleaseTextCursor();
}

// ---- small helpers ----------------------------------------------------------------------------

int16_t PegString::TextLength() const {
  const char* text = DataGet();
  return text != nullptr ? I16(static_cast<int>(std::strlen(text))) : 0;
}

// Bytes of the character that starts at index. Null text and positions outside the text count as
// 1, and so does a lead byte with nothing behind it, so a step by this size does not pass the
// terminator.
int PegString::SizeAt(int index) const {
  const char* text = DataGet();
  if (text == nullptr || index < 0 || index >= TextLength()) return 1;
  return PegIsLeadByte(static_cast<uint8_t>(text[index])) && text[index + 1] != 0 ? 2 : 1;
}

// Bytes of the character that ends at index, found by looking two bytes back for a lead byte;
// index must lie on a character boundary. In "A", 0xEC 0x41, index 3 finds 0xEC at 1 and gives 2,
// while index 1 gives 1.
int PegString::SizeBefore(int index) const {
  const char* text = DataGet();
  return text != nullptr && index > 1 && PegIsLeadByte(static_cast<uint8_t>(text[index - 2])) ? 2 : 1;
}

// Pixel width of count bytes from a byte offset. It is 0 without a screen or for an empty or
// misplaced range, so callers can add it unchecked, but loops that wait for the width to grow need
// a bound of their own.
int16_t PegString::WidthOf(int from, int count) const {
  const char* text = DataGet();
  PegScreen* screen = PegGetScreen();
  if (text == nullptr || screen == nullptr || count <= 0 || from < 0 || from > TextLength()) return 0;
  return screen->TextWidth(text + from, font_, I16(count));
}

int16_t PegString::CaretWidth() const {
  return PegHasTextCursor() ? I16(PegGetTextCursor()->GetWidth()) : 2;
}

// The limit counts bytes or characters, depending on count_bytes_. A text of exactly max_length_
// passes here but is full for AtMaxLength: with a limit of 5, five characters may be set, yet no
// sixth may be typed.
bool PegString::ExceedsMaxLength(const char* text) const {
  if (max_length_ == kStringNoLimit || text == nullptr) return false;
  const int n = count_bytes_ != 0 ? static_cast<int>(std::strlen(text)) : CharCount(text);
  return n > max_length_;
}

bool PegString::AtMaxLength(const char* text) const {
  if (max_length_ == kStringNoLimit || text == nullptr) return false;
  const int n = count_bytes_ != 0 ? static_cast<int>(std::strlen(text)) : CharCount(text);
  return n >= max_length_;
}

void PegString::HideCaret() {
  if (PegHasTextCursor() && PegGetCursorOwner() == this) PegGetTextCursor()->Hide();
}

// The flag is kept even while another field owns the cursor; AttachCursor later enables the cursor
// from it. The shared cursor itself is touched just when this field owns it, so that another
// field's caret is not switched.
void PegString::SetCaretShown(bool on) {
  if (on) {
    flags_ |= kStringCaretShown;
  } else {
    flags_ &= static_cast<uint16_t>(~kStringCaretShown);
  }
  if (PegHasTextCursor() && PegGetCursorOwner() == this) PegGetTextCursor()->SetEnabled(on);
}

void PegString::ClearMarks() {
  SetCaretShown(false);
  flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect | kStringDragging | kStringEdited));
}

void PegString::UpdateCaretPosition() {
  if ((flags_ & kStringCaretShown) == 0) return;
  // The extra pixel matches the inset at which Draw starts its first run. With client.left 10 and
  // 18 pixels of text between first_visible_ and caret_, the caret stands at 29.
  caret_x_ = I16(client.left + 1 + WidthOf(first_visible_, caret_ - first_visible_));
  caret_y_ = client.top;
}

// Frees the old copy before it reads the new text, so text must not point into focus_copy_. Null
// forgets the copy, and a failed allocation also ends with null, which Esc reads as a field that
// was empty on focus gain.
void PegString::ReplaceFocusCopy(const char* text) {
  delete[] focus_copy_;
  focus_copy_ = nullptr;
  if (text == nullptr) return;
  const size_t n = std::strlen(text);
  focus_copy_ = new (std::nothrow) char[n + 2];
  if (focus_copy_ != nullptr) std::memcpy(focus_copy_, text, n + 1);
}

void PegString::RememberText() { ReplaceFocusCopy(DataGet()); }

void PegString::ForgetText() { ReplaceFocusCopy(nullptr); }

void PegString::AttachCursor() {
  PegCursorAttach record;
  record.height = static_cast<int16_t>(text_height_);
  PegTextInputCursor* cursor = PegGetTextCursor();
  cursor->Attach(this, kCaretThick, record);
  cursor->SetEnabled((flags_ & kStringCaretShown) != 0);
}

// ---- text --------------------------------------------------------------------------------------

void PegString::SetText(const char* text) {
  // Lives for the whole method because use may point into it when the base takes the text.
  std::string cut;
  const char* use = text;
  if (text != nullptr) {
    cut = text;
    if (max_length_ != kStringNoLimit && ExceedsMaxLength(text)) {
      // In character mode the limit is turned into bytes, so a two-byte character is kept or
      // dropped whole. With a limit of 2, "A", 0xEC 0x41, "B" is cut to 3 bytes.
      size_t n = count_bytes_ != 0 ? max_length_ : BytesOfChars(text, max_length_);
      if (n > cut.size()) n = cut.size();
      cut.resize(n);
      // Never end on half of a two-byte character.
      if (count_bytes_ != 0 && !cut.empty() && PegIsLeadByte(static_cast<uint8_t>(cut.back()))) cut.pop_back();
    }
    cut.resize(FirstLineLength(cut));
    if (cut.size() != std::strlen(text)) {
      use = cut.c_str();
      // A field that was borrowing its text lets go of the pointer and the sizes before it is
      // marked as owner, so that the borrowed buffer is not taken for its own.
      if (!owns_copy_) {
        // A cut text is a new text: the holder keeps its own copy of it.
        text_ = nullptr;
        length_ = capacity_ = 0;
        owns_copy_ = 1;
      }
    }
  }
  PegTextThing::SetText(use);
  if (PegHasTextCursor() && PegIsCursorOwner(this)) PegGetTextCursor()->ForgetDrawn();
  const int16_t length = TextLength();
  if (length > 0) {
    caret_x_ = I16(client.left + 1);
    caret_y_ = client.top;
    caret_ = 0;
    // While the automatic selection is on, a new text is selected whole again with the caret
    // hidden; otherwise any selection is dropped, since its offsets belonged to the old text.
    if ((flags_ & kStringAutoSelect) == 0 || text == nullptr) {
      flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect));
      if (IsCurrent()) SetCaretShown(true);
    } else {
      sel_start_ = 0;
      sel_end_ = length;
      flags_ |= kStringSelection;
      SetCaretShown(false);
    }
    flags_ &= static_cast<uint16_t>(~kStringEdited);
    first_visible_ = 0;
    // A hidden field has nothing to invalidate; its members are already set for the next Draw.
    if (!IsVisible()) return;
  } else {
    flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect));
    caret_ = 0;
    if (IsCurrent()) SetCaretShown(true);
    caret_x_ = I16(client.left + 1);
    caret_y_ = client.top;
    sel_start_ = sel_end_ = -1;
    first_visible_ = 0;
    flags_ &= static_cast<uint16_t>(~kStringEdited);
  }
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
}

// Sets the text but puts the caret and its pixel position back, which SetText moves to the start.
// Nothing here checks the old caret against the new length, so callers set caret_ to fit first or
// clamp it afterwards. The scroll offset is left at 0.
void PegString::SetTextKeepCaret(const char* text) {
  const int16_t caret = caret_, x = caret_x_, y = caret_y_;
  std::string first_line;
  if (text != nullptr) {
    first_line = text;
    first_line.resize(FirstLineLength(first_line));
  }
  SetText(text != nullptr ? first_line.c_str() : nullptr);
  caret_ = caret;
  caret_x_ = x;
  caret_y_ = y;
}

void PegString::ShowTextAgain(const char* text) {
  if (!IsCurrent()) {
    SetText(text);
    return;
  }
  const char* shown = DataGet();
  // An unchanged text in the focused field is left alone, so the user's caret, selection and
  // scrolling survive a refresh with the same value.
  if (std::strcmp(shown != nullptr ? shown : "", text != nullptr ? text : "") == 0) return;
  SetText(text);
  // The byte length is at least the number of characters, and BytesOfChars stops at the
  // terminator, so this lands at the end with two-byte characters too.
  SetCaretCharIndex(TextLength());
}

// SetTextKeepCaret with the scroll offset preserved as well, so that the text does not jump to its
// start while it is edited. Callers correct the offset afterwards if the text became too short for
// it.
void PegString::SetTextKeepingView(const std::string& text) {
  const int16_t first = first_visible_;
  SetTextKeepCaret(text.c_str());
  first_visible_ = first;
}

void PegString::SetFont(const PegFont* font) {
  font_ = font;
  text_height_ = static_cast<uint16_t>(WidgetTextHeight("A", font_));
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  }
}

void PegString::SetTextId(int32_t text) {
  text_id_ = text;
  SetText(TextForId(text));
}

const char* PegString::TextForId(int32_t text) {
  if (text == -1) return nullptr;
  return kit_shell::GetMessageText(static_cast<uint32_t>(text));
}

void PegString::SetStyle(uint16_t value) {
  PegThing::SetStyle(value);
  if (value & kStringEditable) {
    status |= kStatusSelectable;
  } else {
    status &= static_cast<uint16_t>(~kStatusSelectable);
  }
}

void PegString::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  UpdateCaretPosition();
}

// ---- visible range ------------------------------------------------------------------------------

int16_t PegString::LastVisibleIndex(int16_t first) {
  // Finds the last character that fits from first on, leaving room for the caret, and stores in
  // visible_end_x_ where the first one that does not fit would end. With client 0 to 50, a caret 2
  // wide and 10-pixel characters the limit is 49: four fit, and first 0 gives 3.
  const char* text = DataGet();
  if (text == nullptr || text[0] == 0) return 0;
  int x = client.left;
  const int limit = client.right - CaretWidth() + 1;
  if (x > limit) {
    visible_end_x_ = I16(x);
    return I16(first - 1);
  }
  const int length = TextLength();
  int n = 0;
  for (int p = first;; ) {
    // Here the rest of the text fits, and the result is its last byte, even if that is a follower.
    // SizeAt gives 1 there, so last_visible_ + SizeAt(last_visible_) is the end of the visible
    // text in this case too, as callers expect.
    if (p >= length) return I16(first + n - 1);
    const int size = SizeAt(p);
    x += WidthOf(p, size);
    n += size;
    if (x > limit) {
      visible_end_x_ = I16(x);
      n -= size;
      // After the character that overflowed is taken off, the one before it may have two bytes;
      // the result must then be its lead byte.
      const bool two = n >= 2 && PegIsLeadByte(static_cast<uint8_t>(text[first + n - 2]));
      return I16(two ? first + n - 2 : first + n - 1);
    }
    p += size;
  }
}

// Finds the leftmost scroll offset that still shows everything up to index, by walking back and
// using up the client width. With client 0 to 50, a caret 2 wide and 10-pixel characters, index 10
// leaves room 48, then 38, 28, 18, 8; the next step gives -2, below the floor of -1, so the result
// is 6.
int16_t PegString::FirstVisibleFor(int16_t index) {
  const char* text = DataGet();
  if (text == nullptr || text[0] == 0 || index == 0) return 0;
  int room = client.right - CaretWidth();
  const int floor = client.left - 1;
  if (room < floor) return I16(index + 2);
  int pos = index;
  int last_size = 1;
  while (pos > 0) {
    const int size = SizeBefore(pos);
    room -= WidthOf(pos - size, size);
    if (room < floor) return I16(pos);
    pos -= size;
    last_size = size;
  }
  // The walk reached the start of the text: all of it fits, or just the first character has to be
  // scrolled away.
  return room > client.left ? 0 : I16(last_size);
}

// ---- caret moves ------------------------------------------------------------------------------

void PegString::CaretLeft(const char* character) {
  if (character == nullptr) return;
  const int size = PegIsLeadByte(static_cast<uint8_t>(*character)) && character[1] != 0 ? 2 : 1;
  PegScreen* screen = PegGetScreen();
  const int width = screen != nullptr ? screen->TextWidth(character, font_, I16(size)) : 0;
  caret_ = I16(caret_ - size);
  caret_x_ = I16(caret_x_ - width);
  const int threshold = client.left + ((client.right - client.left) >> 2);
  // Scrolling starts when the caret gets within 2 pixels of the left edge and goes on until it
  // stands a quarter into the client, so that some text before it is seen. With client 10 to 110
  // the threshold is 35: from 11, 10-pixel characters bring it to 21, 31 and 41.
  if (caret_x_ >= client.left + 2 || caret_x_ >= threshold) return;
  while (caret_x_ < threshold) {
    if (first_visible_ == 0) break;
    if (first_visible_ == 1) {
      first_visible_ = 0;
      caret_x_ = I16(caret_x_ + WidthOf(0, 1));
    } else {
      const int s = SizeBefore(first_visible_);
      first_visible_ = I16(first_visible_ - s);
      caret_x_ = I16(caret_x_ + WidthOf(first_visible_, s));
    }
  }
}

// character is the one just after the caret. After an insertion it has to point into the new text,
// whose length limits the caret here.
void PegString::CaretRight(const char* character) {
  if (character == nullptr) return;
  const int size = PegIsLeadByte(static_cast<uint8_t>(*character)) && character[1] != 0 ? 2 : 1;
  PegScreen* screen = PegGetScreen();
  const int width = screen != nullptr ? screen->TextWidth(character, font_, I16(size)) : 0;
  caret_ = I16(caret_ + size);
  last_visible_ = LastVisibleIndex(first_visible_);
  const int length = TextLength();
  if (caret_ > length) {
    caret_ = I16(length);
    return;
  }
  caret_x_ = I16(caret_x_ + width);
  if (caret_ <= last_visible_) return;
  auto scroll_one = [&] {
    const int s = SizeAt(first_visible_);
    caret_x_ = I16(caret_x_ - WidthOf(first_visible_, s));
    first_visible_ = I16(first_visible_ + s);
    last_visible_ = LastVisibleIndex(first_visible_);
  };
  // At the end of the text it is enough that the caret is inside the right edge; there is nothing
  // further on to show.
  if (caret_ == length) {
    while (caret_x_ >= client.right && first_visible_ < length) scroll_one();
    return;
  }
  // In the middle of the text the view scrolls until the caret is at most three quarters across,
  // so that what follows can be read: with client 10 to 110 that is 10 + 75 = 85. It stops earlier
  // when the end of the text is visible or the view has reached the caret.
  const int three_quarters = client.left + ((3 * (client.right - client.left)) >> 1 >> 1);
  do {
    scroll_one();
  } while (caret_x_ > three_quarters && last_visible_ + SizeAt(last_visible_) < length && first_visible_ < caret_);
}

// Brings first_visible_, last_visible_ and caret_x_ back in line after the text or the caret
// changed. The caret must already be within the text. An empty text needs nothing, because SetText
// has reset these positions.
void PegString::AdjustScroll() {
  const int length = TextLength();
  if (length == 0) return;
  bool changed = false;
  if (first_visible_ >= length) {
    first_visible_ = FirstVisibleFor(I16(length));
    changed = true;
  }
  if (first_visible_ > caret_) {
    first_visible_ = caret_;
    changed = true;
  }
  last_visible_ = LastVisibleIndex(first_visible_);
  if (caret_ >= last_visible_) {
    const int16_t first = FirstVisibleFor(caret_);
    changed = changed || first != first_visible_;
    first_visible_ = first;
    last_visible_ = LastVisibleIndex(first_visible_);
  }
  // The end of the text is in view, so the offset is taken anew from the end. After a deletion
  // this pulls hidden text in from the left and leaves no unused space on the right.
  if (length - SizeAt(last_visible_) == last_visible_) {
    first_visible_ = FirstVisibleFor(last_visible_);
  } else if (!changed) {
    // Nothing moved, so caret_x_ as the caller set it still holds.
    return;
  }
  if (first_visible_ > caret_) first_visible_ = caret_;
  caret_x_ = I16(client.left + 1 + WidthOf(first_visible_, caret_ - first_visible_));
}

void PegString::SetCaretCharIndex(int32_t n) {
  const char* text = DataGet();
  caret_ = text != nullptr ? I16(static_cast<int>(BytesOfChars(text, n))) : 0;
  // Without the focus just the offset is stored; scrolling, marks and drawing wait, as no caret is
  // shown here.
  if (!IsCurrent()) return;
  AdjustScroll();
  SetCaretShown(true);
  flags_ &= static_cast<uint16_t>(~(kStringAutoSelect | kStringDragging));
  accept_first_tap_ = 0;
  flags_ &= static_cast<uint16_t>(~kStringSelection);
  UpdateCaretPosition();
  InvalidateClientArea(PegRect::Make(0, 0, client.Width() - 1, client.Height() - 1));
  Draw();
}

// ---- selection ------------------------------------------------------------------------------

void PegString::SelectWholeText() {
  const int16_t length = TextLength();
  if (length == 0) return;
  if (PegIsCursorOwner(this)) PegGetTextCursor()->Hide();
  sel_start_ = 0;
  sel_end_ = length;
  flags_ |= kStringSelection;
  if (IsCurrent()) {
    // In the focused field the next pointer press should place the caret at once, so the automatic
    // mark is cleared; without the focus it is set, and SetText then keeps a new text selected.
    flags_ &= static_cast<uint16_t>(~kStringAutoSelect);
  } else {
    flags_ |= kStringAutoSelect;
  }
  SetCaretShown(false);
  flags_ &= static_cast<uint16_t>(~kStringEdited);
  caret_ = 0;
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  Draw();
}

void PegString::SelectAll() {
  if (TextLength() == 0) return;
  // The text as it is now becomes what Esc restores, in place of the one from focus gain.
  RememberText();
  SelectWholeText();
}

void PegString::SelectRange(int16_t start, int16_t end) {
  const int16_t length = TextLength();
  if (length == 0) return;
  HideCaret();
  flags_ &= static_cast<uint16_t>(~kStringAutoSelect);
  // end is exclusive and may equal the length: in a text of 6, start 2 and end 6 select the last
  // four bytes. An empty, reversed or outside range removes the selection instead.
  if (start >= 0 && start < length && start < end && end <= length) {
    flags_ |= kStringSelection;
    sel_start_ = start;
    sel_end_ = end;
    DrawSelection();
  } else {
    flags_ &= static_cast<uint16_t>(~kStringSelection);
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
    Draw();
  }
}

void PegString::SelectTextRange(const char* start, const char* end) {
  const char* text = DataGet();
  const int16_t length = TextLength();
  if (text == nullptr || length == 0 || start == nullptr || end == nullptr) return;
  const char* last = text + length - (length >= 2 && PegIsLeadByte(static_cast<uint8_t>(text[length - 2])) ? 2 : 1);
  if (!(text <= start && start < last && start < end && end <= last)) return;
  flags_ |= kStringSelection;
  // The arguments point into the field's own text and become byte offsets, so they must be taken
  // from the current DataGet: text + 2 and text + 5 select bytes 2, 3 and 4.
  sel_start_ = I16(static_cast<int>(start - text));
  sel_end_ = I16(static_cast<int>(end - text));
  HideCaret();
  flags_ &= static_cast<uint16_t>(~kStringAutoSelect);
  DrawSelection();
}

void PegString::DeleteSelection() {
  if ((style & kStringEditable) == 0 || (flags_ & kStringSelection) == 0) return;
  caret_y_ = client.top;
  flags_ &= static_cast<uint16_t>(~kStringSelection);
  SetCaretShown(true);
  const int16_t length = TextLength();
  // When the selection covers the whole text, the field is emptied with null and the view returns
  // to the start.
  if (sel_start_ < 1 && sel_end_ >= length) {
    SetText(nullptr);
    first_visible_ = 0;
    caret_ = 0;
    caret_x_ = I16(client.left + 1);
    return;
  }
  const std::string old = DataGet();
  const int start = sel_start_ < 0 ? 0 : sel_start_;
  const int end = sel_end_ > length ? length : sel_end_;
  const std::string text = old.substr(0, static_cast<size_t>(start)) + old.substr(static_cast<size_t>(end));
  // The caret goes to the start of the removed part, so a view that began further right has to
  // move back to include it.
  if (start < first_visible_) first_visible_ = I16(start);
  // Caret and view are set before the text, because SetTextKeepingView carries both over. Deleting
  // 2 to 4 from "123456" gives "1256" with the caret at 2.
  caret_ = I16(start);
  caret_x_ = I16(client.left + 1 + WidthOf(first_visible_, caret_ - first_visible_));
  SetTextKeepingView(text);
  AdjustScroll();
}

void PegString::ReplaceSelection(uint16_t key) {
  caret_y_ = client.top;
  const std::string bytes = KeyBytes(key);
  const int16_t length = TextLength();
  // Just a two-byte character in place of a single byte makes the text longer in bytes; other
  // replacements are no longer than what they replace. With a limit of 5 bytes, a full text and
  // one byte selected, the result would be 6, so the text and selection stay.
  if (max_length_ != kStringNoLimit && PegIsTwoByteCode(key) && sel_end_ - sel_start_ == 1) {
    const int n = count_bytes_ != 0 ? length + 1 : CharCount(DataGet() != nullptr ? DataGet() : "");
    if (n > max_length_) return;
  }
  const bool whole = sel_start_ < 1 && sel_end_ >= length;
  if (!whole) {
    const std::string old = DataGet();
    const std::string text =
        old.substr(0, static_cast<size_t>(sel_start_)) + bytes + old.substr(static_cast<size_t>(sel_end_));
    // The caret goes behind the new character: replacing 2 to 5 with a one-byte key leaves it at
    // 3. It is set before the text so that SetTextKeepingView preserves it.
    caret_ = I16(sel_start_ + static_cast<int>(bytes.size()));
    SetTextKeepingView(text);
    caret_x_ = I16(client.left + 1 + WidthOf(first_visible_, caret_ - first_visible_));
    AdjustScroll();
  } else {
    SetTextKeepCaret(bytes.c_str());
    caret_ = I16(static_cast<int>(bytes.size()));
    if (caret_ > TextLength()) caret_ = TextLength();
    first_visible_ = 0;
    caret_x_ = I16(client.left + 1 + WidthOf(0, caret_));
  }
  flags_ &= static_cast<uint16_t>(~kStringSelection);
  SetCaretShown(true);
}

// Returns 1 when the key was used, also at either end of the text where nothing moves, so that
// HandleKeyMessage does not treat it as a plain caret move. Without one of the modifier bits in
// mask 3, or with any key but 608 and 609, it returns 0.
int32_t PegString::ExtendSelectionKey(uint16_t key, uint16_t modifiers) {
  if ((modifiers & 3) == 0) return 0;
  const char* text = DataGet();
  const int16_t length = TextLength();
  if (key == 608) {
    if (caret_ == 0 || length == 0) return 1;
    // The first step fixes the opposite end at the old caret; further steps move just the near
    // end. From caret 3, two steps left select 1 to 3.
    if ((flags_ & kStringSelection) == 0) {
      flags_ |= kStringSelection;
      sel_end_ = caret_;
    }
    CaretLeft(text + caret_ - SizeBefore(caret_));
    sel_start_ = caret_;
    DrawSelection();
    CheckSendSignal(kSignalClicked);
    return 1;
  }
  if (key == 609) {
    if (length == 0 || caret_ >= length) return 1;
    if ((flags_ & kStringSelection) == 0) {
      flags_ |= kStringSelection;
      sel_start_ = caret_;
    }
    const int16_t first = first_visible_;
    CaretRight(text + caret_);
    sel_end_ = caret_;
    // When the view has scrolled, the whole field is redrawn; otherwise repainting the text runs
    // is enough.
    if (first != first_visible_) {
      if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
      Draw();
    } else {
      DrawSelection();
    }
    CheckSendSignal(kSignalClicked);
    return 1;
  }
  return 0;
}

// ---- keys ------------------------------------------------------------------------------------

int32_t PegString::HandleKey(uint16_t key) {
  if (flags_ & kStringSelection) {
    if (IsCharacterKey(key)) {
      ReplaceSelection(key);
      flags_ &= static_cast<uint16_t>(~kStringAutoSelect);
      flags_ |= kStringEdited;
      return 1;
    }
    if (key == kKeyBackspace || key == 600) {
      DeleteSelection();
      flags_ &= static_cast<uint16_t>(~kStringAutoSelect);
      flags_ |= kStringEdited;
      return 1;
    }
    if (key == 602 || key == 608 || key == 603 || key == 609) {
      if (key == 602 || key == 608) {
        // With a selection the left keys go to the start of the text and the right keys to its
        // end, by reusing those two cases. The caret is set to 1 because case 602 does nothing for
        // a caret already at 0, and the view would then not be reset.
        key = 602;
        caret_ = 1;
      } else {
        key = 603;
      }
      SetCaretShown(true);
      flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect));
    } else if (key != kKeyEnter && key != 606 && key != 607) {
      // Other keys leave the selection as it is; Esc takes this way to HandleKeyMessage, which
      // restores the text.
      return 0;
    }
  } else {
    HideCaret();
  }
  const char* text = DataGet();
  const int16_t length = TextLength();
  PegScreen* screen = PegGetScreen();
  auto invalidate_client = [&] {
    if (screen != nullptr) screen->Invalidate(client);
  };
  if (IsCharacterKey(key)) {
    // Seen as signed, a limit of 0 or from 0x8000 up skips this test. A full field refuses the
    // character, and the Draw brings back the caret hidden above.
    if (static_cast<int16_t>(max_length_) > 0 && text != nullptr && AtMaxLength(text)) {
      Draw();
      return 0;
    }
    const std::string bytes = KeyBytes(key);
    std::string updated = text != nullptr ? std::string(text) : std::string();
    // The caret may lie behind the end after the text was replaced by a shorter one; insert would
    // throw for a position past the end.
    const int at = caret_ > length ? length : caret_;
    updated.insert(static_cast<size_t>(at), bytes);
    SetTextKeepingView(updated);
    // The pointer is read again because the old one may be gone after the text was set. The caret
    // still has its old value here, and CaretRight moves it over the new character and scrolls if
    // needed.
    if (DataGet() != nullptr) CaretRight(DataGet() + at);
  } else {
    switch (key) {
      case kKeyBackspace:
        if (caret_ == 0 || length == 0) break;
        {
          const int size = SizeBefore(caret_);
          std::string updated(text);
          // CaretLeft measures the character, so it has to run while the old text is in place;
          // caret_ is then where the erasing starts. For "A", 0xEC 0x41, "B" with the caret at 3,
          // it moves to 1, two bytes go, and "AB" is left.
          CaretLeft(text + caret_ - size);
          updated.erase(static_cast<size_t>(caret_), static_cast<size_t>(size));
          SetTextKeepingView(updated);
          if (TextLength() > 0) AdjustScroll();
        }
        break;
      case 600:
        if (length == 0 || caret_ >= length) break;
        {
          std::string updated(text);
          // Removes the character after the caret, so the caret offset stays and just the view may
          // need correcting.
          updated.erase(static_cast<size_t>(caret_), static_cast<size_t>(SizeAt(caret_)));
          SetTextKeepingView(updated);
          last_visible_ = LastVisibleIndex(first_visible_);
          // As in AdjustScroll, a text whose end has come into view is moved right to fill the
          // client, but not so far that the caret drops out on the left.
          if (TextLength() - SizeAt(last_visible_) == last_visible_) {
            first_visible_ = FirstVisibleFor(last_visible_);
            if (first_visible_ > caret_) first_visible_ = caret_;
            caret_x_ = I16(client.left + 1 + WidthOf(first_visible_, caret_ - first_visible_));
          }
          invalidate_client();
        }
        break;
      case kKeyEnter: CheckSendSignal(13); break;
      case 602:
        if (caret_ != 0) {
          caret_ = 0;
          first_visible_ = 0;
          last_visible_ = LastVisibleIndex(0);
          caret_x_ = I16(client.left + 1);
          caret_y_ = client.top;
          invalidate_client();
        }
        break;
      case 603:
        if (length == 0) break;
        // The caret position is measured as if nothing were scrolled, then whole characters are
        // scrolled off until it is inside the right edge.
        caret_x_ = I16(client.left + 1 + WidthOf(0, length));
        first_visible_ = 0;
        while (caret_x_ >= client.right && first_visible_ < length) {
          const int s = SizeAt(first_visible_);
          caret_x_ = I16(caret_x_ - WidthOf(first_visible_, s));
          first_visible_ = I16(first_visible_ + s);
        }
        caret_ = length;
        caret_y_ = client.top;
        invalidate_client();
        break;
      case 606: CheckSendSignal(11); break;
      case 607: CheckSendSignal(12); break;
      case 608:
        if (caret_ == 0 || length == 0) break;
        CaretLeft(text + caret_ - SizeBefore(caret_));
        invalidate_client();
        break;
      case 609:
        if (length == 0) break;
        if (caret_ == 0) {
          CaretRight(text);
        } else if (caret_ >= 1 && PegIsLeadByte(static_cast<uint8_t>(text[caret_ - 1]))) {
          if (caret_ + 1 < length) CaretRight(text + caret_);
        } else if (caret_ < length) {
          CaretRight(text + caret_);
        }
        invalidate_client();
        break;
      // A key that means nothing here is reported as unused; drawing again shows the caret hidden
      // at the start.
      default: Draw(); return 0;
    }
  }
  // Caret moves and the signal keys get here too, so the mark means that a key was handled, not
  // that the text changed. HandleLoseFocus sends signal 10 when it is set.
  flags_ |= kStringEdited;
  return 1;
}

// Selects the text as on focus gain, automatic mark included, so the next pointer press is again
// ignored unless accept_first_tap_ is set. The caller has to draw.
void PegString::SelectWholeAgain() {
  if (TextLength() == 0) return;
  sel_start_ = 0;
  sel_end_ = TextLength();
  flags_ |= kStringSelection | kStringAutoSelect;
  SetCaretShown(false);
  HideCaret();
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
}

void PegString::HandleKeyMessage(const PegMessage& message) {
  const uint16_t key = message.iData;
  // Selection by keys comes before the style test, so it works in a field that cannot be edited
  // too. When it returns 0, the key is handled as without modifiers.
  if ((message.KeyModifiers() & 7) != 0 && ExtendSelectionKey(key, message.KeyModifiers()) != 0) return;
  // While the pointer is dragging a selection, keys are dropped, since they would move the caret
  // and text under the drag.
  if ((flags_ & kStringDragging) || (style & kStringEditable) == 0) return;
  if (HandleKey(key) != 0) {
    // A field its scrolling window shows only in part (the user scrolled
    // it away, or the window shrank below it) comes back into view with
    // what is typed, so that the caret is seen; a key that moved the focus
    // on leaves the view to the new focus. The window that scrolls is the
    // nearest one that does: a form's page may sit in a scrolling area.
    PegPresentationManager* manager = PegGetPresentationManager();
    if (manager != nullptr && manager->PeekFocus() == this) PegScrollAreaToShow(this, outer);
    Draw();
    if (!IsQuietKey(key)) CheckSendSignal(9);
    return;
  }
  if (key == kKeyEnter) {
    if ((flags_ & (kStringCaretShown | kStringAutoSelect)) == 0) return;
    CheckSendSignal(10);
    flags_ &= static_cast<uint16_t>(~kStringEdited);
    if (TextLength() > 0) {
      SelectWholeAgain();
      Draw();
    }
    CheckSendSignal(13);
    return;
  }
  if (key == kKeyEsc) {
    // With nothing to take back (the text is still the one it had on focus
    // gain) Esc is the holder's: a dialog's Cancel, say.
    const char* now = DataGet() != nullptr ? DataGet() : "";
    if (focus_copy_ == nullptr ? TextLength() == 0 : std::strcmp(now, focus_copy_) == 0) {
      PegThing::HandleMessage(message);
      return;
    }
    // No copy means that the field had no text on focus gain, so taking back means emptying it.
    // The text then equals that earlier state, and a second Esc goes to the base class.
    if (focus_copy_ == nullptr) {
      if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
      SetText("");
      flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect));
      SetCaretShown(true);
    } else {
      const std::string saved = focus_copy_;
      SetTextKeepCaret(saved.c_str());
      // The restored text is shown from its start and selected whole, as after gaining the focus.
      // The copy is kept, so further changes can be taken back again.
      first_visible_ = 0;
      last_visible_ = LastVisibleIndex(0);
      caret_ = 0;
      SelectWholeAgain();
    }
    Draw();
    return;
  }
  PegThing::HandleMessage(message);
}

// ---- pointer -----------------------------------------------------------------------------------

void PegString::SetCaretFromPoint(uint32_t point) {
  const PegPoint p = PegUnpackPoint(point);
  const char* text = DataGet();
  const int length = TextLength();
  const int L = client.left, R = client.right;
  const int x = p.x;
  if (length == 0 || x < L - 12) {
    caret_ = 0;
    first_visible_ = 0;
    caret_x_ = I16(L + 1);
    caret_y_ = client.top;
    return;
  }
  int target = 0;
  if (x <= L + 1) {
    // Scrolls back until about a quarter of the client shows earlier text; pen follows the
    // character that was first, and the caret goes before it. With client 10 to 110 and 10-pixel
    // characters, pen goes 11, 21, 31, 41, target is 31, and the walk passes the three characters
    // that came in.
    int pen = L + 1;
    while (first_visible_ > 0 && pen < L + (R - L) / 4) {
      const int s = SizeBefore(first_visible_);
      first_visible_ = I16(first_visible_ - s);
      pen += WidthOf(first_visible_, s);
    }
    caret_ = first_visible_;
    target = pen - L;
  } else if (x > R + 12) {
    // Far to the right the view is laid out from the last character back, so that the end of the
    // text is visible with the caret behind it.
    last_visible_ = I16(length - (length >= 2 && PegIsLeadByte(static_cast<uint8_t>(text[length - 2])) ? 2 : 1));
    first_visible_ = FirstVisibleFor(last_visible_);
    caret_ = I16(length);
    caret_x_ = I16(L + 1 + WidthOf(first_visible_, length - first_visible_));
    caret_y_ = client.top;
    return;
  } else if (x < R - 1) {
    caret_ = first_visible_;
    target = x - L;
  } else {
    last_visible_ = LastVisibleIndex(first_visible_);
    // At the right edge pen starts at the end of the visible text; scrolling shifts it left until
    // it is within three quarters of the client or the text ends, which leaves new text to the
    // right of the caret for the drag to go on.
    int pen = L + WidthOf(first_visible_, last_visible_ + SizeAt(last_visible_) - first_visible_);
    while (pen > L + ((3 * (R - L)) >> 2) && last_visible_ + SizeAt(last_visible_) < length) {
      const int s = SizeAt(first_visible_);
      pen -= WidthOf(first_visible_, s);
      first_visible_ = I16(first_visible_ + s);
      last_visible_ = LastVisibleIndex(first_visible_);
    }
    caret_ = first_visible_;
    target = pen - L;
  }
  // Starts at 1 for the pixel between the client edge and the text. Whole characters are passed
  // while they end at or before target.
  int acc = 1;
  while (caret_ < length) {
    const int s = SizeAt(caret_);
    const int w = WidthOf(caret_, s);
    if (acc + w <= target) {
      caret_ = I16(caret_ + s);
      acc += w;
      continue;
    }
    // The pointer is inside this character, and the nearer side wins, a tie going to the left.
    // With acc 21 and a width of 10, target 27 is 6 from the left and 4 from the right, so the
    // caret goes after it; target 25 leaves it before.
    if (w > 0 && target - acc > w + acc - target) {
      caret_ = I16(caret_ + s);
      acc += w;
    }
    break;
  }
  caret_x_ = I16(L + acc);
  caret_y_ = client.top;
  last_visible_ = LastVisibleIndex(first_visible_);
  // A boundary at the right edge may lie behind the last character that fits; the view then moves
  // on until the caret is inside it, except at the end of the text.
  while (caret_ > last_visible_ + SizeAt(last_visible_) - 1 && caret_ < length) {
    const int s = SizeAt(first_visible_);
    caret_x_ = I16(caret_x_ - WidthOf(first_visible_, s));
    first_visible_ = I16(first_visible_ + s);
    last_visible_ = LastVisibleIndex(first_visible_);
  }
}

void PegString::HandlePointerMove(const PegMessage& message) {
  const PegPoint p = PegUnpackPoint(message.Point());
  const int width = platform::LcdWidth();
  if (p.x < 0 || p.x > width || (flags_ & kStringDragging) == 0) return;
  const int moved = p.x > last_pointer_x_ ? p.x - last_pointer_x_ : last_pointer_x_ - p.x;
  // A drag starts after 2 pixels of movement, so that a slightly shaky tap still just places the
  // caret.
  if (drag_just_started_ != 0) {
    if (moved < 2) return;
    drag_just_started_ = 0;
  } else if (moved < 2 && !(p.x < 3 || p.x > width - 3)) {
    return;
  }
  last_pointer_x_ = p.x;
  const int16_t before = caret_;
  SetCaretFromPoint(message.Point());
  if (caret_ == before || caret_ == anchor_) return;
  // The anchor from the pointer press stays one end and the caret becomes the other. With anchor
  // 4, caret 2 selects 2 to 4; moving on to 7 sets the end to 7 and pulls the start from 2 up to
  // 4.
  if (caret_ < anchor_) {
    sel_start_ = caret_;
    if (sel_end_ > anchor_) sel_end_ = anchor_;
  } else {
    sel_end_ = caret_;
    if (sel_start_ < anchor_) sel_start_ = anchor_;
  }
  SetCaretShown(false);
  flags_ |= kStringSelection;
  DrawSelection();
}

void PegString::HandlePointerDown(const PegMessage& message) {
  // The press that follows the automatic selection keeps it, and no pointer capture is taken;
  // HandlePointerUp then clears the mark, so the next press places the caret. With
  // accept_first_tap_ set, the first press counts at once.
  if ((flags_ & kStringAutoSelect) && accept_first_tap_ == 0) return;
  // Moves are handled just with the capture, so the drag goes on when the pointer leaves the
  // field; HandlePointerUp gives it back.
  CapturePointer();
  last_pointer_x_ = PegUnpackPoint(message.Point()).x;
  drag_just_started_ = 1;
  SetCaretFromPoint(message.Point());
  // An empty range at the caret: if HandlePointerUp still finds both ends equal, it was a tap and
  // not a selection.
  anchor_ = sel_start_ = sel_end_ = caret_;
  if (TextLength() > 0) {
    SetCaretShown(false);
    flags_ &= static_cast<uint16_t>(~kStringSelection);
    flags_ |= kStringDragging;
  } else {
    // An empty text has nothing to select, so no drag starts and the caret shows at once.
    flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringDragging));
    SetCaretShown(true);
  }
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  HideCaret();
  Draw();
}

void PegString::HandlePointerUp(const PegMessage& message) {
  (void)message;
  PegScreen* screen = PegGetScreen();
  if (flags_ & kStringAutoSelect) {
    flags_ &= static_cast<uint16_t>(~kStringAutoSelect);
    // This was the press HandlePointerDown ignored: the selection stays and there is no capture to
    // release. The automatic mark is already cleared, which lets the next press through.
    if (accept_first_tap_ == 0) return;
    accept_first_tap_ = 0;
    flags_ &= static_cast<uint16_t>(~(kStringDragging | kStringSelection));
    SetCaretShown(true);
    if (screen != nullptr) screen->Invalidate(client);
    Draw();
    ReleasePointer();
    return;
  }
  if ((status & kStatusHasCapture) == 0) return;
  if (flags_ & kStringDragging) {
    flags_ &= static_cast<uint16_t>(~kStringDragging);
    // Both ends equal means a tap: the caret is shown where the press put it. Otherwise the
    // selection stays, with no caret, and the holder is told by a signal.
    if (sel_start_ == sel_end_) {
      SetCaretShown(true);
      flags_ &= static_cast<uint16_t>(~kStringSelection);
      if (screen != nullptr) screen->Invalidate(client);
      Draw();
    } else {
      SetCaretShown(false);
      flags_ |= kStringSelection;
      CheckSendSignal(kSignalClicked);
    }
  }
  ReleasePointer();
}

// ---- messages --------------------------------------------------------------------------------

void PegString::HandleGainFocus(bool focus_copy) {
  const int16_t length = TextLength();
  if (length > 0) {
    sel_start_ = 0;
    sel_end_ = length;
    if (focus_copy) RememberText();
    flags_ |= kStringSelection | kStringAutoSelect;
    caret_ = 0;
    SetCaretShown(false);
  } else {
    flags_ &= static_cast<uint16_t>(~(kStringSelection | kStringAutoSelect));
    caret_ = 0;
    // The flag is set directly, because AttachCursor below makes this field the owner and enables
    // the cursor from it.
    flags_ |= kStringCaretShown;
    caret_x_ = I16(client.left + 1);
    caret_y_ = client.top;
  }
  flags_ &= static_cast<uint16_t>(~kStringEdited);
  AttachCursor();
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
  Draw();
}

void PegString::HandleLoseFocus(bool focus_copy) {
  // Must come before ClearMarks, which clears the edited mark, and before the focus copy is
  // dropped at the end.
  if (flags_ & kStringEdited) CheckSendSignal(10);
  HideCaret();
  ClearMarks();
  if (focus_copy) accept_first_tap_ = 0;
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  Draw();
  if (focus_copy) ForgetText();
}

int32_t PegString::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgHide:
      PegThing::HandleMessage(message);
      HideCaret();
      ClearMarks();
      return 0;
    case kMsgPointerMove:
      // Without the capture the pointer is just passing over the field, which is left to the base
      // class.
      if ((status & kStatusHasCapture) == 0) return PegThing::HandleMessage(message);
      HandlePointerMove(message);
      return 0;
    case kMsgPointerDown: HandlePointerDown(message); return 0;
    case kMsgPointerUp: HandlePointerUp(message); return 0;
    case kMsgGainFocus:
      PegThing::HandleMessage(message);
      HandleGainFocus(true);
      return 0;
    case kMsgLoseFocus:
      PegThing::HandleMessage(message);
      HandleLoseFocus(true);
      return 0;
    case kMsgParentResized:
      UpdateCaretPosition();
      return PegThing::HandleMessage(message);
    case kMsgKey: HandleKeyMessage(message); return 0;
    case kMsgCut:
      // Nothing selected, nothing is cut: the text is not changed.
      if ((flags_ & kStringSelection) == 0) return 0;
      // Copied first, as deleting clears the selection that CopySelection reads.
      CopySelection();
      DeleteSelection();
      flags_ |= kStringEdited;
      Draw();
      CheckSendSignal(9);
      return 0;
    case kMsgCopy: CopySelection(); return 0;
    case PegSignalType(1028, kSignalClicked): {
      // The user's Paste command: the clipboard a paste takes first (the
      // desktop's newer text becomes the kit's clipboard; nothing while
      // the desktop holds something newer that cannot be taken), then a
      // paste as any other. A paste message alone pastes the kit's
      // clipboard as it is (texts pasted through a clipboard of the
      // moment).
      if ((style & kStringEditable) == 0) return 0;
      const PegClipboard* clipboard = KitClipboardHooks().ClipboardForPaste();
      if (clipboard == nullptr || !clipboard->HasFormat(0)) return 0;
      // The message is sent on as a paste through HandleMessage, so that a derived class that
      // handles pastes itself sees this one too.
      PegMessage paste = message;
      paste.type = kMsgPaste;
      return HandleMessage(paste);
    }
    case kMsgPaste:
      if ((style & kStringEditable) == 0) return 0;
      if (!PasteClipboard()) return 0;
      flags_ |= kStringEdited;
      CheckSendSignal(9);
      return 0;
    case 47:
      if ((style & kStringEditable) == 0) return 0;
      if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
      SetText("");
      // With the text gone this sets the field up as on focus gain: caret shown at the left, marks
      // cleared and the cursor attached.
      HandleMessage(PegMessage(kMsgGainFocus));
      Draw();
      CheckSendSignal(9);
      return 0;
    case kMsgModalStart: {
      PegModalOwner** holder = message.Pointer<PegModalOwner*>();
      if (holder == nullptr) return 0;
      // This snapshot lives just for the call; the slot gets a clone, which stays after it is
      // destroyed.
      PegStringInputState snapshot(this);
      SetHeldInputState(holder, snapshot);
      return 0;
    }
    case kMsgModalOwner: ClearMarks(); return 0;
    case kSelectAllSignal: SelectAll(); return 0;
    default: return PegThing::HandleMessage(message);
  }
}

// For holders that manage the focus copy themselves: it is neither taken on gaining the focus nor
// dropped on losing it, and accept_first_tap_ survives the loss. Other messages are handled as
// usual.
int32_t PegString::HandleMessageNoFocusCopy(const PegMessage& message) {
  if (message.type == kMsgGainFocus) {
    PegThing::HandleMessage(message);
    HandleGainFocus(false);
    return 0;
  }
  if (message.type == kMsgLoseFocus) {
    PegThing::HandleMessage(message);
    HandleLoseFocus(false);
    return 0;
  }
  return HandleMessage(message);
}

// ---- clipboard --------------------------------------------------------------------------------

void PegString::CopySelection() {
  const char* text = DataGet();
  PegPresentationManager* manager = PegGetPresentationManager();
  if ((flags_ & kStringSelection) == 0 || text == nullptr || manager == nullptr) return;
  const int16_t length = TextLength();
  if (sel_start_ <= 0 && sel_end_ >= length) {
    manager->SetClipboardText(text);
    return;
  }
  // The selection may be older than the text, so both ends are limited to it; a range that becomes
  // empty leaves the clipboard as it was.
  const int start = sel_start_ < 0 ? 0 : sel_start_;
  const int end = sel_end_ > length ? length : sel_end_;
  if (end <= start) return;
  const std::string part(text + start, static_cast<size_t>(end - start));
  manager->SetClipboardText(part.c_str());
}

// Works out what the text would become with the line pasted, without changing anything, so that
// PasteClipboard can check the length first. A selection in an editable field is replaced: "12345"
// with 1 to 3 selected and "9" pasted gives "1945". Otherwise the line goes in at the caret.
std::string PegString::TextAfterPaste(const std::string& line) const {
  const char* data = DataGet();
  const std::string old = data != nullptr ? data : "";
  const int16_t length = TextLength();
  if (length > 0 && (flags_ & kStringSelection) != 0 && (style & kStringEditable) != 0) {
    if (sel_start_ < 1 && sel_end_ >= length) return line;
    const size_t start = static_cast<size_t>(sel_start_ < 0 ? 0 : sel_start_);
    const size_t end = static_cast<size_t>(sel_end_ > length ? length : sel_end_);
    return old.substr(0, start) + line + old.substr(end);
  }
  const size_t at = static_cast<size_t>(caret_ < 0 ? 0 : caret_ > length ? length : caret_);
  return old.substr(0, at) + line + old.substr(at);
}

bool PegString::PasteClipboard() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  const std::string clip = manager->GetClipboardText();
  const size_t lineLength = FirstLineLength(clip);
  // An empty clipboard, or one that starts with a line end, pastes nothing and keeps the
  // selection.
  if (lineLength == 0) return false;
  if (ExceedsMaxLength(TextAfterPaste(clip.substr(0, lineLength)).c_str())) {
    // A text that does not fit is refused whole: a part of it would be a
    // different number or name than the one the user copied.
    PegRunTooLongStringBox();
    return false;
  }
  // The selection is removed after the length check, so that a refused paste leaves text and
  // selection as they were.
  if (TextLength() > 0 && (flags_ & (kStringSelection | kStringAutoSelect))) DeleteSelection();
  const int16_t first = first_visible_;
  if (TextLength() == 0) {
    SetTextKeepCaret(clip.c_str());
    first_visible_ = first;
    caret_ = TextLength();
  } else {
    const std::string old = DataGet();
    const size_t at = static_cast<size_t>(caret_ > TextLength() ? TextLength() : caret_);
    SetTextKeepCaret((old.substr(0, at) + clip + old.substr(at)).c_str());
    first_visible_ = first;
    caret_ = I16(static_cast<int>(at + clip.size()));
    if (caret_ > TextLength()) caret_ = TextLength();
  }
  last_visible_ = LastVisibleIndex(first_visible_);
  // When the caret has gone past the visible part, the view is laid out backwards from the caret,
  // which then stands near the right edge.
  if (caret_ > last_visible_) {
    last_visible_ = caret_;
    first_visible_ = FirstVisibleFor(caret_);
  }
  if (first_visible_ > caret_) first_visible_ = caret_;
  caret_x_ = I16(client.left + 1 + WidthOf(first_visible_, caret_ - first_visible_));
  caret_y_ = client.top;
  flags_ &= static_cast<uint16_t>(~kStringSelection);
  SetCaretShown(true);
  if (PegScreen* screen = PegGetScreen()) {
    screen->BeginDraw(this);
    HideCaret();
    Draw();
    screen->EndDraw();
  }
  return true;
}

// ---- drawing ---------------------------------------------------------------------------------

void PegString::DrawRecessedFrame(const PegRect& rect) {
  PegScreen* screen = PegGetScreen();
  screen->Rectangle(this, rect, PegColor{0x8410, colors[0], kColorFill}, 1);
  if (recess_shading_ == 0) return;
  PegRect r = rect;
  // The shading lies inside the one-pixel border: three rows at the top and one column at the
  // left. Each call must come after the border's fill, which would cover it.
  r.Shrink(1);
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, colors[0], kColorFill}, 1);
  };
  line(r.left, r.top, r.right, r.top, 0xEF3D);
  line(r.left, r.top + 1, r.right, r.top + 1, 0xEF7D);
  line(r.left, r.top + 2, r.right, r.top + 2, 0xF7BE);
  line(r.left, r.top, r.left, r.bottom, 0xDEFB);
}

void PegString::DrawFrame(uint16_t fill) {
  PegScreen* screen = PegGetScreen();
  switch (style & kFrameMask) {
    case kFramePlain: screen->Rectangle(this, outer, PegColor{0xC618, fill, kColorFill}, 0); break;
    case kFrameThin:
    case kFrameRaised:
    case kFrameRecessed: DrawRecessedFrame(outer); break;
    // Other frame styles draw nothing here; the field then has just the background that Draw
    // painted.
    default: break;
  }
}

// Draws the bytes from up to but not including to, and moves x behind them, so that runs drawn one
// after another join up. An empty range draws nothing and leaves x in place.
void PegString::DrawRun(int from, int to, int16_t& x, const PegColor& colour) {
  const char* text = DataGet();
  if (text == nullptr || to <= from) return;
  PegThing::DrawText(PegPackPoint(x, I16(client.top + 1)), text + from, colour, font_, I16(to - from));
  x = I16(x + WidthOf(from, to - from));
}

void PegString::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  screen->BeginDraw(this);
  // The caret is taken off before the field is painted and shown again at the end, once the text
  // beneath it is in place.
  if (flags_ & kStringCaretShown) HideCaret();
  const PegColor normal{colors[2], colors[0], background_flags_};
  screen->Rectangle(this, outer, normal, 0);
  DrawFrame(colors[0]);
  const PegRect saved = clip;
  clip.Intersect(client);
  if (DataGet() != nullptr) {
    if (flags_ & kStringSelection) {
      DrawSelection();
    } else {
      screen->Rectangle(this, client, normal, 0);
      last_visible_ = LastVisibleIndex(first_visible_);
      int16_t x = I16(client.left + 1);
      // Draws up to the end of the last character that fits, which may have two bytes; nothing
      // beyond the right edge is drawn.
      DrawRun(first_visible_, last_visible_ + SizeAt(last_visible_), x, normal);
    }
  }
  if ((flags_ & kStringCaretShown) && PegHasTextCursor() && PegGetCursorOwner() == this)
    PegGetTextCursor()->Show(PegPoint{caret_x_, caret_y_}, false, -1);
  // Children may lie outside the text area, so the full clip is put back before they draw.
  clip = saved;
  DrawChildren();
  screen->EndDraw();
}

// Repaints the text area in three runs: before, inside and after the selection. With bytes 2 to 8
// visible and 4 to 6 selected, the runs are 2 to 4, 4 to 6 and 6 to 8. It has its own BeginDraw
// and clip, so it can be called from Draw or alone.
void PegString::DrawSelection() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Invalidate(client);
  screen->BeginDraw(this);
  const PegRect saved = clip;
  clip.Intersect(client);
  HideCaret();
  const PegColor normal{colors[2], colors[0], kColorFill};
  const PegColor selected{colors[3], colors[1], kColorFill};
  screen->Rectangle(this, client, normal, 0);
  last_visible_ = LastVisibleIndex(first_visible_);
  const int end_visible = last_visible_ + SizeAt(last_visible_);
  int16_t x = I16(client.left + 1);
  // Both ends are limited to the visible part. A selection that starts left of the view makes the
  // first run empty; one that lies wholly to the right leaves the first run to cover everything
  // and the second empty.
  const int start = sel_start_ < first_visible_ ? first_visible_ : sel_start_;
  const int stop = sel_end_ > end_visible ? end_visible : sel_end_;
  DrawRun(first_visible_, start < end_visible ? start : end_visible, x, normal);
  DrawRun(start, stop, x, selected);
  // For a selection that ends left of the view, this run starts at first_visible_ and draws all of
  // the visible text.
  if (sel_end_ < end_visible) DrawRun(sel_end_ > first_visible_ ? sel_end_ : first_visible_, end_visible, x, normal);
  clip = saved;
  screen->EndDraw();
}
