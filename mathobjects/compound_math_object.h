// The row: VectoredCompoundLinearMathObject keeps objects side by side in one
// flat array of references, on one baseline. A row keeps itself in normal
// form: nested rows are spliced in, empty runs vanish, neighbouring runs of
// one font merge, and a row of one object gives way to that object. A row
// position p lies in the element where p falls when the element lengths are
// laid end to end (Locate); a position on a direct child is expressed in the
// row (MapUp).
#pragma once

#include <cstdint>
#include <vector>

#include "mathobjects/linear_math_object.h"

class VectoredCompoundLinearMathObject : public LinearMathObject {
 public:
  static constexpr int32_t kMaxElements = 32767;

  // The row (a, b), nested rows spliced; the caret follows.
  VectoredCompoundLinearMathObject(const LMORef& a, const LMORef& b, MathPosition* caret);
  // Shares the other row's element references.
  VectoredCompoundLinearMathObject(const VectoredCompoundLinearMathObject& other);
  // Takes an element array unchanged (at most kMaxElements are kept).
  explicit VectoredCompoundLinearMathObject(std::vector<LMORef> elements);

  uint8_t GetKind() const override { return kLmoKindRow; }
  void MoveTo(const QVPoint& topLeft) override;
  uint16_t GetBaseline() const override;
  void Layout(MathWindowQV* window) override;
  void LayoutAfter(MathWindowQV* window, LMORef& previous) override;
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) override;
  void WriteLinearTextRange(MathTextStream& stream, uint16_t from, uint16_t to) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  using LinearMathObject::GetLinearText;
  void GetLinearText(QVString& out) override;
  void GetCursorPoint(QVPoint& out, uint16_t index) override;
  void GetCaretLine(QVSegment& out, uint16_t index) override;
  void GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) override;
  int16_t IndexNearestPoint(const QVPoint& p) override;
  int16_t IndexOfCharAtPoint(const QVPoint& p) override;
  int16_t IndexAfterCharAtPoint(const QVPoint& p) override;
  VectoredCompoundLinearMathObject* Clone() const override;
  void PositionAtPoint(MathPosition& out, const QVPoint& p) override;
  int MoveCursor(MathPosition& pos, int direction, bool enterChildren) override;
  int SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) override;
  LMORef CopySpan(uint32_t span) override;
  LMORef ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) override;
  LMORef DeleteSelection(const MathRange& range, MathPosition& caret) override;
  LMORef DeleteSpan(uint32_t span) override;
  LMORef InsertObject(MathPosition& pos, LMORef object) override;
  LMORef InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) override;
  LMORef InsertText(MathPosition& pos, const char* text) override;
  LMORef InsertTextAt(const char* text, uint16_t index, MathPosition& pos) override;
  bool IsTextSpan(uint16_t from, uint16_t to) override;
  void Accept(LMOFunctional& functional) override;
  void CountObjects(MathObjectCounts& c) override;
  // Stored as balanced pairs (math_object_store.cpp).
  void WriteBody(QVWriteFile& file) override;

  // Slots 40 to 46 of the row family.
  virtual int EnterForward(MathPosition& pos);
  virtual int EnterBackward(MathPosition& pos);
  virtual int EnterLineAbove(MathPosition& /*pos*/) { return kAtEdge; }
  virtual int EnterLineBelow(MathPosition& /*pos*/) { return kAtEdge; }
  virtual int LineAbove(MathPosition& /*pos*/) { return kAtEdge; }
  virtual int LineBelow(MathPosition& /*pos*/) { return kAtEdge; }
  // Recounts, maps the caret up, splices nested rows and brings the row to
  // normal form; answers what takes the row's place.
  virtual LMORef Normalize(MathPosition* caret);

  // The element holding index and the index inside it; false without elements.
  bool Locate(uint16_t index, bool preferEarlier, int32_t& element, uint16_t& local) const;
  uint16_t OffsetOf(int32_t element) const;
  // The element's number, -1 when obj is not a direct element.
  int32_t ElementIndexOf(const LinearMathObject* obj) const;
  // A position on a direct element becomes a position of the row.
  void MapUp(MathPosition& pos) const;
  void RecountLength();
  int32_t Count() const { return static_cast<int32_t>(Elements.size()); }
  // False (nothing changed) when the row is full.
  bool InsertElement(int32_t at, const LMORef& element);
  void RemoveElement(int32_t at);
  // Replaces nested rows (multi-line inputs; plain rows too unless this is
  // a multi-line input) by their elements; the caret follows.
  void SpliceNested(MathPosition* caret);
  int32_t ElementAtX(int16_t x) const;
  // Each run's line breaks (bit 0 of flags only for the first element, bit
  // 1 only for the last); then the normal form.
  LMORef NormalizeLineBreaks(MathPosition* caret, uint32_t flags);
  // Every hidden character shown and every line break made a blank.
  virtual LMORef FlattenLineBreaks(MathPosition* caret);
  // The offset after the first element ending with a carriage return, or Length.
  uint16_t FirstParagraphEnd() const;

  uint32_t MultiLine = 0;
  std::vector<LMORef> Elements;

 protected:
  // Moves pos (on this row) through the element the boundary rule picks.
  int StepThroughElement(MathPosition& pos, int direction, bool preferEarlier);
};

// A new row (a, b) in normal form; the caret, when given, follows.
LMORef JoinMathObjects(const LMORef& a, const LMORef& b, MathPosition* caret);
// A run of text in font joined after object when the caret lies right of the
// object's middle, else before; the caret ends right after the text.
LMORef InsertTextBesideObject(const LMORef& object, MathPosition& caret, const char* text, const PegFont* font);
