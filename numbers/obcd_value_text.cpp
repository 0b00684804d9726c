/*
 * Turns values into display text: ObcdFormat settles infinities, near-zero values and
 * indeterminate ones itself and hands other numbers to a hook in ObcdServices(). The rounded and
 * magnitude forms change the value first and then share ObcdFormat. CasOutputScope counts its live
 * objects in g_outputUses, opening the output for the first and closing it after the last.
 */
#include "numbers/obcd_value_text.h"

#include <cstring>

#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace obcd_detail {

void PlainText(const OBCD& x, char* out) { BcdToText(&x, out, kObcdTextSize); }

void PlainFormatText(const OBCD& x, char* out, int16_t, uint32_t) { PlainText(x, out); }

OBCD UndefinedValue(const char*) { return ObcdFromClass(kBcdClassUndefined); }

}  // namespace obcd_detail

namespace {

uint32_t g_outputUses = 0;

}  // namespace

void ObcdFormat(const OBCD& x, char* out) {
  switch (ObcdKindClass(x)) {
    case kBcdClassPlusInfinity: std::strcpy(out, "\xEE\x05"); return;
    case kBcdClassMinusInfinity: std::strcpy(out, "-\xEE\x05"); return;
    case kBcdClassFinite:
      if (ObcdIsNearlyZero(x))
        std::strcpy(out, "0");
      else
        ObcdServices().normalText(x, out);
      return;
    default: std::strcpy(out, "indeterminate"); return;
  }
}

void ObcdFormatRounded(const OBCD& x, char* out, int32_t n) { ObcdFormat(ObcdRoundForDisplay(x, n), out); }

void ObcdFormatMagnitude(const OBCD& x, char* out, int& negative) {
  negative = ObcdIsNegative(x) ? 1 : 0;
  ObcdFormat(negative != 0 ? ObcdNegate(x) : x, out);
}

void ObcdFormatMagnitudeRounded(const OBCD& x, char* out, int& negative, int32_t n) {
  // negative tells the sign of the rounded value, not of x.
  ObcdFormatMagnitude(ObcdRoundForDisplay(x, n), out, negative);
}

void ObcdFormatToWidth8(const OBCD& x, char* out) {
  // Special values are not fitted: "indeterminate" takes 13 characters.
  if (ObcdKindClass(x) == kBcdClassFinite)
    FormatNumberToWidth(x, out, 8, 2, 1);
  else
    ObcdFormat(x, out);
}

void ObcdToText(const OBCD& x, char* out) {
  // Unlike ObcdFormat, no class is tested here; whatever is not nearly zero goes to the hook.
  if (ObcdIsNearlyZero(x))
    std::strcpy(out, "0");
  else
    ObcdServices().setupText(x, out);
}

OBCD ObcdFromExpressionText(const char* text) { return ObcdServices().fromExpressionText(text); }

CasOutputScope::CasOutputScope() {
  if (g_outputUses == 0) ObcdServices().outputOpen();
  ++g_outputUses;
}

CasOutputScope::~CasOutputScope() {
  if (g_outputUses == 0) return;
  // Compares the count before the decrement: of two nested scopes the inner goes from 2 to 1 and
  // leaves the output open, the outer from 1 to 0 and closes it.
  if (g_outputUses-- == 1) ObcdServices().outputClose();
}

uint32_t CasOutputScope::Count() { return g_outputUses; }
