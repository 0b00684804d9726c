// The number field: a character run that also holds a 12-byte decimal and
// shows it in the calculator's number format, so that the full value
// travels with the shown digits (its linear text is the value with all 15
// digits). A value that is not finite leaves the run's text as it is.
#pragma once

#include "mathobjects/string_math_object.h"
#include "numbers/engine/bcd_records.h"

class OBCDMathObject : public StringMathObject {
 public:
  OBCDMathObject(const QVString& text, const OBCD& value);
  explicit OBCDMathObject(const OBCD& value);

  uint8_t GetKind() const override { return kLmoKindNumber; }
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  LMORef InsertObject(MathPosition& pos, LMORef object) override;
  StringMathObject* Clone() const override;
  void WriteBody(QVWriteFile& file) override;

  bool IsFinite() const { return (Value.b[0] >> 4) == 0; }
  void SetValue(const OBCD& value);
  // Formats the value again; true when the text changed.
  bool UpdateText();
  // The text becomes the value in normal display and the value undefined.
  void ClearValue();

  OBCD Value{};
};
