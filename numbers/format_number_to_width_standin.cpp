// Stands in for the spreadsheet's FormatNumberToWidth (a number's text fitted
// to a field width in the normal, fixed, scientific or engineering format):
// until the spreadsheet supplies it, the normal display text, whatever the
// width, format and digits asked for.
#include "numbers/obcd_value_services.h"

void FormatNumberToWidth(const OBCD& x, char* out, uint16_t, int16_t, uint32_t) { ObcdServices().normalText(x, out); }
