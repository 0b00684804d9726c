/*
 * Draws, writes as text and steers the cursor through the bracketed objects: matrix, list,
 * piecewise form and system of equations. The first three wrap one Child, which for the matrix and
 * the piecewise form may be a grid reached through Grid(); when it is not, the piecewise form
 * falls back to the matrix's behaviour. The system instead has First on the left and Second on the
 * right. Curly braces of every kind go through one routine, which draws pixel by pixel from a
 * rectangle and a direction.
 */
#include "mathobjects/two_d/bracketed_math_objects.h"

#include <algorithm>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "mathobjects/math_text_stream.h"

namespace {

// Sends points and segments to the canvas either in the given colour or in the canvas's own,
// clamping coordinates to 16 bits, so that Brace needs no colour cases. The canvas must not be
// null.
struct BracePen {
  TZWindow* canvas;
  bool coloured;
  uint16_t colour;
  void Plot(int32_t x, int32_t y) const {
    if (coloured) {
      canvas->PlotPointColoured(QVClamp16(x), QVClamp16(y), colour);
    } else {
      canvas->PlotPoint(QVClamp16(x), QVClamp16(y));
    }
  }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    const QVPoint a(QVClamp16(x1), QVClamp16(y1)), b(QVClamp16(x2), QVClamp16(y2));
    if (coloured) {
      canvas->DrawSegmentColoured(a, b, colour);
    } else {
      canvas->DrawSegment(a, b);
    }
  }
};

// d is 1 for an opening brace with its tip at rect.left and -1 for a closing one with its tip at
// rect.right; it also scales the horizontal offsets, so other values distort the shape. Under 13
// rows the brace is small and its tip shrinks to one row. For columns from 0 and rows 0 to 20, an
// opening brace has its tip at row 10, stems in column 2 over rows 2 to 8 and 12 to 18, and hooks
// in columns 3 to 5 at rows 1 and 19.
void Brace(const BracePen& pen, const QVRect& rect, int d) {
  const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const bool small = (b - t + 1) < 13;
  const int32_t x0 = d > 0 ? l : r;
  const int32_t m = (t + b) / 2;
  if (!small) {
    pen.Plot(x0, m);
    pen.Plot(x0 + d, m);
  }
  int32_t x = x0 + d;
  int32_t y1 = small ? m : m - 1, y2 = small ? m : m + 1;
  pen.Plot(x, y1);
  pen.Plot(x, y2);
  pen.Plot(x + d, y1);
  pen.Plot(x + d, y2);
  --y1;
  ++y2;
  x += d;
  // A closing brace draws its thick stems one column further in; the step is taken back before the
  // hooks.
  if (d < 0) x += d;
  pen.canvas->LineWidth = 2;
  pen.Line(x, y1, x, t + 2);
  pen.Line(x, y2, x, b - 2);
  if (d < 0) x -= d;
  // The canvas is left at width 1, whatever it had before.
  pen.canvas->LineWidth = 1;
  if (!small) x += d;
  pen.Line(x, t + 1, x + 2 * d, t + 1);
  pen.Line(x, b - 1, x + 2 * d, b - 1);
}

QVRect RectOf(int32_t l, int32_t t, int32_t r, int32_t b) {
  QVRect rect;
  rect.SetClamped(l, t, r, b);
  return rect;
}

// A brace in the owner's colour when it is styled, else in the canvas's.
void OwnersBrace(const LinearMathObject& owner, TZWindow* canvas, const QVRect& rect, int direction) {
  Brace(BracePen{canvas, owner.Styled != 0, owner.StyleColor}, rect, direction);
}

// A segment drawn at pen width 2, the width restored after it.
template <typename Draw>
void Wide(TZWindow* canvas, Draw draw) {
  const uint8_t before = canvas->LineWidth;
  canvas->LineWidth = 2;
  draw();
  canvas->LineWidth = before;
}

}  // namespace

// Uses the colour the canvas has now; direction is 1 to open and -1 to close.
void DrawBrace(TZWindow* canvas, const QVRect& rect, int direction) {
  Brace(BracePen{canvas, false, 0}, rect, direction);
}

void DrawBraceColoured(TZWindow* canvas, const QVRect& rect, int direction, uint16_t colour) {
  Brace(BracePen{canvas, true, colour}, rect, direction);
}

// ---- matrix ----

void MatrixMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  int16_t L, M, t, b;
  GetMargins(L, M, t, b);
  const QVRect R = GetDrawRect();
  // The bracket stands 7 rows below the top and 8 above the bottom of the drawing rectangle, clear
  // of its edges.
  const int32_t left = R.left, top = R.top + 7, right = R.right, bottom = R.bottom - 8;
  // The arms stay inside the margins. With a left margin of 10 they run from column 7 to the
  // upright in column 3; only the uprights use the wide pen.
  Segment(canvas, left + L - 3, top, left + 3, top);
  Wide(canvas, [&] { Segment(canvas, left + 3, top, left + 3, bottom); });
  Segment(canvas, left + 3, bottom, left + L - 3, bottom);
  Segment(canvas, right - M + 3, top, right - 4, top);
  Wide(canvas, [&] { Segment(canvas, right - 4, top, right - 4, bottom); });
  Segment(canvas, right - 4, bottom, right - M + 3, bottom);
  UnaryMathObject::Draw(canvas, 0);
}

void MatrixMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "[");
  Child->WriteLinearText(stream, selection);
  Piece(stream, Child.Get(), Child->Length, "]");
}

// The base class brings the cursor into Child. If it arrived there and Child is a grid, the grid
// picks the cell; otherwise the base result stands.
int MatrixMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  const int r = UnaryMathObject::EnterFromOutside(pos, direction);
  if (pos.object.Raw() != Child.Raw() || Grid() == nullptr) return r;
  return Grid()->EnterCell(pos, direction);
}

// ---- list ----

void ListMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  int16_t L, M, t, b;
  GetMargins(L, M, t, b);
  const QVRect R = GetDrawRect();
  const int32_t T = R.top + 1, B = R.bottom - 1;
  // The braces are as wide as the margins. They take the small form once the drawing rectangle's
  // bottom is less than 23 below its top, since 5 rows go above and 6 below.
  const QVRect open = RectOf(R.left + 2, T + 4, R.left + 2 + L, B - 5);
  const QVRect close = RectOf(R.right - 2 - M, T + 4, R.right - 2, B - 5);
  OwnersBrace(*this, canvas, open, 1);
  OwnersBrace(*this, canvas, close, -1);
  Child->Draw(canvas, 0);
}

void ListMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "{");
  Child->WriteLinearText(stream, selection);
  Piece(stream, Child.Get(), Child->Length, "}");
}

// ---- piecewise form ----

void PieceWiseMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  MathInputArray* grid = Grid();
  if (grid == nullptr) return MatrixMathObject::Draw(canvas, fromIndex);
  Child->Draw(canvas, 0);
  for (int16_t r = 0; r < grid->Rows; ++r) {
    LMORef value = grid->GetCell(r, 0);
    // Baselines count from the bottom of a box, so a value at row 10, 20 high with baseline 6, has
    // its baseline at row 24, and the comma's word is placed at row 8.
    const int32_t baselineY = static_cast<int32_t>(value->Box.top) + value->Height() - value->GetBaseline();
    Word(canvas, value->Box.right, baselineY - 16, ",");
  }
  const QVRect R = GetDrawRect();
  // There is only an opening brace, and its length follows the grid's height.
  const QVRect brace = RectOf(R.left + 2, R.top + 4, R.left + 7, static_cast<int32_t>(R.top) + grid->Height() - 4);
  OwnersBrace(*this, canvas, brace, 1);
}

