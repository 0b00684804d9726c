/*
 * Holds a run of characters in one font and handles its layout, drawing, caret movement, text
 * output, editing and line breaking. Positions are character indexes from 0 to Length, while
 * layout and drawing stop at VisibleCount, which leaves out a hidden last character. Plain text
 * edits change the run in place; inserting other objects or changing the font of a part builds new
 * runs and joins them through JoinMathObjects, so callers must go on with the returned reference.
 * Layout has to come before drawing and hit tests, which work from Box.
 */
#include "mathobjects/string_math_object.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/length_unit_text.h"
#include "framework/canvas/tz_window.h"
#include "guikit/screen/peg_font.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/math_measure.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/shell_services.h"

void GetUnitText(QVString& out, int32_t unit, bool area) {
  MakeLengthUnitText(out, unit < 0 ? 0u : static_cast<uint32_t>(unit), area);
}

namespace {

// A new run is flagged as font 26 only while slots 18 and 26 hold the same font.
uint16_t StartsFont26() { return PegGetFont(18) == PegGetFont(26) ? 1 : 0; }

}  // namespace

StringMathObject::StringMathObject(const QVString& text, uint8_t boxMode, uint8_t hidden)
    : UseFont26(StartsFont26()), HiddenLast(hidden), BoxMode(boxMode) {
  SetText(text);
}

StringMathObject::StringMathObject(const QVString& text, const QVString& label) : StringMathObject(text) {
  Label = label;
}

StringMathObject::StringMathObject(const QVString& text, uint8_t boxMode, uint8_t hidden, const QVString& label)
    : StringMathObject(text, boxMode, hidden) {
  Label = label;
}

void StringMathObject::SetText(const QVString& text) {
  if (text.Contains(9) != 0) {
    std::string copy(text.Text());
    // The replacement writes into its buffer, so it works on a copy and the caller's text stays as
    // it was.
    PegTabsToSpaces(copy.data());
    Text.Assign(copy.c_str());
  } else {
    Text = text;
  }
  RecountLength();
}

// Length counts characters, not bytes, and includes a hidden last one. It must be refreshed after
// each change of Text, because the span, insert and caret methods clamp against it.
void StringMathObject::RecountLength() { Length = static_cast<uint16_t>(Text.CharCount()); }

const PegFont* StringMathObject::GetFont() const { return UseFont26 != 0 ? MathFont26() : MathFont25(); }

const PegFont* StringMathObject::SetFont(const PegFont* font) {
  UseFont26 = IsMathFont26(font) ? 1 : 0;
  return GetFont();
}

bool StringMathObject::GetFontAt(const MathPosition& pos, const PegFont*& font) const {
  if (pos.object.Raw() != this) return false;
  font = GetFont();
  return true;
}

void StringMathObject::SetHiddenLast(bool hidden) {
  HiddenLast = hidden ? 1 : 0;
  RecountLength();
}

int16_t StringMathObject::VisibleCount() const {
  const int16_t n = Text.CharCount();
  // The test for n > 0 matters because an empty run can still carry the hidden flag, for example
  // an empty span copied from the end of a run.
  return static_cast<int16_t>(HiddenLast != 0 && n > 0 ? n - 1 : n);
}

int16_t StringMathObject::VisibleBytes() const {
  return static_cast<int16_t>(PegBytesOfChars(Text.Text(), VisibleCount()));
}

uint16_t StringMathObject::LastCharacter() const { return Text.LastChar(); }

int16_t StringMathObject::XOfIndex(int32_t index) const {
  // An index behind the hidden character is pulled back to the last visible one, so the caret
  // there stands at the right edge of the box.
  index = std::clamp<int32_t>(index, 0, VisibleCount());
  if (index == 0) return 0;
  return MeasureTextSize(Text.Text(), static_cast<int16_t>(PegBytesOfChars(Text.Text(), index)), GetFont()).width;
}

int32_t StringMathObject::FullWidth() const {
  int32_t w = Width();
  if (HiddenLast != 0 && !Text.IsEmpty()) w += MeasureChar(Text.LastChar(), GetFont()).width;
  return w;
}

