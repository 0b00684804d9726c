/*
 * Breaks one text into lines, keeps the start offsets of a window of those lines, and draws rows
 * from top_line_ down inside the client area. Changes of text, font, size or scroll mode go
 * through Relayout, which recounts the lines and visible rows and pulls the top line back into
 * range. Drawing fetches its lines through GetLineText, which rebuilds the table when a line lies
 * outside the window. The table holds offsets into text_, so a new text needs a Relayout before a
 * line is read. Scroll messages and two key codes move the view, and appending drops the oldest
 * text to stay within the limit.
 */
#include "guikit/widgets/text/text_box.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/widget_text.h"
#include "storage/objects/calc_chars.h"

namespace {


// Width of the one character at p in font (0 without a screen).
int16_t CharWidth(const char* p, const PegFont* font) {
  // Without a screen each character measures 0, so lines then break at line ends and not by width.
  PegScreen* screen = PegGetScreen();
  return screen != nullptr ? screen->TextWidth(p, font, I16(PegCharSize(p))) : 0;
}

// Skips n whole characters of text (fewer when it ends first).
const char* SkipChars(const char* text, size_t n) {
  while (n-- > 0 && *text != 0) text += PegCharSize(text);
  return text;
}

}  // namespace

PegTextBox::PegTextBox(const PegRect& rect, uint16_t box_id, uint16_t box_style, const char* text,
                       uint16_t max_length)
    : PegWindow(rect, box_style),
      PegTextThing(text, static_cast<uint16_t>(box_style & (kTextBoxCopyText | kTextBoxEditable)), 8) {
  id = box_id;
  type_code = kTypeTextBox;
  colors[0] = 0xFFFF;
  colors[1] = 0x45BC;
  colors[2] = 0x5ACB;
  colors[3] = 0xFFFF;
  max_length_ = std::min<uint16_t>(max_length, kTextBoxLongest);
  line_height_ = static_cast<uint16_t>(WidgetTextHeight("A", font_) + 2);
  if (box_style & (kTextBoxEditable | kTextBoxEditableAlt)) {
    status |= kStatusWindowMark;
  } else {
    status &= static_cast<uint16_t>(~(kStatusWindowMark | kStatusAcceptsFocus | kStatusSelectable));
  }
  // One slot more than the cache holds: the last stays kTextBoxNoLine, so GetLineText can read the
  // entry after any cached line. The table must exist before Relayout fills it.
  line_starts_ = new uint16_t[kTextBoxCachedLines + 1];
  std::fill(line_starts_, line_starts_ + kTextBoxCachedLines + 1, kTextBoxNoLine);
  Relayout();
  // The base class took the text before max_length_ was set, so a text over the limit is cut here,
  // once the line table is ready for the layout SetText does.
  if (text_ != nullptr && max_length_ != kTextBoxNoLimit && length_ > max_length_) PegTextBox::SetText(text_);
}

PegTextBox::~PegTextBox() { delete[] line_starts_; }

// ---- lines ------------------------------------------------------------------------------------

const char* PegTextBox::NextLineStart(const char* start, int16_t width, int16_t step) {
  // Returns the start of the line after the one at start, or null when the text ends first. A
  // single '\n' as the last character opens no further line.
  if (start == nullptr) return nullptr;
  if (step < 0 && start == text_) return text_;
  // Horizontal scrolling needs widths even without wrapping, because the bar's range comes from
  // widest_line_. With neither, the measuring is skipped and widest_line_ is left alone.
  const bool measure = (style & (kTextBoxWordWrap | kTextBoxCharWrap)) != 0 ||
                       (scroll_mode_ & (kScrollHAlways | kScrollHAuto)) != 0;
  const char* candidate = start;
  int line_width = 0;
  const char* p = start;
  for (;;) {
    const char c = *p;
    if (c == 0) return nullptr;
    if (c == '\r') return p[1] == '\n' ? p + 2 : p + 1;
    if (c == '\n') return p[1] == 0 ? nullptr : p + 1;
    const int size = PegCharSize(p);
    // Set before the width test, so a space that overflows still ends the current line and the
    // next one starts with the word after it.
    if (c == ' ') candidate = p + 1;
    if (measure) {
      line_width += CharWidth(p, font_);
      if (line_width > widest_line_) widest_line_ = I16(line_width);
      // A line must stay narrower than width. With width 50 and characters 10 wide, "ab cdef"
      // reaches 50 at 'd'; word wrap goes back to the candidate at index 3, giving "ab " and
      // "cdef".
      if (line_width >= width) {
        // A character that alone is wider than the box stays on its own line
        // (breaking before it would start the same line again forever).
        const char* after = p[size] != 0 ? p + size : nullptr;
        if (style & kTextBoxCharWrap) return p != start ? p : after;
        if (style & kTextBoxWordWrap) {
          if (candidate != start) return candidate;
          return p != start ? p : after;
        }
      }
    }
    // Set after the width test, unlike the space: a comma or hyphen that itself overflows moves
    // down with its word if an earlier break exists.
    if (c == ',' || c == '-') candidate = p + 1;
    p += size;
  }
}