// Turns the rows into nested calls, condition before value. Three rows with an empty last
// condition give piecewise(c0,v0,piecewise(c1,v1,v2)). If the last row has a condition too, it
// gets a call of its own that ends in 1/0.
void PieceWiseMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  MathInputArray* grid = Grid();
  if (grid == nullptr) return MatrixMathObject::WriteLinearText(stream, selection);
  const int16_t rows = grid->Rows;
  const bool conditions = grid->Columns == 2;
  // Returns the cell, so that the next piece can name its end.
  auto value = [&](int16_t r) {
    LMORef cell = grid->GetCell(r, 0);
    cell->WriteLinearText(stream, selection);
    return cell;
  };
  auto condition = [&](int16_t r) {
    if (conditions) grid->GetCell(r, 1)->WriteLinearText(stream, selection);
  };
  Piece(stream, this, 0, "piecewise(");
  // Counts the calls still open; the loop at the end writes one closing parenthesis for each.
  int open = 1;
  if (rows <= 1) {
    // A lone case has no otherwise value: the missing-otherwise marker
    // keeps the text one the kernel can read.
    condition(0);
    Piece(stream, grid, 0, ",");
    LMORef v = value(0);
    Piece(stream, v.Get(), v->Length, ",1/0");
  } else {
    for (int16_t r = 0;; ++r) {
      condition(r);
      Piece(stream, grid, 0, ",");
      // The last two rows are handled together, because the final value closes the second last
      // call unless it has a condition of its own.
      if (r == rows - 2) {
        const int16_t last = static_cast<int16_t>(rows - 1);
        if (conditions && grid->GetCell(last, 1)->Length != 0) {
          LMORef v = value(r);
          Piece(stream, v.Get(), v->Length, ",piecewise(");
          condition(last);
          Piece(stream, grid, 0, ",");
          LMORef w = value(last);
          Piece(stream, w.Get(), w->Length, ",1/0");
          ++open;
        } else {
          LMORef v = value(r);
          Piece(stream, v.Get(), v->Length, ",");
          value(last);
        }
        break;
      }
      LMORef v = value(r);
      Piece(stream, v.Get(), v->Length, ",piecewise(");
      ++open;
    }
  }
  for (int i = 0; i < open; ++i) Piece(stream, grid, grid->Length, ")");
}

// Accepts only a step inwards: left from behind the object or right from in front of it.
int PieceWiseMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  if (!((direction == kMoveLeft && pos.index == 1) || (direction == kMoveRight && pos.index == 0))) return kAtEdge;
  pos = MathPosition(Child, direction == kMoveLeft ? Child->Length : 0);
  // Moves on from the grid's own position into a cell. The result is not needed, as pos has
  // already changed.
  Child->MoveCursor(pos, direction, true);
  return kMoved;
}

// Asks the cells directly instead of going through the grid, so that it can choose the
// neighbouring cell itself. The cell holding the cursor answers kMoved or kAtEdge and ends the
// loops; the object's own two positions are handled after them.
int PieceWiseMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  MathInputArray* grid = Grid();
  if (grid == nullptr) return MatrixMathObject::MoveCursor(pos, direction, enterChildren);
  for (int16_t r = 0; r < grid->Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(grid->Columns); ++c) {
      const int s = grid->GetCell(r, c)->MoveCursor(pos, direction, enterChildren);
      if (s == kNotHere) continue;
      if (s == kMoved) return kMoved;
      QVPoint p;
      // Read before pos changes, so that the new cell can place the cursor near the old caret.
      pos.GetCursorPoint(p);
      switch (direction) {
        case kMoveUp:
        case kMoveDown: {
          const int16_t to = static_cast<int16_t>(direction == kMoveUp ? r - 1 : r + 1);
          // Above the first or below the last row the step belongs to the parent.
          if (to < 0 || to >= grid->Rows) return kAtEdge;
          grid->GetCell(to, c)->PositionAtPoint(pos, p);
          return kMoved;
        }
        case kMoveLeft:
          if (c == 0) {
            pos = MathPosition(LMORef(this), 0);
          } else {
            grid->GetCell(r, 0)->PositionAtPoint(pos, p);
          }
          return kMoved;
        default:
          // From a value the cursor goes on to its condition; from a condition, or in a grid
          // without that column, it leaves behind the object.
          if (c == 0 && grid->Columns == 2) {
            grid->GetCell(r, 1)->PositionAtPoint(pos, p);
          } else {
            pos = MathPosition(LMORef(this), 1);
          }
          return kMoved;
      }
    }
  if (pos.object.Raw() != this) return kNotHere;
  if (direction == kMoveLeft && pos.index == 1) {
    if (enterChildren) return EnterFromOutside(pos, direction);
    pos.index = 0;
    return kMoved;
  }
  if (direction == kMoveRight && pos.index == 0) {
    if (enterChildren) return EnterFromOutside(pos, direction);
    pos.index = 1;
    return kMoved;
  }
  return kAtEdge;
}

void PieceWiseMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  const QVCompactRect& grid = Child->Box;
  if (p.x <= grid.left) {
    out = MathPosition(LMORef(this), 0);
  } else if (p.x > (static_cast<int32_t>(Box.right) + grid.right) / 2 - 1) {
    out = MathPosition(LMORef(this), 1);
  } else {
    Child->PositionAtPoint(out, p);
  }
}

