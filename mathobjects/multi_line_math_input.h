// The multi-line input: the row's array used as a stack of lines, the
// display form of a long input in a window of limited width. Lines break at
// blanks and at hard line breaks (character 13); a run that ends a line
// other than the last hides that character. ToMultiLineInput wraps a tree to
// a width and keeps it wrapped; ToSingleLine turns it back into one row.
#pragma once

#include <cstdint>

#include "mathobjects/compound_math_object.h"

class MultiLineMathInput : public VectoredCompoundLinearMathObject {
 public:
  // One line holding object.
  explicit MultiLineMathInput(const LMORef& object);
  explicit MultiLineMathInput(std::vector<LMORef> lines);
  // Shares the other input's line references.
  MultiLineMathInput(const MultiLineMathInput& other);

  uint8_t GetKind() const override { return kLmoKindMultiLine; }
  void MoveTo(const QVPoint& topLeft) override;
  uint16_t GetBaseline() const override;
  void LayoutAfter(MathWindowQV* window, LMORef& previous) override;
  MultiLineMathInput* Clone() const override;
  int16_t IndexNearestPoint(const QVPoint& p) override;
  int16_t IndexOfCharAtPoint(const QVPoint& p) override;
  int16_t IndexAfterCharAtPoint(const QVPoint& p) override;
  void PositionAtPoint(MathPosition& out, const QVPoint& p) override;
  int EnterLineAbove(MathPosition& pos) override { return StepLine(pos, kMoveUp, true); }
  int EnterLineBelow(MathPosition& pos) override { return StepLine(pos, kMoveDown, true); }
  int LineAbove(MathPosition& pos) override { return StepLine(pos, kMoveUp, false); }
  int LineBelow(MathPosition& pos) override { return StepLine(pos, kMoveDown, false); }
  LMORef Normalize(MathPosition* caret) override;

  // Wraps the lines to limit pixels (see ToMultiLineInput); answers the
  // input, or its one remaining line.
  LMORef Wrap(int16_t limit, MathPosition* caret);
  // One row in normal form, every blank visible again.
  LMORef ToSingleLine(MathPosition* caret);
  // The rectangle of the n-th line piece of range; last tells whether it is the last piece.
  void LineSelectionRect(QVRect& out, const MathRange& range, uint16_t n, bool* last);
  // The range of the line under the caret's point (its visible part).
  void LineRange(MathRange& out, const MathPosition& caret);
  // From the end of the last line before the caret's line that ends with a
  // carriage return to the end of the first line from it on that does.
  void ParagraphRange(MathRange& out, const MathPosition& caret);
  // Removes lines from..to (a line ending with a carriage return keeps only
  // that character); the caret goes to the first line's offset.
  LMORef DeleteLines(int32_t from, int32_t to, MathPosition& caret);
  // One row first, then every line break made a blank.
  LMORef FlattenLineBreaks(MathPosition* caret) override;
  // Line number under a point's y, -1 when none.
  int32_t LineAtY(int16_t y) const;
  // A position anywhere at row depth (on a line, or on an element of a line
  // row) expressed in this input.
  void MapUpDeep(MathPosition& pos) const;

 private:
  int StepLine(MathPosition& pos, int direction, bool enter);
  void Rejoin();
  void MarkLines(bool wrapping);
  void MarkLine(int32_t i, bool wrapping);
  static LMORef JoinLines(const LMORef& a, const LMORef& b);
  void LayOutLine(int32_t i);
  // Splits line i after index; false when nothing splits.
  bool SplitLine(int32_t i, uint16_t index, LMORef& left, LMORef& right);
};

// Kind 24 is wrapped again in place; any other root becomes a multi-line
// input of one line and is wrapped to limit pixels.
LMORef ToMultiLineInput(const LMORef& root, MathPosition* caret, int16_t limit);