// Walks from the start of the text, since only a window of line starts is stored. Gives null when
// the text has n lines or fewer.
const char* PegTextBox::SkipLines(int16_t n) {
  const char* p = text_;
  for (int i = 0; p != nullptr && i < n; ++i) p = NextLineStart(p, WrapWidth(), 1);
  return p;
}

void PegTextBox::BuildLineTable(int16_t first, bool count_all) {
  if (first < 0) first = 0;
  first_cached_ = last_cached_ = first;
  // Reset before SkipLines, whose walk measures too, so a full count also covers the lines ahead
  // of the window.
  widest_line_ = 0;
  std::fill(line_starts_, line_starts_ + kTextBoxCachedLines, kTextBoxNoLine);
  const char* p = SkipLines(first);
  // Reached with no text or when first lies past the last line; the count falls back to 1, so the
  // scroll range never becomes empty.
  if (p == nullptr) {
    total_lines_ = 1;
    CountVisibleLines();
    return;
  }
  // The skipped lines are counted up front; the loops below add the rest, first those that fit the
  // table and then those beyond it.
  if (count_all) total_lines_ = first;
  int n = 0;
  while (p != nullptr && n < kTextBoxCachedLines) {
    line_starts_[n++] = static_cast<uint16_t>(p - text_);
    if (count_all) ++total_lines_;
    p = NextLineStart(p, WrapWidth(), 1);
  }
  last_cached_ = I16(first + n - 1);
  while (count_all && p != nullptr) {
    ++total_lines_;
    p = NextLineStart(p, WrapWidth(), 1);
  }
  // The row height follows the line count (one line is drawn closer).
  if (count_all) CountVisibleLines();
}

const char* PegTextBox::GetLineText(int16_t line, int16_t* length) {
  if (text_ == nullptr) return nullptr;
  if (line < first_cached_) {
    BuildLineTable(I16(line - 25), false);
  } else if (line > last_cached_) {
    BuildLineTable(I16(line - 50), false);
  }
  const int index = line - first_cached_;
  // Callers must expect null here: the line may not exist even after the rebuild.
  if (index < 0 || index >= kTextBoxCachedLines || line_starts_[index] == kTextBoxNoLine) return nullptr;
  const char* start = text_ + line_starts_[index];
  if (length != nullptr) {
    int n;
    if (line_starts_[index + 1] != kTextBoxNoLine) {
      n = line_starts_[index + 1] - line_starts_[index];
    } else {
      const char* p = start;
      while (*p != 0 && *p != '\r' && *p != '\n') p += PegCharSize(p);
      n = static_cast<int>(p - start);
    }
    // The second byte of a two-byte character may have the value of a line end, so a byte that
    // follows a lead byte is not stripped.
    const auto after_lead = [&](int at) { return at > 0 && PegIsLeadByte(static_cast<uint8_t>(start[at - 1])); };
    // The stored offsets include the line end. For "ab\r\ncd" the starts are 0 and 4, so the
    // length 4 loses '\n' and then '\r', leaving 2; the order matters for that pair.
    if (n > 0 && start[n - 1] == '\n' && !after_lead(n - 1)) --n;
    if (n > 0 && start[n - 1] == '\r' && !after_lead(n - 1)) --n;
    *length = I16(n);
  }
  return start;
}

