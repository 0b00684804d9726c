/*
 * Routes each operation by the kind of object it is given: a run answers itself, a row passes the
 * question to its elements and puts their answers together, and other kinds get a neutral answer
 * or their own method. Positions and ranges are converted on the way, from row indexes to element
 * indexes going down and through MapUp coming back. Functions that return a reference may hand
 * back a different object than they were given, so the caller has to store the result. Those that
 * work from cursor points or widths read the boxes of the last layout.
 */
#include "mathobjects/math_dispatch.h"

#include <algorithm>

#include "mathobjects/compound_math_object.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/string_math_object.h"

namespace {

StringMathObject* AsRun(LinearMathObject* obj) {
  return obj != nullptr && IsTextLikeKind(obj->GetKind()) ? static_cast<StringMathObject*>(obj) : nullptr;
}

VectoredCompoundLinearMathObject* AsRow(LinearMathObject* obj) {
  return obj != nullptr && (obj->GetKind() == kLmoKindRow || obj->GetKind() == kLmoKindMultiLine)
             ? static_cast<VectoredCompoundLinearMathObject*>(obj)
             : nullptr;
}

struct WrapAnswer {
  MathPosition at;
  bool fits = false;
  uint16_t character = 0;
};

// Offers each element the width still left and remembers the latest break that fits. With maxWidth
// 100 and elements 40, 30 and 50 wide, left goes 60, 30, -20, so the third element overruns; if it
// has no fitting break, the last one found in the first two is used.
MathPosition RowFindWrapPoint(VectoredCompoundLinearMathObject* row, int32_t maxWidth, bool& fits,
                              uint16_t& character) {
  int32_t left = maxWidth;
  WrapAnswer last, remembered;
  bool haveRemembered = false;
  // A nested row can be called with a negative width; the loop above the fallbacks then never
  // runs, and -1 makes the final scan start at element 0.
  int32_t overrun = -1;
  for (int32_t i = 0; i < row->Count() && left >= 0; ++i) {
    LinearMathObject* e = row->Elements[static_cast<size_t>(i)].Get();
    last = WrapAnswer();
    last.at = FindWrapPoint(e, left, last.fits, last.character);
    // The element answers in its own terms; MapUp has to turn that into a position on the row
    // before it is stored or returned.
    row->MapUp(last.at);
    if (last.at.object.Raw() != nullptr && last.fits) {
      remembered = last;
      haveRemembered = true;
    }
    // A carriage return ends the line whatever width is left. Leaving before the subtraction keeps
    // left at zero or more, so this break is the answer returned below.
    if (last.character == 13) break;
    left -= e->Width();
    if (left < 0) overrun = i;
  }
  if (left >= 0) {
    fits = last.fits;
    character = last.character;
    return last.at;
  }
  if (haveRemembered) {
    fits = true;
    character = remembered.character;
    return remembered.at;
  }
  // Nothing fits, so a break inside the overrunning element is the next best, reported with fits
  // as the element set it.
  if (last.at.object.Raw() != nullptr) {
    fits = last.fits;
    character = last.character;
    return last.at;
  }
  // As a last resort the first break after the overrun is taken, so a line with no fitting break
  // is still cut at the earliest place possible.
  for (int32_t j = overrun + 1; j < row->Count(); ++j) {
    WrapAnswer a;
    a.at = FindWrapPoint(row->Elements[static_cast<size_t>(j)].Get(), left, a.fits, a.character);
    row->MapUp(a.at);
    if (a.at.object.Raw() != nullptr) {
      fits = a.fits;
      character = a.character;
      return a.at;
    }
  }
  fits = false;
  character = 0;
  return MathPosition();
}

}  // namespace

MathPosition FindWrapPoint(LinearMathObject* obj, int32_t maxWidth, bool& fits, uint16_t& character) {
  if (StringMathObject* run = AsRun(obj)) return run->FindWrapPoint(maxWidth, fits, character);
  if (VectoredCompoundLinearMathObject* row = AsRow(obj)) return RowFindWrapPoint(row, maxWidth, fits, character);
  fits = false;
  character = 0;
  return MathPosition();
}