// ---- system of equations ----

void SimEqMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  First->Layout(window);
  Second->Layout(window);
  const int32_t hA = First->Height(), wA = First->Width(), hB = Second->Height(), wB = Second->Width();
  // k is how far Second hangs below First, at least 3, since PlaceChildren lets Second start 22
  // rows above First's bottom. With heights 40 and 30, k is 8 and the box 51 high: First covers
  // rows 3 to 43 and Second rows 21 to 51.
  const int32_t k = std::max(hB - 22, 3);
  out.SetClamped(Box.left, Box.top, static_cast<int32_t>(Box.left) + wA + wB + 16, static_cast<int32_t>(Box.top) + hA + k + 3);
  // First's baseline rises by k, as that much room is added under it.
  Baseline = static_cast<uint16_t>(std::clamp<int32_t>(static_cast<int32_t>(First->GetBaseline()) + k, 0, 32767));
}

void SimEqMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const QVRect R = GetDrawRect();
  First->MoveTo(QVPoint(QVClamp16(static_cast<int32_t>(R.left) + 8), QVClamp16(static_cast<int32_t>(R.top) + 3)));
  // Worked out from First's new box, so First has to be moved before this.
  Second->MoveTo(QVPoint(QVClamp16(static_cast<int32_t>(First->Box.left) + First->Width() + 8),
                         QVClamp16(static_cast<int32_t>(First->Box.top) + First->Height() - 22)));
}

void SimEqMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  First->Draw(canvas, 0);
  Second->Draw(canvas, 0);
  const QVRect R = GetDrawRect();
  const int32_t hA = First->Height();
  const QVRect brace = RectOf(R.left, R.top + 5, R.left + 5, R.top + hA);
  OwnersBrace(*this, canvas, brace, 1);
  // Falls in the middle of the 8 columns between the two children.
  const int32_t x = static_cast<int32_t>(R.left) + First->Width() + 12;
  Segment(canvas, x, R.top + 5, x, R.top + hA);
}

void SimEqMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  StyleChildren(colour, label, suffixWidth, First.Get(), Second.Get());
}

void SimEqMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "solve(");
  Piece(stream, First.Get(), 0, "{");
  // When First is itself the array, its cells are written straight into the braces put here. The
  // same test makes the cast valid.
  if (First->GetArray() == First.Get()) {
    static_cast<MathInputArray*>(First.Get())->WriteCells(stream, selection, false);
  } else {
    First->WriteLinearText(stream, selection);
  }
  Piece(stream, First.Get(), First->Length, "},");
  Piece(stream, Second.Get(), 0, "{");
  Second->WriteLinearText(stream, selection);
  Piece(stream, Second.Get(), Second->Length, "})");
}

SimEqMathObject* SimEqMathObject::Clone() const {
  LMORef first(First->Clone());
  return new SimEqMathObject(first, LMORef(Second->Clone()));
}

// The left half of the strip before First is in front of the object. Everything from First's right
// edge on, the dividing line included, goes to Second.
void SimEqMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  if (p.x < (static_cast<int32_t>(Box.left) + First->Box.left) / 2) {
    out = MathPosition(LMORef(this), 0);
  } else if (p.x < First->Box.right) {
    First->PositionAtPoint(out, p);
  } else {
    Second->PositionAtPoint(out, p);
  }
}

int SimEqMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  // The reverse of EnterSideBySide, because here Second is the right-hand box.
  return EnterThrough(pos, direction, Second, First);
}

// Mirrors LeaveSideBySide with the children swapped: left out of Second goes to the end of First,
// right out of First to the start of Second, and the outer edges lead to index 0 or 1 of the
// object.
int SimEqMathObject::LeaveChild(MathPosition& pos, int direction, int firstStatus, int secondStatus) {
  if (direction == kMoveLeft) {
    pos = secondStatus == kAtEdge ? MathPosition(First, First->Length) : MathPosition(LMORef(this), 0);
    return kMoved;
  }
  if (direction == kMoveRight) {
    pos = firstStatus == kAtEdge ? MathPosition(Second, 0) : MathPosition(LMORef(this), 1);
    return kMoved;
  }
  return kAtEdge;
}
