#include "mathobjects/two_d/two_d_math_object.h"

#include <algorithm>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/shell_services.h"
#include "mathobjects/string_math_object.h"

MathTextSize WordSize(const char* text) { return MeasureTextSize(text, -1, PegGetFont(18)); }

void TwoDMathObject::MoveTo(const QVPoint& topLeft) {
  const int32_t w = static_cast<int32_t>(Box.right) - Box.left;
  const int32_t h = static_cast<int32_t>(Box.bottom) - Box.top;
  Box.SetClamped(topLeft.x, topLeft.y, static_cast<int32_t>(topLeft.x) + w, static_cast<int32_t>(topLeft.y) + h);
  PlaceChildren(QVPoint(QVClamp16(static_cast<int32_t>(Box.left) + 1), Box.top));
}

void TwoDMathObject::Layout(MathWindowQV* window) {
  QVRect r;
  ComputeLayoutRect(r, window);
  Box.Set(r.left, r.top, r.right, r.bottom);
  Box.SetRight(static_cast<int32_t>(Box.right) + 2);
}

void TwoDMathObject::LayoutQuick(MathWindowQV* window) {
  QVRect r;
  ComputeQuickRect(r, window);
  Box.Set(r.left, r.top, r.right, r.bottom);
  Box.SetRight(static_cast<int32_t>(Box.right) + 2);
}

QVRect TwoDMathObject::GetDrawRect() const {
  int32_t right = Box.right;
  if (Styled != 0) {
    const int32_t setting = mathobjects::ColorSettingField1();
    if (setting >= 2 && setting <= 9) right += static_cast<int32_t>(SuffixWidth & 0xFFFF);
  }
  QVRect r;
  r.SetClamped(static_cast<int32_t>(Box.left) + 1, Box.top, right - 1, Box.bottom);
  return r;
}

void TwoDMathObject::GetCursorPoint(QVPoint& out, uint16_t index) {
  out = QVPoint(index != 0 ? Box.right : Box.left,
                static_cast<int16_t>((static_cast<int32_t>(Box.top) + Box.bottom) / 2));
}

void TwoDMathObject::GetCaretLine(QVSegment& out, uint16_t index) {
  const int16_t x = index != 0 ? Box.right : Box.left;
  out = QVSegment(PegPackPoint(x, Box.top), PegPackPoint(x, Box.bottom));
}

void TwoDMathObject::GetSelectionRect(QVRect& out, uint16_t /*from*/, uint16_t /*to*/) {
  out = QVRect(Box.left, Box.top, Box.right, Box.bottom);
}

int16_t TwoDMathObject::IndexNearestPoint(const QVPoint& p) {
  return p.x > (static_cast<int32_t>(Box.left) + Box.right) / 2 ? 1 : 0;
}

int16_t TwoDMathObject::IndexOfCharAtPoint(const QVPoint& p) { return p.x >= Box.right ? 1 : 0; }

int16_t TwoDMathObject::IndexAfterCharAtPoint(const QVPoint& p) { return p.x > Box.left ? 1 : 0; }

void TwoDMathObject::PositionAtPoint(MathPosition& out, const QVPoint& p) {
  const QVRect r = GetDrawRect();
  if (p.x < r.left) {
    out = MathPosition(LMORef(this), 0);
  } else if (p.x <= r.right) {
    PositionAtPointIn(out, p);
  } else {
    out = MathPosition(LMORef(this), 1);
  }
}

void TwoDMathObject::WriteLinearTextRange(MathTextStream& stream, uint16_t from, uint16_t to) {
  if (from == 0 && to == 1) {
    WriteLinearText(stream, nullptr);
  } else {
    Piece(stream, this, 0, "");
  }
}

LMORef TwoDMathObject::CopySpan(uint32_t span) {
  if (SpanFrom(span) == 0 && SpanTo(span) == 1) return LMORef(this);
  return LMORef(new StringMathObject(QVString()));
}

LMORef TwoDMathObject::DeleteSpan(uint32_t span) {
  if (SpanFrom(span) == 0 && SpanTo(span) == 1) return LMORef(new StringMathObject(QVString()));
  return LMORef(this);
}

LMORef TwoDMathObject::InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) {
  return InsertBeside(object, index, pos);
}

LMORef TwoDMathObject::InsertTextAt(const char* text, uint16_t index, MathPosition& pos) {
  return InsertObjectAt(LMORef(new StringMathObject(QVString(text))), index, pos);
}