int32_t FullWidth(LinearMathObject* obj) {
  if (StringMathObject* run = AsRun(obj)) return run->FullWidth();
  if (obj != nullptr && obj->GetKind() == kLmoKindRow) {
    auto* row = static_cast<VectoredCompoundLinearMathObject*>(obj);
    int32_t w = row->Width();
    if (row->Count() > 0) {
      // Only the last run's hidden part is added: a row 90 wide whose last run measures 30 shown
      // and 34 in full gives 94.
      if (StringMathObject* run = AsRun(row->Elements.back().Get())) w += run->FullWidth() - run->Width();
    }
    return w;
  }
  return obj != nullptr ? obj->Width() : 0;
}

uint16_t LastCharacter(LinearMathObject* obj) {
  if (StringMathObject* run = AsRun(obj)) return run->LastCharacter();
  if (VectoredCompoundLinearMathObject* row = AsRow(obj)) {
    if (row->Count() == 0) return 0;
    StringMathObject* run = AsRun(row->Elements.back().Get());
    return run != nullptr ? run->LastCharacter() : 0;
  }
  return 0;
}

namespace {

// The element of row that answers for pos: the one Locate picks for a
// position on the row, else the first that holds pos's object or contains it.
LinearMathObject* ElementFor(VectoredCompoundLinearMathObject* row, const MathPosition& pos, MathPosition& local) {
  if (pos.object.Raw() == row) {
    int32_t i = 0;
    uint16_t at = 0;
    if (!row->Locate(pos.index, false, i, at)) return nullptr;
    local = MathPosition(row->Elements[static_cast<size_t>(i)], at);
    return row->Elements[static_cast<size_t>(i)].Get();
  }
  // Null tells the caller to search: it then offers pos to the elements in order and takes the
  // first that accepts it.
  local = pos;
  return nullptr;
}

}  // namespace

bool IsTextOnly(LinearMathObject* obj, const MathPosition& pos) {
  if (AsRun(obj) != nullptr) return true;
  if (obj != nullptr && (obj->GetKind() == kLmoKindRow || obj->GetKind() == kLmoKindMultiLine)) {
    auto* row = static_cast<VectoredCompoundLinearMathObject*>(obj);
    if (pos.object.Raw() == row) return true;
    // A negative index means that no element holds the object, which counts as not text.
    const int32_t i = row->ElementIndexOf(pos.object.Object());
    return i >= 0 && IsTextOnly(row->Elements[static_cast<size_t>(i)].Get(), pos);
  }
  return false;
}

bool ContainsTextPosition(LinearMathObject* obj, const MathPosition& pos) {
  if (AsRun(obj) != nullptr) return pos.object.Raw() == obj;
  if (VectoredCompoundLinearMathObject* row = AsRow(obj)) {
    MathPosition local;
    if (LinearMathObject* e = ElementFor(row, pos, local)) return ContainsTextPosition(e, local);
    for (LMORef& e : row->Elements)
      if (ContainsTextPosition(e.Get(), pos)) return true;
  }
  return false;
}

bool GetFontAt(LinearMathObject* obj, const MathPosition& pos, const PegFont*& font) {
  if (StringMathObject* run = AsRun(obj)) return run->GetFontAt(pos, font);
  if (VectoredCompoundLinearMathObject* row = AsRow(obj)) {
    MathPosition local;
    if (LinearMathObject* e = ElementFor(row, pos, local)) return GetFontAt(e, local, font);
    for (LMORef& e : row->Elements)
      if (GetFontAt(e.Get(), pos, font)) return true;
  }
  return false;
}

