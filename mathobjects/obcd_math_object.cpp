/*
 * Keeps the text of a character run and a decimal value in step. The value is formatted into
 * digits wherever it is set, refreshed or given up, and linear output and copying use IsFinite to
 * choose between number and plain run. RecountLength follows each new text, since indexes are
 * checked against that count.
 */
#include "mathobjects/obcd_math_object.h"

#include "algebra/core/output/number_text.h"
#include "mathobjects/math_text_stream.h"
#include "numbers/obcd.h"

namespace {

QVString DisplayText(const OBCD& value) {
  char buffer[kNumberTextSize] = {};
  ObcdToTextSetup(&value, buffer);
  return QVString(buffer);
}

}  // namespace

OBCDMathObject::OBCDMathObject(const QVString& text, const OBCD& value) : StringMathObject(text), Value(value) {}

OBCDMathObject::OBCDMathObject(const OBCD& value) : StringMathObject(QVString()) { SetValue(value); }

void OBCDMathObject::SetValue(const OBCD& value) {
  Value = value;
  if (!IsFinite()) return;
  Text = DisplayText(Value);
  RecountLength();
}

bool OBCDMathObject::UpdateText() {
  if (!IsFinite()) return false;
  const QVString text = DisplayText(Value);
  if (text.Equals(Text) != 0) return false;
  Text = text;
  RecountLength();
  return true;
}

void OBCDMathObject::ClearValue() {
  if (!IsFinite()) return;
  char buffer[kNumberTextSize] = {};
  // The digits are written before BcdSetUndefined, because the value they come from is gone
  // afterwards.
  ObcdToTextNormal(&Value, buffer, 2);
  Text.Assign(buffer);
  RecountLength();
  BcdSetUndefined(&Value);
}

void OBCDMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  // A selection inside this run counts shown characters, so it needs the shown text and not the
  // full value.
  if (IsFinite() && (selection == nullptr || selection->object.Raw() != this)) {
    char buffer[kNumberTextSize] = {};
    ObcdToTextFull(&Value, buffer);
    stream.WriteChars(MathPosition(LMORef(this), 0), buffer);
    return;
  }
  StringMathObject::WriteLinearText(stream, selection);
}

LMORef OBCDMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() != this) {
    auto* run = new StringMathObject(Text);
    run->UseFont26 = UseFont26;
    return LMORef(run);
  }
  return StringMathObject::InsertObject(pos, object);
}

StringMathObject* OBCDMathObject::Clone() const {
  // Without a finite value the copy is a plain run, so its kind differs from this one's.
  StringMathObject* copy = IsFinite() ? new OBCDMathObject(Text, Value) : new StringMathObject(Text);
  copy->UseFont26 = UseFont26;
  return copy;
}