void StringMathObject::Layout(MathWindowQV* /*window*/) {
  MathTextSize size;
  if (Text.IsEmpty()) {
    // An empty run takes the size of a "d" so that it has a place to show and to tap; BoxMode 2
    // gives up that place.
    if (BoxMode != 2) size = MeasureTextSize("d", -1, GetFont());
  } else {
    size = MeasureTextSize(Text.Text(), VisibleBytes(), GetFont());
  }
  SetBoxSize(Box, size.width, static_cast<int32_t>(size.height) + 10);
}

void StringMathObject::Draw(TZWindow* canvas, uint16_t /*fromIndex*/) {
  if (canvas == nullptr) return;
  const int16_t visibleBytes = VisibleBytes();
  if (visibleBytes == 0) {
    // For an empty run BoxMode 0 draws a frame, while 1 keeps the space but leaves it blank.
    if (BoxMode != 0) return;
    const QVRect frame(static_cast<int16_t>(Box.left + 2), static_cast<int16_t>(Box.top + 6),
                       static_cast<int16_t>(Box.right - 1), static_cast<int16_t>(Box.bottom - 8));
    if (Styled != 0) {
      canvas->FrameRectColoured(frame, StyleColor);
    } else {
      canvas->FrameRect(frame);
    }
    return;
  }
  const QVPoint at(Box.left, QVClamp16(static_cast<int32_t>(Box.top) + 5));
  if (Styled == 0) {
    canvas->DrawTextAt(at, Text, GetFont(), VisibleCount(), 0, 0xE71C);
    return;
  }
  // The words are loaded at the first styled draw; an empty first entry is the sign that this has
  // not happened yet.
  if (MeasureWords[0].IsEmpty()) LoadMeasureWords();
  QVString shown = Text.LeftChars(VisibleCount());
  for (int i = 0; i < 6; ++i) {
    if (MeasureWords[i].IsEmpty()) continue;
    QVString withColon = MeasureWords[i];
    withColon.AppendCString(": ");
    // The label may carry the word alone or with ": " after it. The first match adds the unit, as
    // an area unit for the sixth word, to the drawn text only; Text itself does not change.
    if (Label.Equals(MeasureWords[i]) != 0 || Label.Equals(withColon) != 0) {
      QVString unit;
      // The field is setup byte 53 plus 1 in byte arithmetic, so 3 comes back as 3, but 255 wraps
      // to 0 and gives -1, which GetUnitText turns into 0.
      GetUnitText(unit, mathobjects::ColorSettingField1() - 1, i == 5);
      shown.Append(unit);
      break;
    }
  }
  canvas->DrawLabelText(at, shown, StyleColor, PegGetFont(18));
}

void StringMathObject::WriteLinearTextRange(MathTextStream& stream, uint16_t from, uint16_t to) {
  // The end is clamped first and the start against it: with Length 5, a range 7 to 9 becomes 5 to
  // 5 and writes an empty piece.
  if (to > Length) to = Length;
  if (from > to) from = to;
  const QVString piece = Text.LeftChars(to).MidChars(from);
  stream.WriteChars(MathPosition(LMORef(this), from), piece.Text());
}

void StringMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (selection != nullptr && selection->object.Raw() == this) {
    WriteSelectedText(this, stream, static_cast<int16_t>(selection->from), static_cast<int16_t>(selection->to));
    return;
  }
  // The whole text goes out, including a last character that is hidden on screen.
  stream.WriteChars(MathPosition(LMORef(this), 0), Text.Text());
}

void StringMathObject::GetLinearText(QVString& out) {
  LinearMathObject::GetLinearText(out, nullptr);
  // A run in font 26 is enclosed in a pair of markers so that the font survives in the text.
  // InsertObjectAt calls the base method to get the text without them.
  if (UseFont26 == 0) return;
  QVString wrapped("\xEF\x01");
  wrapped.Append(out);
  wrapped.AppendCString("\xEF\x02");
  out = wrapped;
}

void StringMathObject::GetCaretLine(QVSegment& out, uint16_t index) {
  const int16_t x = QVClamp16(static_cast<int32_t>(Box.left) + XOfIndex(index));
  out = QVSegment(PegPackPoint(x, Box.top), PegPackPoint(x, Box.bottom));
}