uint16_t PegTextBox::LineOffset(int16_t line) {
  const char* start = GetLineText(line, nullptr);
  return start != nullptr ? static_cast<uint16_t>(start - text_) : kTextBoxNoLine;
}

// ---- layout -----------------------------------------------------------------------------------

uint16_t PegTextBox::RowHeight() {
  // SetFont stores the bare text height while the constructor stores it plus 2, so the shadow's
  // extra 2 is added only where the height does not have it yet.
  if (GetTextShadow() != 0 && total_lines_ > 1 && line_height_ == WidgetTextHeight("A", font_))
    return static_cast<uint16_t>(line_height_ + 2);
  return line_height_;
}

void PegTextBox::CountVisibleLines() {
  const int row = RowHeight();
  // The 4 covers a margin of 2 at the top and the bottom. A client height of 104 with rows of 20
  // gives 100 / 20 = 5 lines.
  visible_lines_ = row != 0 ? I16((client.Height() - 4) / row) : 1;
}

void PegTextBox::Relayout() {
  BuildLineTable(I16(top_line_ - 25), true);
  // Keeps the last page full after the text shrinks: with 12 lines, 5 visible and a top line of
  // 10, the top becomes 7. A text shorter than the page starts at 0.
  if (total_lines_ < top_line_ + visible_lines_) top_line_ = I16(std::max(0, total_lines_ - visible_lines_));
}

void PegTextBox::RelayoutAndCheckBars() {
  Relayout();
  // A non-zero answer means the bars changed, and the rows and wrapping depend on the client area,
  // so the lines are laid out again.
  if ((scroll_mode_ & (kScrollVAuto | kScrollHAuto)) != 0 && CheckAutoScroll() != 0) Relayout();
}

void PegTextBox::InvalidateClient() {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->Invalidate(client);
}

void PegTextBox::SetTopLine(int16_t line) {
  int top = line;
  // Any line past the end is accepted and means the last page, which is why callers pass
  // total_lines_ to show the end.
  if (top + visible_lines_ > total_lines_) top = total_lines_ - visible_lines_;
  top_line_ = I16(std::max(0, top));
  RelayoutAndCheckBars();
  if (IsVisible()) {
    InvalidateClient();
    Draw();
  }
}

void PegTextBox::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  RelayoutAndCheckBars();
}

void PegTextBox::SetScrollMode(uint8_t mode) {
  // Stored ahead of Relayout because NextLineStart reads the mode to decide whether to measure
  // widths.
  scroll_mode_ = mode;
  Relayout();
  PegWindow::SetScrollMode(mode);
}

void PegTextBox::GetVScrollInfo(PegScrollInfo& info) {
  info.minimum = 0;
  info.maximum = (text_ != nullptr && total_lines_ > 1) ? total_lines_ : 1;
  info.current = top_line_;
  info.step = 1;
  info.visible = visible_lines_;
}

void PegTextBox::GetHScrollInfo(PegScrollInfo& info) {
  const int width = client.right - client.left + 1;
  info.minimum = 0;
  info.maximum = I16(widest_line_ + 27);
  info.current = h_offset_;
  // About a sixteenth of the width, and at least 1 for a narrow box: a width of 160 gives a step
  // of 11.
  info.step = I16((width >> 4) + 1);
  info.visible = I16(width - 4);
}

