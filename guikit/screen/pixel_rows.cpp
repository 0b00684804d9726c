#include "guikit/screen/pixel_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void FillPixels(uint16_t* row, int count, uint16_t colour) {
  if (count <= 0) return;
  if ((colour >> 8) == (colour & 0xFF)) {
    std::memset(row, colour & 0xFF, static_cast<size_t>(count) * 2);
    return;
  }
  const uint64_t pattern = colour * 0x0001000100010001ull;
  int i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(row + i, &pattern, 8);
  for (; i < count; ++i) row[i] = colour;
}

void CopyPixelsKeyed(uint16_t* to, const uint16_t* from, int count, uint16_t key, bool skip_white) {
  int i = 0;
#if defined(__SSE2__)
  // Eight pixels a step: where a source pixel is skipped the target's own
  // pixel is written back. Runs that overlap copy one by one, in order (a
  // step would read source pixels the order had already overwritten).
  if (count > 0 && (to >= from + count || from >= to + count)) {
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    const __m128i whites = _mm_set1_epi16(-1);
    for (; i + 8 <= count; i += 8) {
      const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
      __m128i keep = _mm_cmpeq_epi16(source, keys);
      if (skip_white) keep = _mm_or_si128(keep, _mm_cmpeq_epi16(source, whites));
      const __m128i out = _mm_or_si128(_mm_and_si128(keep, target), _mm_andnot_si128(keep, source));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
  }
#endif
  for (; i < count; ++i) {
    const uint16_t p = from[i];
    if (p == key || (skip_white && p == 0xFFFF)) continue;
    to[i] = p;
  }
}
