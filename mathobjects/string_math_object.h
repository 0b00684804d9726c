// The character run: calculator text side by side in one of the math fonts
// (kit font 25, or 26 when UseFont26 is set). A run whose HiddenLast is set
// neither shows nor measures its last character (a wrapped line hides the
// blank or carriage return it ends with); Length counts it all the same.
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

class StringMathObject : public LinearMathObject {
 public:
  explicit StringMathObject(const QVString& text, uint8_t boxMode = 0, uint8_t hidden = 0);
  StringMathObject(const QVString& text, const QVString& label);
  StringMathObject(const QVString& text, uint8_t boxMode, uint8_t hidden, const QVString& label);

  uint8_t GetKind() const override { return kLmoKindString; }
  uint16_t GetBaseline() const override { return 5; }
  void Layout(MathWindowQV* window) override;
  void LayoutQuick(MathWindowQV* window) override { Layout(window); }
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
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
  StringMathObject* Clone() const override;
  void PositionAtPoint(MathPosition& out, const QVPoint& p) override;
  int MoveCursor(MathPosition& pos, int direction, bool enterChildren) override;
  LMORef CopySpan(uint32_t span) override;
  LMORef DeleteSpan(uint32_t span) override;
  LMORef InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) override;
  LMORef InsertTextAt(const char* text, uint16_t index, MathPosition& pos) override;
  bool IsTextSpan(uint16_t, uint16_t) override { return true; }
  void CountObjects(MathObjectCounts& c) override;
  QVString GetText() override { return Text; }
  // The stored form (math_object_store.cpp).
  void WriteBody(QVWriteFile& file) override;

  const PegFont* GetFont() const;
  // UseFont26 = (font is kit font 26); answers the run's font.
  const PegFont* SetFont(const PegFont* font);
  bool GetFontAt(const MathPosition& pos, const PegFont*& font) const;
  void SetHiddenLast(bool hidden);
  int16_t VisibleCount() const;
  int16_t VisibleBytes() const;
  uint16_t LastCharacter() const;
  void RecountLength();
  // Width of the first index visible characters.
  int16_t XOfIndex(int32_t index) const;
  // Box width plus the hidden last character's width.
  int32_t FullWidth() const;
  LMORef MakeSiblingRun(const QVString& text, bool hidden) const;
  // The position after the break (blank or carriage return) where a line
  // no wider than maxWidth ends; unset when the run has no break.
  MathPosition FindWrapPoint(int32_t maxWidth, bool& fits, uint16_t& character);
  // Carriage returns become blanks: with flag bit 0 those at the very start
  // are removed, with bit 1 those at the end are; pos (in this run) keeps
  // its place.
  void NormalizeLineBreaks(MathPosition* pos, uint32_t flags);
  // Flags 3 and no hidden character.
  void FlattenLineBreaks(MathPosition* pos);
  // Sets the font over the range (null: the whole run); may split the run into a row.
  LMORef SetFontInRange(MathRange* range, const PegFont* font);

  QVString Text;
  uint16_t UseFont26 = 0;
  uint8_t HiddenLast = 0;
  uint8_t BoxMode = 0;

 protected:
  // Text becomes text with its tabs made blanks; Length recounted.
  void SetText(const QVString& text);
  void CopyRunFields(StringMathObject& to) const;
};