void StringMathObject::GetCursorPoint(QVPoint& out, uint16_t index) {
  QVSegment line;
  GetCaretLine(line, index);
  const QVPoint a = QVPoint::FromPacked(line.start);
  const QVPoint b = QVPoint::FromPacked(line.end);
  out = QVPoint(static_cast<int16_t>((a.x + b.x) / 2), static_cast<int16_t>((a.y + b.y) / 2));
}

void StringMathObject::GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) {
  if (Text.IsEmpty()) {
    out = QVRect(static_cast<int16_t>(Box.left + 1), static_cast<int16_t>(Box.top + 5), Box.right,
                 static_cast<int16_t>(Box.bottom - 7));
    return;
  }
  out = QVRect(QVClamp16(static_cast<int32_t>(Box.left) + XOfIndex(from)), Box.top,
               QVClamp16(static_cast<int32_t>(Box.left) + XOfIndex(to)), Box.bottom);
}

int16_t StringMathObject::IndexNearestPoint(const QVPoint& p) {
  // A run without width cannot be hit, except one whose only character is hidden: it still answers
  // index 0, so the caret can reach that line.
  if (Width() == 0 && !(HiddenLast != 0 && Text.CharCount() == 1)) return -1;
  int32_t dx = static_cast<int32_t>(p.x) - Box.left;
  const int16_t visible = VisibleCount();
  const char* c = Text.Text();
  for (int16_t i = 0; i < visible; ++i) {
    const int size = PegCharSize(c);
    const int32_t w = MeasureChar(DecodeCalcChar(c), GetFont()).width;
    // The middle of each character decides. With two characters 10 wide, a point 5 from the left
    // gives index 0, and one at 6 leaves -4 after the subtraction and gives index 1.
    if (dx <= w / 2) return i;
    dx -= w;
    c += size;
  }
  return visible;
}

int16_t StringMathObject::IndexOfCharAtPoint(const QVPoint& p) {
  // Unlike IndexNearestPoint, this demands a point inside the box, edges included, and answers the
  // character that covers it, not the nearest gap.
  if (p.x < Box.left || p.x > Box.right || p.y < Box.top || p.y > Box.bottom) return -1;
  int32_t x = Box.left;
  const int16_t visible = VisibleCount();
  const char* c = Text.Text();
  for (int16_t i = 0; i < visible; ++i) {
    x += MeasureChar(DecodeCalcChar(c), GetFont()).width;
    if (p.x < x) return i;
    c += PegCharSize(c);
  }
  return visible;
}

int16_t StringMathObject::IndexAfterCharAtPoint(const QVPoint& p) {
  const int16_t i = IndexOfCharAtPoint(p);
  return i < VisibleCount() ? static_cast<int16_t>(i + 1) : i;
}

void StringMathObject::CopyRunFields(StringMathObject& to) const {
  to.UseFont26 = UseFont26;
}

StringMathObject* StringMathObject::Clone() const {
  auto* copy = new StringMathObject(Text, BoxMode, HiddenLast, Label);
  CopyRunFields(*copy);
  return copy;
}

void StringMathObject::PositionAtPoint(MathPosition& out, const QVPoint& p) {
  const int16_t i = IndexNearestPoint(p);
  out = MathPosition(LMORef(this), static_cast<uint16_t>(i < 0 ? 0 : i));
}

int StringMathObject::MoveCursor(MathPosition& pos, int direction, bool /*enterChildren*/) {
  if (pos.object.Raw() != this) return kNotHere;
  if (direction == kMoveLeft && pos.index > 0) {
    --pos.index;
    return kMoved;
  }
  // The limit is Length, not VisibleCount, so the caret can also step over the hidden character.
  // At an edge pos stays unchanged.
  if (direction == kMoveRight && pos.index < Length) {
    ++pos.index;
    return kMoved;
  }
  return kAtEdge;
}

LMORef StringMathObject::MakeSiblingRun(const QVString& text, bool hidden) const {
  auto* run = new StringMathObject(text, BoxMode, hidden ? 1 : 0);
  CopyRunFields(*run);
  return LMORef(run);
}

LMORef StringMathObject::CopySpan(uint32_t span) {
  const uint16_t to = std::min<uint16_t>(SpanTo(span), Length);
  const uint16_t from = std::min<uint16_t>(SpanFrom(span), to);
  // Only a copy that reaches the end of the run contains the hidden character, so only that one
  // takes over the flag.
  LMORef copy = MakeSiblingRun(Text.LeftChars(to).MidChars(from), HiddenLast != 0 && to == Length);
  copy->Layout(nullptr);
  return copy;
}

