/*
 * Keeps a formula as a stack of lines and breaks it again whenever the width or the content
 * changes. One index runs through all the lines, so a caret on the input survives wrapping, which
 * only moves content between neighbouring lines. Wrap rejoins stale breaks, then goes down the
 * lines, pulling text up into free room and pushing overflow down. A line's trailing blank or
 * carriage return may be hidden while it ends a wrapped line, so marks are cleared before lines
 * are joined, and set again before widths are read. Hit tests, line steps and line ranges use the
 * boxes from the last layout.
 */
#include "mathobjects/multi_line_math_input.h"

#include <algorithm>

#include "mathobjects/math_dispatch.h"
#include "mathobjects/shell_services.h"
#include "mathobjects/string_math_object.h"

namespace {

// The run whose last character ends a line: the line itself, or a row
// line's last element when that is a run.
StringMathObject* EndRun(LinearMathObject* line) {
  // Null means that the line ends in something other than a run, so there is no last character to
  // hide.
  if (line->GetKind() == kLmoKindString) return static_cast<StringMathObject*>(line);
  if (line->GetKind() == kLmoKindRow) {
    auto* row = static_cast<VectoredCompoundLinearMathObject*>(line);
    if (row->Count() > 0 && row->Elements.back()->GetKind() == kLmoKindString)
      return static_cast<StringMathObject*>(row->Elements.back().Get());
  }
  return nullptr;
}

void ShowAllRuns(LinearMathObject* line) {
  if (line->GetKind() == kLmoKindString) {
    static_cast<StringMathObject*>(line)->SetHiddenLast(false);
  } else if (IsRowLikeKind(line->GetKind())) {
    for (LMORef& e : static_cast<VectoredCompoundLinearMathObject*>(line)->Elements) ShowAllRuns(e.Get());
  }
}

}  // namespace

MultiLineMathInput::MultiLineMathInput(const LMORef& object) : VectoredCompoundLinearMathObject(std::vector<LMORef>{object}) {
  MultiLine = 1;
  SpliceNested(nullptr);
}

MultiLineMathInput::MultiLineMathInput(std::vector<LMORef> lines) : VectoredCompoundLinearMathObject(std::move(lines)) {
  MultiLine = 1;
  SpliceNested(nullptr);
}

MultiLineMathInput::MultiLineMathInput(const MultiLineMathInput& other) : VectoredCompoundLinearMathObject(other) {
  MultiLine = 1;
}

MultiLineMathInput* MultiLineMathInput::Clone() const {
  auto* copy = new MultiLineMathInput(*this);
  // Each line is replaced by its own clone, so that editing a line of one input does not change
  // the other.
  for (LMORef& e : copy->Elements) e = LMORef(e->Clone());
  return copy;
}

LMORef MultiLineMathInput::Normalize(MathPosition* caret) {
  RecountLength();
  // The caret is mapped up to this input before SpliceNested changes the elements it may refer to.
  if (caret != nullptr) MapUp(*caret);
  SpliceNested(caret);
  // The input itself is returned even when one line is left; only Wrap gives up the wrapper.
  return LMORef(this);
}

// Climbs two levels, since a position may sit on an element inside a row line. Index 2 in a run
// that starts at 3 in its row becomes 5 on the row, and 10 on the input if that line starts at 5.
void MultiLineMathInput::MapUpDeep(MathPosition& pos) const {
  for (const LMORef& line : Elements) {
    if (line->GetKind() == kLmoKindRow) static_cast<VectoredCompoundLinearMathObject*>(line.Get())->MapUp(pos);
  }
  MapUp(pos);
}

// ---- layout ----

uint16_t MultiLineMathInput::GetBaseline() const { return Elements.empty() ? 0 : Elements.front()->GetBaseline(); }

void MultiLineMathInput::LayoutAfter(MathWindowQV* window, LMORef& /*previous*/) {
  int32_t width = 0, height = 0;
  for (LMORef& line : Elements) {
    line->Layout(window);
    width = std::max<int32_t>(width, line->Width());
    height += line->Height();
  }
  SetBoxSize(Box, width, height);
  // Sizing leaves the lines where they were; moving the input to its own corner stacks them.
  MoveTo(QVPoint(Box.left, Box.top));
}

void MultiLineMathInput::MoveTo(const QVPoint& topLeft) {
  LinearMathObject::MoveTo(topLeft);
  int32_t y = Box.top;
  for (LMORef& line : Elements) {
    line->MoveTo(QVPoint(Box.left, QVClamp16(y)));
    y += line->Height();
  }
}