void PegTextBox::SetText(const char* text) {
  const bool cut = text != nullptr && max_length_ != kTextBoxNoLimit && std::strlen(text) + 1 > max_length_;
  if (cut) {
    // The cut copy is the box's own from now on: a borrowed text would
    // otherwise point at a temporary.
    size_t n = max_length_;
    if (max_length_ > 1) {
      // Whole characters only: a lead byte at the cut loses its follower.
      size_t whole = 0;
      while (whole < n) {
        const size_t size = static_cast<size_t>(PegCharSize(text + whole));
        // With a limit of 5 and four one-byte characters before a two-byte one, whole stops at 4,
        // since 4 + 2 would pass 5.
        if (whole + size > n) break;
        whole += size;
      }
      n = whole;
    }
    // Copied before text_ is dropped below, because text may be text_ itself, as in the
    // constructor's call.
    std::string copy(text, n);
    if (!owns_copy_) {
      text_ = nullptr;
      length_ = 0;
      owns_copy_ = 1;
    }
    PegTextThing::SetText(copy.c_str());
  } else {
    PegTextThing::SetText(text);
  }
  Relayout();
  // A view that reaches the last line is set again to the last page, now that the count is new.
  if (top_line_ != 0 && total_lines_ <= top_line_ + visible_lines_) SetTopLine(total_lines_);
  if (scroll_mode_ != 0 && CheckAutoScroll() != 0) {
    // Changed bars can alter the wrapping and so the line count, hence a new layout and a second
    // look at the bars.
    Relayout();
    CheckAutoScroll();
  }
  if (IsVisible()) InvalidateClient();
}

void PegTextBox::SetFont(const PegFont* font) {
  font_ = font;
  line_height_ = static_cast<uint16_t>(WidgetTextHeight("A", font_));
  RelayoutAndCheckBars();
  if (IsVisible()) InvalidateClient();
}

// ---- appending --------------------------------------------------------------------------------

void PegTextBox::AppendText(const char* text, bool redraw) {
  if (text == nullptr || text[0] == 0) return;
  const size_t added = std::strlen(text);
  const bool limited = max_length_ != kTextBoxNoLimit;
  if (text_ == nullptr || text_[0] == 0) {
    if (limited && added > max_length_) text = SkipChars(text, added - max_length_);
    SetText(text);
    return;
  }
  std::string old(text_);
  const size_t total = old.size() + added;
  if (limited && total >= max_length_) {
    // Room is made by dropping the oldest text. With a limit of 100, 90 bytes held and 30 added,
    // excess is 20, so the first 20 go and 70 + 30 fill the limit. SkipChars counts characters, so
    // two-byte ones free more than excess, never less.
    const size_t excess = total - max_length_;
    if (excess > old.size()) {
      old.clear();
      if (added > max_length_) text = SkipChars(text, added - max_length_);
    } else {
      old.erase(0, static_cast<size_t>(SkipChars(old.c_str(), excess) - old.c_str()));
    }
  }
  old += text;
  // The log grows in the box's own buffer, never in a borrowed text.
  if (!owns_copy_) {
    text_ = nullptr;
    length_ = 0;
    owns_copy_ = 1;
  }
  PegTextThing::SetText(old.c_str());
  RelayoutAndCheckBars();
  SetTopLine(total_lines_);
  if (redraw) Draw();
}

// ---- drawing ----------------------------------------------------------------------------------

void PegTextBox::BeginTextClip() {
  // Only the outermost call saves and narrows the clip; a nested one would otherwise save the
  // narrowed clip and the full one would be lost. Each call needs its EndTextClip.
  if (clip_nesting_++ != 0) return;
  saved_clip_ = clip;
  PegRect inner = client;
  inner.left = I16(inner.left + 2);
  inner.top = I16(inner.top + 2);
  inner.right = I16(inner.right - 2);
  inner.bottom = I16(inner.bottom - 2);
  clip = clip & inner;
}

void PegTextBox::EndTextClip() {
  if (clip_nesting_ == 0) return;
  if (--clip_nesting_ == 0) clip = saved_clip_;
}

void PegTextBox::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  PegWindow::Draw();
  BeginTextClip();
  DrawLines();
  EndTextClip();
  screen->EndDraw();
}