LMORef StringMathObject::DeleteSpan(uint32_t span) {
  const uint16_t to = std::min<uint16_t>(SpanTo(span), Length);
  const uint16_t from = std::min<uint16_t>(SpanFrom(span), to);
  QVString rest = Text.LeftChars(from);
  if (to < Length) rest.Append(Text.MidChars(to));
  Text = rest;
  RecountLength();
  // The run itself was shortened, but Box keeps its old size until the next Layout.
  return LMORef(this);
}

LMORef StringMathObject::InsertTextAt(const char* text, uint16_t index, MathPosition& pos) {
  index = std::min<uint16_t>(index, Length);
  QVString joined = Text.LeftChars(index);
  const int16_t before = joined.ByteLength();
  joined.AppendCString(text);
  // A refused append shows only in an unchanged byte length. Null or empty text adds nothing
  // either, so it is let through explicitly.
  const bool fits = joined.ByteLength() > before || text == nullptr || *text == 0;
  if (fits) {
    const QVString tail = Text.MidChars(index);
    QVString whole = joined;
    whole.Append(tail);
    // The second append can be refused as well. Text is replaced only after both lengths agree, so
    // a refusal never leaves half an edit behind.
    if (whole.ByteLength() == joined.ByteLength() + tail.ByteLength()) {
      Text = whole;
      RecountLength();
      pos = MathPosition(LMORef(this), static_cast<uint16_t>(index + PegCharCount(text)));
      return LMORef(this);
    }
  }
  // A text that would pass 32,767 bytes is refused; the caret stays.
  return LMORef(this);
}

LMORef StringMathObject::InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) {
  LMORef self(this);
  LinearMathObject* o = object.Get();
  if (IsTextLikeKind(o->GetKind())) {
    // Text in the same font merges into this run and keeps the row short; with another font it has
    // to stay a separate object.
    const PegFont* font = static_cast<StringMathObject*>(o)->GetFont();
    if (font == nullptr || font == GetFont()) {
      // The object's own linear text, without the font markers of slot 12.
      QVString text;
      o->LinearMathObject::GetLinearText(text, nullptr);
      return InsertTextAt(text.Text(), index, pos);
    }
  }
  // An empty run is only a placeholder, so the object takes its place instead of being joined to
  // it.
  if (Length == 0) {
    pos = MathPosition(object, o->Length);
    return object;
  }
  index = std::min<uint16_t>(index, Length);
  const uint16_t objectLength = o->Length;
  if (index == 0) {
    LMORef result = JoinMathObjects(object, self, nullptr);
    pos = MathPosition(result, objectLength);
    return result;
  }
  if (index < Length) {
    // The run is split into two new ones around the object, and only the right part can hold the
    // hidden character. Inserting an object of length 3 at index 2 puts the caret at 5, right
    // behind it.
    LMORef left = MakeSiblingRun(Text.LeftChars(index), false);
    LMORef right = MakeSiblingRun(Text.MidChars(index), HiddenLast != 0);
    LMORef result = JoinMathObjects(left, JoinMathObjects(object, right, nullptr), nullptr);
    pos = MathPosition(result, static_cast<uint16_t>(objectLength + index));
    return result;
  }
  LMORef result = JoinMathObjects(self, object, nullptr);
  pos = MathPosition(result, result->Length);
  return result;
}

void StringMathObject::CountObjects(MathObjectCounts& c) {
  c.objects += 1;
  c.characters += Length;
}

