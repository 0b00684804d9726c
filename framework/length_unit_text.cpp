/*
 * Builds the suffix in a caller's string, with a by-value form on top.
 */
#include "framework/length_unit_text.h"

void MakeLengthUnitText(QVString& out, uint32_t unit, bool squared) {
  static const char* const kUnits[] = {"mm", "cm", "m", "km", "in", "ft", "yd", "mi"};
  // Unit is unsigned: 0 would make unit - 1 wrap to 4294967295 as an index.
  if (unit < 1 || unit > 8) {
    out.Assign("");
    return;
  }
  out.Assign(kUnits[unit - 1]);
  if (squared) {
    char two[3];
    EncodeCalcChar(two, 0xEDF2);
    out.AppendCString(two);
  }
}

QVString GetLengthUnitText(uint32_t unit, bool squared) {
  QVString s;
  MakeLengthUnitText(s, unit, squared);
  return s;
}