void PegTextBox::DrawLines() {
  PegScreen* screen = PegGetScreen();
  if (text_ == nullptr || screen == nullptr) return;
  const int row = RowHeight();
  int16_t x = I16(client.left - h_offset_ + 2);
  int16_t y = I16(client.top + 2);
  // Only rows that fit whole are drawn. With the client from 0 to 103 and rows of 20, they start
  // at 2, 22, 42, 62 and 82; one at 102 would pass the bottom.
  for (int16_t line = top_line_; y + row - 1 < client.bottom && line < total_lines_; ++line) {
    const PegRect band = PegRect::Make(client.left, y, client.right, y + row - 1);
    // Rows that do not touch the invalid area are skipped, so a caller wanting a repaint must
    // invalidate first.
    if (screen->InvalidCount() > 0 && screen->InvalidRect().Overlaps(band)) DrawLine(line, PegPackPoint(x, y), false);
    y = I16(y + row);
  }
}

void PegTextBox::DrawLine(int16_t line, uint32_t point, bool erase) {
  int16_t length = 0;
  const char* start = GetLineText(line, &length);
  if (start == nullptr) return;
  const bool highlighted = line == highlighted_line_;
  PegColor colour{colors[highlighted ? 3 : 2], colors[highlighted ? 1 : 0], 1};
  const PegPoint at = PegUnpackPoint(point);
  PegScreen* screen = PegGetScreen();
  // Comes before the length test, so an empty line still shows its highlight or gets erased.
  if ((highlighted || erase) && screen != nullptr) {
    const PegRect band = PegRect::Make(client.left + 2, at.y, client.right, at.y + RowHeight() - 1);
    screen->Rectangle(this, band, colour, 0);
  }
  if (length <= 0) return;
  colour.flags = 0;
  int16_t x = at.x;
  const uint16_t align = style & kTextBoxAlignMask;
  if (align == kTextBoxAlignRight || align == kTextBoxAlignCentre) {
    const int16_t width = screen != nullptr ? screen->TextWidth(start, font_, length) : 0;
    x = align == kTextBoxAlignRight ? I16(client.right - width)
                                    : I16(client.left + (client.right - client.left + 1 - width) / 2);
  }
  PegThing::DrawText(PegPackPoint(x, at.y), start, colour, font_, length);
}

// ---- messages ---------------------------------------------------------------------------------

int32_t PegTextBox::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgScrollV: {
      const int16_t value = static_cast<int16_t>(message.Word(0) & 0xFFFF);
      if (value == top_line_) return 0;
      InvalidateClient();
      const int16_t old = top_line_;
      Scroll(0, I16(RowHeight() * (old - value)), false);
      top_line_ = value;
      Draw();
      return 0;
    }
    case kMsgScrollH: {
      const int16_t value = static_cast<int16_t>(message.Word(0) & 0xFFFF);
      if (value == h_offset_) return 0;
      const int16_t old = h_offset_;
      // The shift adds up over successive scrolls by the same distance the text moves.
      caret_shift_ = I16(caret_shift_ + old - value);
      h_offset_ = value;
      BeginTextClip();
      Scroll(I16(old - value), 0, true);
      EndTextClip();
      return 0;
    }
    case kMsgKey:
      if (message.iData == 604) {
        // Moves by one page; SetTopLine brings a result before the first line or past the last
        // page back into range.
        SetTopLine(I16(top_line_ - visible_lines_));
        return 0;
      }
      if (message.iData == 605) {
        SetTopLine(I16(top_line_ + visible_lines_));
        return 0;
      }
      break;
    default:
      break;
  }
  return PegWindow::HandleMessage(message);
}

bool PegTextBox::LineUp() {
  if (vscroll_ == nullptr || top_line_ == 0) return false;
  // The step is sent to the scroll bar as a signal instead of setting top_line_ here. False means
  // there is no bar or the first line is already on top.
  vscroll_->HandleMessage(PegMessage(PegSignalType(900, kSignalClicked), vscroll_));
  return true;
}

bool PegTextBox::LineDown() {
  if (vscroll_ == nullptr) return false;
  const PegScrollInfo& info = vscroll_->ScrollInfo();
  // Uses the bar's own figures: with a maximum of 20 and 5 visible, a current line of 15 is the
  // last page and nothing is sent.
  if (info.current + info.visible >= info.maximum) return false;
  vscroll_->HandleMessage(PegMessage(PegSignalType(901, kSignalClicked), vscroll_));
  return true;
}
