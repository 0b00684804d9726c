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

}  // namespace

const PegFont* SyntheticFont() { return &kLetters; }

}  // namespace qvtest