// Looks for the last break character within maxWidth and answers the index behind it. With
// characters 10 wide and a limit of 30, "ab cd" breaks at 3 and fits; "abcd ef" has no earlier
// break, so it answers 5 with fits false. Without a break character the position is empty.
MathPosition StringMathObject::FindWrapPoint(int32_t maxWidth, bool& fits, uint16_t& character) {
  fits = false;
  character = 0;
  int32_t sum = 0;
  int32_t breakAfter = -1;
  uint16_t breakChar = 0;
  const LMORef self(this);
  const char* c = Text.Text();
  for (int32_t i = 0; *c != 0; ++i) {
    const uint16_t code = DecodeCalcChar(c);
    if (IsBreakCharacter(code)) {
      breakAfter = i + 1;
      breakChar = code;
      character = code;
      // The sum does not yet include the break character, so a blank that itself runs over the
      // limit still ends a fitting line.
      if (sum > maxWidth) {
        fits = false;
        return MathPosition(self, static_cast<uint16_t>(breakAfter));
      }
      fits = true;
      // A hard line break ends the line at once, however much room is left.
      if (code == 13) return MathPosition(self, static_cast<uint16_t>(breakAfter));
    }
    sum += MeasureChar(code, GetFont()).width;
    if (sum > maxWidth && breakAfter >= 0) {
      fits = true;
      character = breakChar;
      return MathPosition(self, static_cast<uint16_t>(breakAfter));
    }
    c += PegCharSize(c);
  }
  if (breakAfter < 0) return MathPosition();
  character = breakChar;
  return MathPosition(self, static_cast<uint16_t>(breakAfter));
}

LMORef StringMathObject::SetFontInRange(MathRange* range, const PegFont* font) {
  LMORef self(this);
  if (font == nullptr || font == GetFont()) return self;
  if (range != nullptr && range->object.Raw() != this) return self;
  // Without a range, or with one over the whole run, the font changes in place and no pieces are
  // made.
  if (range == nullptr || (range->from == 0 && range->to >= Length)) {
    SetFont(font);
    return self;
  }
  if (range->from >= range->to) return self;
  const uint16_t from = range->from;
  const uint16_t to = std::min<uint16_t>(range->to, Length);
  // A part gets its font on a copy. For Length 5 and range 1 to 3 the pieces are 0 to 1, 1 to 3
  // and 3 to 5, joined in that order; the range then names the joined result with the same
  // indexes.
  LMORef middle = CopySpan(MathSpan(from, to));
  static_cast<StringMathObject*>(middle.Get())->SetFont(font);
  LMORef result = middle;
  if (from > 0) result = JoinMathObjects(CopySpan(MathSpan(0, from)), result, nullptr);
  if (to < Length) result = JoinMathObjects(result, CopySpan(MathSpan(to, Length)), nullptr);
  *range = MathRange(result, static_cast<int16_t>(from), static_cast<int16_t>(to));
  return result;
}

// Turns character 13 into blanks; flag 1 drops those at the start and flag 2 those at the end. A
// break, "a", a break, "b" and a break become "a b" with flags 3, and " a b " with flags 0.
void StringMathObject::NormalizeLineBreaks(MathPosition* pos, uint32_t flags) {
  std::vector<uint16_t> codes;
  for (const char* c = Text.Text(); *c != 0; c += PegCharSize(c)) codes.push_back(DecodeCalcChar(c));
  size_t lead = 0;
  if ((flags & 1) != 0)
    while (lead < codes.size() && codes[lead] == 13) ++lead;
  size_t end = lead;  // one past the last content character
  for (size_t i = lead; i < codes.size(); ++i) {
    if (codes[i] == 13) {
      codes[i] = ' ';
      // Converted breaks move the end only without flag 2, while any other character always does;
      // a blank that was already there is therefore kept at the end.
      if ((flags & 2) == 0) end = i + 1;
    } else {
      end = i + 1;
    }
  }
  std::string text;
  for (size_t i = lead; i < end; ++i) {
    char buffer[3];
    EncodeCalcChar(buffer, codes[i]);
    text += buffer;
  }
  Text.Assign(text.c_str());
  RecountLength();
  if (pos != nullptr && pos->object.Raw() == this) {
    // The caret moves left by the dropped leading characters. In the flags 3 example index 4
    // becomes 3; a caret inside the dropped part goes to 0.
    const int32_t index = std::max<int32_t>(static_cast<int32_t>(pos->index) - static_cast<int32_t>(lead), 0);
    pos->index = static_cast<uint16_t>(std::min<int32_t>(index, Length));
  }
}

void StringMathObject::FlattenLineBreaks(MathPosition* pos) {
  // The flag is cleared first because the break it hid is dropped or becomes a blank; left set, it
  // would hide the last remaining character.
  HiddenLast = 0;
  NormalizeLineBreaks(pos, 3);
}
