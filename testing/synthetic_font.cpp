#include "testing/synthetic_font.h"

namespace qvtest {
namespace {

const uint16_t kLetterOffsets[] = {0, 3, 7, 7};
const uint8_t kLetterStrip[] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
const uint8_t kDigitStrip[] = {0x90, 0x90, 0x90, 0x90, 0x90};
const uint16_t kWideOffsets[] = {0, 6};
const uint8_t kWideStrip[] = {0xFC, 0x00, 0x00, 0x00, 0xFC};

const PegFont kWide = {0x01, 5, 0, 5, 1, 0xEC41, 0xEC41, 0, kWideOffsets, 0, nullptr, kWideStrip};
const PegFont kDigits = {0x00, 5, 0, 5, 1, 0x30, 0x31, 0, nullptr, 2, &kWide, kDigitStrip};
const PegFont kLetters = {0x01, 5, 0, 5, 1, 0x41, 0x43, 0, kLetterOffsets, 0, &kDigits, kLetterStrip};

// 95 glyphs of 4 columns (1110) = 380 bits, 48 bytes a row.
struct FixedStrip {
  uint8_t bytes[5 * 48];
  FixedStrip() {
    for (uint8_t& b : bytes) b = 0xEE;
  }
};
const FixedStrip kFixedStrip;
const PegFont kFixed = {0x00, 5, 0, 5, 48, 0x20, 0x7E, 0, nullptr, kFixedGlyphWidth, nullptr, kFixedStrip.bytes};

}  // namespace

const PegFont* SyntheticFont() { return &kLetters; }

const PegFont* FixedWidthFont() { return &kFixed; }

}  // namespace qvtest
