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
  // The number's text fitted to a field width in a display format (the
  // spreadsheet's FormatNumberToWidth).
  void (*textToWidth)(const OBCD& x, char* out, uint16_t width, int16_t format, uint32_t digits);
  // The number's text in the current display setup.
  void (*setupText)(const OBCD& x, char* out);
  // The numeric value of an expression text (parse mode 1).
  OBCD (*fromExpressionText)(const char* text);
  // The algebra kernel's output buffer.
  uint32_t (*outputOpen)();
  void (*outputClose)();
};

// Stands in for the spreadsheet's FormatNumberToWidth: the normal display
// text, whatever the width (format_number_to_width_standin.cpp).
void FormatNumberToWidth(const OBCD& x, char* out, uint16_t width, int16_t format, uint32_t digits);

namespace obcd_detail {
void PlainText(const OBCD& x, char* out);
OBCD UndefinedValue(const char* text);
inline uint32_t NoOpen() { return 1; }
inline void NoClose() {}
}  // namespace obcd_detail

inline ObcdValueServices& ObcdServices() {
  static ObcdValueServices services{obcd_detail::PlainText,        FormatNumberToWidth,
                                    obcd_detail::PlainText,        obcd_detail::UndefinedValue,
                                    obcd_detail::NoOpen,           obcd_detail::NoClose};
  return services;
}