int32_t MultiLineMathInput::LineAtY(int16_t y) const {
  if (Elements.empty()) return -1;
  int32_t lo = 0, hi = Count() - 1;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    if (Elements[static_cast<size_t>(mid)]->Box.bottom < y) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

int16_t MultiLineMathInput::IndexNearestPoint(const QVPoint& p) {
  const int32_t i = LineAtY(p.y);
  if (i < 0) return -1;
  const int16_t r = Elements[static_cast<size_t>(i)]->IndexNearestPoint(p);
  // A negative answer is passed on unshifted, because adding the offset would turn it into a
  // valid-looking index: on a line starting at 12, 3 becomes 15 but -1 stays -1.
  return r < 0 ? r : QVClamp16(OffsetOf(i) + r);
}

int16_t MultiLineMathInput::IndexOfCharAtPoint(const QVPoint& p) {
  const int32_t i = LineAtY(p.y);
  if (i < 0) return -1;
  const int16_t r = Elements[static_cast<size_t>(i)]->IndexOfCharAtPoint(p);
  return r < 0 ? r : QVClamp16(OffsetOf(i) + r);
}

int16_t MultiLineMathInput::IndexAfterCharAtPoint(const QVPoint& p) {
  const int32_t i = LineAtY(p.y);
  if (i < 0) return -1;
  const int16_t r = Elements[static_cast<size_t>(i)]->IndexAfterCharAtPoint(p);
  return r < 0 ? r : QVClamp16(OffsetOf(i) + r);
}

void MultiLineMathInput::PositionAtPoint(MathPosition& out, const QVPoint& p) {
  const int32_t i = LineAtY(p.y);
  if (i < 0) {
    out = MathPosition(LMORef(this), 0);
    return;
  }
  Elements[static_cast<size_t>(i)]->PositionAtPoint(out, p);
  MapUpDeep(out);
}

// ---- lines up and down ----

int MultiLineMathInput::StepLine(MathPosition& pos, int direction, bool enter) {
  // line becomes the line that holds the caret. A position on the input finds it by index;
  // otherwise the lines are asked in turn, and one may make the move within itself. kAtEdge marks
  // the owner whose content has no further step, and the move then goes to the neighbouring line.
  int32_t line = -1;
  if (pos.object.Raw() == this) {
    uint16_t local = 0;
    if (!Locate(pos.index, false, line, local)) return kAtEdge;
  } else {
    int status = kNotHere;
    for (int32_t i = 0; i < Count() && status == kNotHere; ++i) {
      status = Elements[static_cast<size_t>(i)]->MoveCursor(pos, direction, enter);
      if (status == kMoved) {
        MapUpDeep(pos);
        return kMoved;
      }
      if (status == kAtEdge) line = i;
    }
    if (line < 0) return kNotHere;
  }
  const int32_t target = direction == kMoveUp ? line - 1 : line + 1;
  if (target < 0 || target >= Count()) return kAtEdge;
  QVPoint p;
  // The caret's point is read before pos changes, so the target line is searched from the old
  // horizontal place.
  pos.GetCursorPoint(p);
  LMORef& t = Elements[static_cast<size_t>(target)];
  if (enter) {
    t->PositionAtPoint(pos, p);
    MapUpDeep(pos);
  } else {
    const int16_t r = t->IndexNearestPoint(p);
    // Without enter the caret stays on the input itself as a plain index; a line with no answer
    // gives its start.
    pos = MathPosition(LMORef(this), static_cast<uint16_t>(OffsetOf(target) + std::max<int16_t>(r, 0)));
  }
  return kMoved;
}

// ---- ranges ----

void MultiLineMathInput::LineSelectionRect(QVRect& out, const MathRange& range, uint16_t n, bool* last) {
  out = QVRect();
  if (last != nullptr) *last = true;
  // Collects one rectangle for each line the range touches, then picks the n-th. With two lines of
  // 5 and a range 3..8 the pieces are 3..5 and 0..3, and last turns true at n 1. An n past the end
  // gives an empty rectangle with last true.
  std::vector<QVRect> pieces;
  int32_t offset = 0;
  for (LMORef& line : Elements) {
    const int32_t L = line->Length;
    const int32_t a = std::max<int32_t>(range.from - offset, 0);
    const int32_t b = std::min<int32_t>(range.to - offset, L);
    offset += L;
    // A line that the range only touches at its edge is skipped, but an empty range is a caret and
    // keeps its place. At a boundary the caret belongs to the end of the earlier line, where the
    // loop stops.
    if (a > b || (a == b && range.from != range.to)) continue;
    QVRect r;
    line->GetSelectionRect(r, static_cast<uint16_t>(a), static_cast<uint16_t>(b));
    pieces.push_back(r);
    if (range.from == range.to) break;
  }
  if (n < pieces.size()) out = pieces[n];
  if (last != nullptr) *last = static_cast<size_t>(n) + 1 >= pieces.size();
}

void MultiLineMathInput::LineRange(MathRange& out, const MathPosition& caret) {
  QVPoint p;
  caret.GetCursorPoint(p);
  const int32_t i = LineAtY(p.y);
  if (i < 0) {
    out = MathRange(LMORef(this), 0, 0);
    return;
  }
  LinearMathObject* line = Elements[static_cast<size_t>(i)].Get();
  StringMathObject* run = EndRun(line);
  // A hidden last character is left out: a line of 8 starting at 12 with a hidden blank gives
  // 12..19.
  const int32_t visible = line->Length - (run != nullptr && run->HiddenLast != 0 && run->Length > 0 ? 1 : 0);
  out = MathRange(LMORef(this), static_cast<int16_t>(OffsetOf(i)), QVClamp16(OffsetOf(i) + visible));
}

void MultiLineMathInput::ParagraphRange(MathRange& out, const MathPosition& caret) {
  QVPoint p;
  caret.GetCursorPoint(p);
  const int32_t i = std::max<int32_t>(LineAtY(p.y), 0);
  // A paragraph starts after the nearest earlier line that ends with a carriage return and runs
  // through the next such ending. With line lengths 4, 6, 3 and 5, the first and third ending so,
  // a caret on the second line gives 4..13.
  int32_t from = 0;
  for (int32_t j = 0; j < i && j < Count(); ++j)
    if (LastCharacter(Elements[static_cast<size_t>(j)].Get()) == 13) from = OffsetOf(j + 1);
  int32_t to = Length;
  for (int32_t k = i; k < Count(); ++k) {
    if (LastCharacter(Elements[static_cast<size_t>(k)].Get()) == 13) {
      to = OffsetOf(k + 1);
      break;
    }
  }
  out = MathRange(LMORef(this), static_cast<int16_t>(from), static_cast<int16_t>(to));
}

LMORef MultiLineMathInput::DeleteLines(int32_t from, int32_t to, MathPosition& caret) {
  from = std::max<int32_t>(from, 0);
  to = std::min<int32_t>(to, Count() - 1);
  if (from > to) return LMORef(this);
  // Lines before from are not touched, so this offset stays right after the removal.
  caret = MathPosition(LMORef(this), OffsetOf(from));
  // Going backwards keeps the numbers of the lines still to be handled valid when one is removed.
  for (int32_t i = to; i >= from; --i) {
    if (LastCharacter(Elements[static_cast<size_t>(i)].Get()) == 13) {
      // The carriage return is kept as a line of its own, so the paragraphs on both sides do not
      // run together.
      Elements[static_cast<size_t>(i)] = LMORef(new StringMathObject(QVString("\r")));
    } else {
      RemoveElement(i);
    }
  }
  return Normalize(&caret);
}

LMORef MultiLineMathInput::FlattenLineBreaks(MathPosition* caret) {
  // The lines become one plain row first, so the call below reaches the row's version and not this
  // one again.
  LMORef single = ToSingleLine(caret);
  return ::FlattenLineBreaks(single, caret);
}

// ---- wrapping ----

void MultiLineMathInput::LayOutLine(int32_t i) {
  if (i >= 0 && i < Count()) Elements[static_cast<size_t>(i)]->Layout(nullptr);
}

void MultiLineMathInput::MarkLines(bool wrapping) {
  for (int32_t i = 0; i < Count(); ++i) {
    StringMathObject* run = EndRun(Elements[static_cast<size_t>(i)].Get());
    // The last line never hides its end, since no line follows it.
    if (run != nullptr) run->SetHiddenLast(wrapping && i < Count() - 1);
    LayOutLine(i);
  }
}

void MultiLineMathInput::Rejoin() {
  // Undoes breaks that no longer follow a blank or carriage return. The lines "ab", "cd " and "e"
  // become "abcd " and "e"; after a join i stays, because the next line has moved into its place.
  for (int32_t i = 1; i < Count();) {
    const uint16_t last = LastCharacter(Elements[static_cast<size_t>(i - 1)].Get());
    if (last == 13 || last == 32) {
      ++i;
      continue;
    }
    Elements[static_cast<size_t>(i - 1)] = JoinLines(Elements[static_cast<size_t>(i - 1)], Elements[static_cast<size_t>(i)]);
    RemoveElement(i);
  }
}

// Gives the two parts without changing the stored line, so the caller decides where they go. An
// index of 0 or beyond the line is refused. For a row with elements of 4, 6 and 3, index 7 falls
// at 3 in the second element: left gets 4 and 3, right gets 3 and 3.
bool MultiLineMathInput::SplitLine(int32_t i, uint16_t index, LMORef& left, LMORef& right) {
  LinearMathObject* line = Elements[static_cast<size_t>(i)].Get();
  if (index == 0 || index > line->Length) return false;
  if (line->GetKind() != kLmoKindRow) {
    left = line->CopySpan(MathSpan(0, index));
    right = line->CopySpan(MathSpan(index, line->Length));
    return left.Raw() != nullptr && right.Raw() != nullptr;
  }
  // A row line keeps its whole elements (their references move, so carets
  // inside them stay valid); only the run holding the break is copied.
  auto* row = static_cast<VectoredCompoundLinearMathObject*>(line);
  int32_t k = 0;
  uint16_t local = 0;
  if (!row->Locate(index, true, k, local)) return false;
  std::vector<LMORef> a(row->Elements.begin(), row->Elements.begin() + k);
  std::vector<LMORef> b;
  LMORef& e = row->Elements[static_cast<size_t>(k)];
  // A break at an element's edge moves that element whole to one side, so no empty piece is made.
  if (local >= e->Length) {
    a.push_back(e);
  } else if (local == 0) {
    b.push_back(e);
  } else {
    a.push_back(e->CopySpan(MathSpan(0, local)));
    b.push_back(e->CopySpan(MathSpan(local, e->Length)));
  }
  b.insert(b.end(), row->Elements.begin() + k + 1, row->Elements.end());
  LMORef la(new VectoredCompoundLinearMathObject(std::move(a)));
  LMORef lb(new VectoredCompoundLinearMathObject(std::move(b)));
  left = static_cast<VectoredCompoundLinearMathObject*>(la.Get())->Normalize(nullptr);
  right = static_cast<VectoredCompoundLinearMathObject*>(lb.Get())->Normalize(nullptr);
  return true;
}

void MultiLineMathInput::MarkLine(int32_t i, bool wrapping) {
  if (i < 0 || i >= Count()) return;
  StringMathObject* run = EndRun(Elements[static_cast<size_t>(i)].Get());
  if (run != nullptr) run->SetHiddenLast(wrapping && i < Count() - 1);
  // The line is laid out after its mark changes, because Wrap reads its width next.
  LayOutLine(i);
}

LMORef MultiLineMathInput::JoinLines(const LMORef& a, const LMORef& b) {
  // A mark is only ever right at the end of a line: joined lines show all.
  ShowAllRuns(a.Get());
  ShowAllRuns(b.Get());
  return JoinMathObjects(a, b, nullptr);
}

LMORef MultiLineMathInput::Wrap(int16_t limit, MathPosition* caret) {
  LMORef self(this);
  // Every position at row depth is an index of this input, which wrapping
  // keeps (lines only move between each other).
  if (caret != nullptr) MapUpDeep(*caret);
  // Marks are cleared everywhere first, since any line's end may land in the middle of another.
  for (LMORef& line : Elements) ShowAllRuns(line.Get());
  Rejoin();
  const int32_t w = limit;
  const bool wrapping = w > 0;
  int32_t room = 0;
  for (int32_t i = 0; i < Count();) {
    // A requested break leaves the remaining lines as they stand; marks and length are still
    // brought up to date after the loop.
    if (mathobjects::PollCalculationBreak() != 0) break;
    MarkLine(i, wrapping);
    if (room > 0 && i > 0) {
      LinearMathObject* line = Elements[static_cast<size_t>(i)].Get();
      bool wholeLine = line->Width() < room;
      if (!wholeLine) {
        bool fits = false;
        uint16_t ch = 0;
        const MathPosition at = FindWrapPoint(line, room, fits, ch);
        LMORef left, right;
        if (at.object.Raw() == line && fits && at.index >= line->Length) {
          wholeLine = true;  // the break ends the line: all of it moves up
        } else if (at.object.Raw() == line && fits && SplitLine(i, at.index, left, right)) {
          // Only the part up to the break moves up; the rest stays as line i and is then checked
          // against the full limit.
          Elements[static_cast<size_t>(i - 1)] = JoinLines(Elements[static_cast<size_t>(i - 1)], left);
          Elements[static_cast<size_t>(i)] = right;
          MarkLine(i - 1, wrapping);
          MarkLine(i, wrapping);
        }
      }
      if (wholeLine) {
        // room is worked out before the join, while line still holds just the text that is moving.
        room = LastCharacter(line) == 13 ? 0 : room - FullWidth(line);
        Elements[static_cast<size_t>(i - 1)] =
            JoinLines(Elements[static_cast<size_t>(i - 1)], Elements[static_cast<size_t>(i)]);
        RemoveElement(i);
        MarkLine(i - 1, wrapping);
        // i is not advanced, because the following line has taken this place and may fit as well.
        continue;
      }
    }
    room = 0;
    LinearMathObject* line = Elements[static_cast<size_t>(i)].Get();
    bool fits = false;
    uint16_t ch = 0;
    const MathPosition at = FindWrapPoint(line, w, fits, ch);
    bool split = false;
    if (at.object.Raw() == line && (line->Width() > w || ch == 13)) {
      const bool last = i == Count() - 1;
      if (at.index >= line->Length) {
        // A break at the very end of the last line opens an empty line below, giving the caret a
        // place after it. Other lines already have a successor.
        if (last && InsertElement(i + 1, LMORef(new StringMathObject(QVString())))) {
          split = true;
          MarkLine(i, wrapping);
        }
      } else {
        LMORef left, right;
        if (SplitLine(i, at.index, left, right)) {
          if (ch == 13 || last) {
            // The shortened line is stored only once the rest has been inserted, so a refused
            // insertion loses no text.
            if (InsertElement(i + 1, right)) {
              Elements[static_cast<size_t>(i)] = left;
              split = true;
            }
          } else {
            Elements[static_cast<size_t>(i)] = left;
            // An overflow without a carriage return goes to the front of the next line, so the
            // paragraph flows on instead of leaving a short line in the middle.
            Elements[static_cast<size_t>(i + 1)] = JoinLines(right, Elements[static_cast<size_t>(i + 1)]);
            split = true;
          }
          MarkLine(i, wrapping);
          MarkLine(i + 1, wrapping);
        }
      }
    }
    LinearMathObject* now = Elements[static_cast<size_t>(i)].Get();
    // The full width counts, because a hidden trailing blank shows again as soon as text is joined
    // after it.
    if (!split && LastCharacter(now) != 13) room = w - FullWidth(now);
    ++i;
  }
  // Inserting and removing lines may have changed which one is last, so all marks are set again.
  MarkLines(wrapping);
  RecountLength();
  if (Count() == 1) {
    LMORef only = Elements[0];
    // The only line starts at offset 0, so the caret's index holds for it unchanged.
    if (caret != nullptr && caret->object.Raw() == this) *caret = MathPosition(only, caret->index);
    return only;
  }
  return self;
}

LMORef MultiLineMathInput::ToSingleLine(MathPosition* caret) {
  if (caret != nullptr) MapUpDeep(*caret);
  for (LMORef& line : Elements) ShowAllRuns(line.Get());
  LMORef row(new VectoredCompoundLinearMathObject(Elements));
  // The new row has the same elements in the same order, so the mapped index stays right and only
  // the object changes.
  if (caret != nullptr && caret->object.Raw() == this) caret->object = row;
  return static_cast<VectoredCompoundLinearMathObject*>(row.Get())->Normalize(caret);
}

LMORef ToMultiLineInput(const LMORef& root, MathPosition* caret, int16_t limit) {
  if (root->GetKind() == kLmoKindMultiLine) return static_cast<MultiLineMathInput*>(root.Get())->Wrap(limit, caret);
  LMORef input(new MultiLineMathInput(root));
  // The result need not be a multi-line input: when everything stays on one line, Wrap hands back
  // that line, so callers have to check the kind.
  return static_cast<MultiLineMathInput*>(input.Get())->Wrap(limit, caret);
}