LMORef SetFontInRange(const LMORef& obj, MathRange* range, const PegFont* font) {
  if (StringMathObject* run = AsRun(obj.Get())) return run->SetFontInRange(range, font);
  VectoredCompoundLinearMathObject* row = AsRow(obj.Get());
  if (row == nullptr) return obj;
  if (range == nullptr) {
    // Each element is replaced by what the call returns, because a run may come back as a row;
    // Normalize then brings the row into order again.
    for (LMORef& e : row->Elements) e = SetFontInRange(e, nullptr, font);
    return row->Normalize(nullptr);
  }
  if (range->object.Raw() == row) {
    // Each element sets the font over its piece of the range.
    const uint16_t from = range->from, to = range->to;
    int32_t offset = 0;
    for (LMORef& e : row->Elements) {
      const int32_t L = e->Length;
      // The range is clipped to each element in its own indexes. With lengths 3, 4 and 2 and a
      // range 2..5, the first gets 2..3, the second 0..2, and the third gets an end of -2 and is
      // skipped.
      const int32_t a = std::max<int32_t>(from - offset, 0);
      const int32_t b = std::min<int32_t>(to - offset, L);
      // L was read before the element is replaced, so offset keeps counting in the row's old
      // indexes.
      offset += L;
      if (a >= b) continue;
      MathRange piece(e, static_cast<int16_t>(a), static_cast<int16_t>(b));
      e = SetFontInRange(e, &piece, font);
    }
    MathPosition caret(obj, from);
    LMORef result = row->Normalize(&caret);
    *range = MathRange(result, static_cast<int16_t>(from), static_cast<int16_t>(to));
    return result;
  }
  for (LMORef& e : row->Elements) {
    // Ownership is noted before the call, since the call may point range at a new object and the
    // comparison would then fail.
    const LinearMathObject* before = range->object.Raw() == e.Raw() ? e.Get() : nullptr;
    e = SetFontInRange(e, range, font);
    if (before != nullptr) break;
  }
  return row->Normalize(nullptr);
}

void ContentRange(const LMORef& obj, MathRange& out, const MathPosition* caret, bool byLine) {
  // Without a caret there is no line to choose, so a multi-line input also gives its whole length.
  if (obj->GetKind() == kLmoKindMultiLine && caret != nullptr) {
    auto* input = static_cast<MultiLineMathInput*>(obj.Get());
    if (byLine) {
      input->ParagraphRange(out, *caret);
    } else {
      input->LineRange(out, *caret);
    }
    return;
  }
  out = MathRange(obj, 0, static_cast<int16_t>(obj->Length));
}

LMORef DeleteAll(const LMORef& obj, MathPosition& caret) {
  if (obj->GetKind() == kLmoKindMultiLine) {
    auto* input = static_cast<MultiLineMathInput*>(obj.Get());
    QVPoint p;
    caret.GetCursorPoint(p);
    const int32_t line = input->LineAtY(p.y);
    // An empty input gives line -1, which DeleteLines turns into an empty span and leaves
    // unchanged.
    return input->DeleteLines(line, line, caret);
  }
  return obj->DeleteSelection(MathRange(obj, 0, static_cast<int16_t>(obj->Length)), caret);
}

LMORef FlattenLineBreaks(const LMORef& obj, MathPosition* caret) {
  if (StringMathObject* run = AsRun(obj.Get())) {
    // Text-like objects of another kind are returned unchanged.
    if (run->GetKind() == kLmoKindString) run->FlattenLineBreaks(caret);
    return obj;
  }
  if (VectoredCompoundLinearMathObject* row = AsRow(obj.Get())) return row->FlattenLineBreaks(caret);
  return obj;
}

void PositionAtPointRounded(const LMORef& root, MathPosition& out, const QVPoint& p) {
  root->PositionAtPoint(out, p);
  if (!out.object.IsSet()) return;
  QVPoint at;
  out.GetCursorPoint(at);
  // A caret drawn at x 40 moves one step right for a tap at 43 and stays for a tap at 40.
  if (at.x < p.x) root->MoveCursor(out, kMoveRight, true);
}

bool PointBefore(LinearMathObject* obj, const QVPoint& a, const QVPoint& b) {
  if (obj != nullptr && obj->GetKind() == kLmoKindMultiLine && a.y != b.y) {
    auto* input = static_cast<MultiLineMathInput*>(obj);
    const int32_t la = input->LineAtY(a.y), lb = input->LineAtY(b.y);
    // Points at different heights within one line fall through to the comparison by x.
    if (la >= 0 && lb >= 0 && la != lb) return la < lb;
  }
  return a.x < b.x;
}

LMORef InsertTextInFont(const LMORef& root, MathPosition& pos, const char* text, const PegFont* font) {
  // Text that starts with a carriage return takes the plain insertion, as does a call without a
  // font or text.
  if (font != nullptr && text != nullptr && text[0] != 13) {
    LMORef run(new StringMathObject(QVString(text)));
    LMORef styled = SetFontInRange(run, nullptr, font);
    return root->InsertObject(pos, styled);
  }
  return root->InsertText(pos, text);
}