int TwoDMathObject::StepOver(MathPosition& pos, int direction, bool enterChildren) {
  if (pos.object.Raw() != this) return kNotHere;
  if (direction == kMoveLeft) {
    if (pos.index == 1) {
      if (!enterChildren) {
        pos.index = 0;
        return kMoved;
      }
      return EnterFromOutside(pos, kMoveLeft);
    }
    if (pos.index == 2) {
      pos.index = 1;
      return kNotHere;
    }
  } else if (direction == kMoveRight) {
    if (pos.index == 0) {
      if (!enterChildren) {
        pos.index = 1;
        return kMoved;
      }
      return EnterFromOutside(pos, kMoveRight);
    }
    if (pos.index == 65535) {
      pos.index = 0;
      return kNotHere;
    }
  }
  return kAtEdge;
}

LMORef TwoDMathObject::InsertBeside(LMORef object, uint16_t index, MathPosition& pos) {
  LMORef self(this);
  if (index == 0) {
    const uint16_t at = object->Length;
    LMORef row(new VectoredCompoundLinearMathObject(object, self, nullptr));
    pos = MathPosition(row, at);
    return row;
  }
  LMORef row(new VectoredCompoundLinearMathObject(self, object, nullptr));
  pos = MathPosition(row, row->Length);
  return row;
}

int TwoDMathObject::EnterThrough(MathPosition& pos, int direction, const LMORef& last, const LMORef& first) {
  if (direction == kMoveLeft && pos.index == 1) {
    pos = MathPosition(last, last->Length);
    return kMoved;
  }
  if (direction == kMoveRight && pos.index == 0) {
    pos = MathPosition(first, 0);
    return kMoved;
  }
  return kAtEdge;
}

bool TwoDMathObject::WriteSelectionOnly(MathTextStream& stream, const MathRange* selection) {
  if (selection == nullptr || selection->object.Raw() != this) return false;
  WriteLinearTextRange(stream, selection->from, selection->to);
  return true;
}

void TwoDMathObject::Plot(TZWindow* canvas, int32_t x, int32_t y) const {
  if (Styled != 0) {
    canvas->PlotPointColoured(QVClamp16(x), QVClamp16(y), StyleColor);
  } else {
    canvas->PlotPoint(QVClamp16(x), QVClamp16(y));
  }
}

void TwoDMathObject::Segment(TZWindow* canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const QVPoint a(QVClamp16(x1), QVClamp16(y1));
  const QVPoint b(QVClamp16(x2), QVClamp16(y2));
  if (Styled != 0) {
    canvas->DrawSegmentColoured(a, b, StyleColor);
  } else {
    canvas->DrawSegment(a, b);
  }
}

void TwoDMathObject::Word(TZWindow* canvas, int32_t x, int32_t y, const char* text) const {
  const QVPoint at(QVClamp16(x), QVClamp16(y));
  if (Styled != 0) {
    canvas->DrawTextAtColoured(at, QVString(text), nullptr, -1, 0, 0, StyleColor);
  } else {
    canvas->DrawTextAt(at, QVString(text), nullptr, -1, 0, 0);
  }
}

void TwoDMathObject::Piece(MathTextStream& stream, LinearMathObject* object, uint16_t index, const char* text) {
  stream.Write(MathPosition(LMORef(object), index), text);
}

void TwoDMathObject::DrawRadicalSign(TZWindow* canvas, int32_t left, int32_t top, int32_t barRight,
                                     int32_t bottom) const {
  if (top > bottom) std::swap(top, bottom);
  const int32_t L = left, T = top, B = bottom;
  Plot(canvas, L, B - 10);
  canvas->LineWidth = 2;
  Segment(canvas, L + 1, B - 10, L + 1, B - 8);
  Segment(canvas, L + 2, B - 7, L + 2, B - 5);
  canvas->LineWidth = 1;
  Segment(canvas, L + 3, B - 5, L + 3, B - 2);
  Segment(canvas, L + 4, B - 5, L + 4, B - 2);
  const bool tall = B - T > 30;
  const int32_t apexX = L + (tall ? 11 : 9);
  Segment(canvas, apexX, T, L + 4, B - 2);
  Segment(canvas, apexX, T, tall ? barRight - 2 : barRight, T);
}

int TwoDMathObject::WidenSelectionOverSelf(int any, MathPosition& anchor, MathPosition& active, MathRange& out) {
  int result = 0;
  if ((any & 1) != 0) {
    anchor = MathPosition(LMORef(this), 0);
    result = 1;
  }
  if ((any & 2) != 0) {
    active = MathPosition(LMORef(this), 1);
    out = MathRange(LMORef(this), 0, 1);
    return result == 1 ? 3 : 2;
  }
  return result;
}
