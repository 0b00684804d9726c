// The services of higher layers that the value operations' display texts,
// expression reading and output scope call: the number layer sits below the
// kernel, the spreadsheet and the calculator string, so it reaches them
// through these hooks. Each has a harmless default; the algebra kernel
// installs its own when its heap is set up (CasInstallObcdValueServices),
// tests install fakes the same way.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Text buffers of this many bytes hold every number text.
inline constexpr uint32_t kObcdTextSize = 64;

struct ObcdValueServices {
  // The normal display text of a finite number, as calculator text.
  void (*normalText)(const OBCD& x, char* out);
  // The number's text in a display format: 0 Fix with digits decimals, 1 Sci
  // with digits significant digits (0 meaning 10), 2 Normal 1, 3 Normal 2.
  void (*formatText)(const OBCD& x, char* out, int16_t format, uint32_t digits);
  // The number's text in the current display setup.
  void (*setupText)(const OBCD& x, char* out);
  // The numeric value of an expression text (parse mode 1).
  OBCD (*fromExpressionText)(const char* text);
  // The algebra kernel's output buffer.
  uint32_t (*outputOpen)();
  void (*outputClose)();
};

// The number's text in a display format (codes as formatText's), fitted to
// width characters unless the format is Fix: Sci keeps the significant
// digits that fit, Normal 1 and Normal 2 give up decimals (becoming Fix with
// fewer decimals) or switch to Sci when the number does not fit otherwise.
// A value that is not a finite number is written as the format writes it;
// a format code outside 0 to 3 leaves the text empty
// (numbers/format_number_to_width.h holds the fitting rules).
void FormatNumberToWidth(const OBCD& x, char* out, uint16_t width, int16_t format, uint32_t digits);

namespace obcd_detail {
void PlainText(const OBCD& x, char* out);
void PlainFormatText(const OBCD& x, char* out, int16_t format, uint32_t digits);
OBCD UndefinedValue(const char* text);
inline uint32_t NoOpen() { return 1; }
inline void NoClose() {}
}  // namespace obcd_detail

inline ObcdValueServices& ObcdServices() {
  static ObcdValueServices services{obcd_detail::PlainText,        obcd_detail::PlainFormatText,
                                    obcd_detail::PlainText,        obcd_detail::UndefinedValue,
                                    obcd_detail::NoOpen,           obcd_detail::NoClose};
  return services;
}
