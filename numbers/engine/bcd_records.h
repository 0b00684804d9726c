// The calculator's decimal number records, byte for byte.
//
// OBCD (12 bytes): byte 0 high nibble = kind, low nibble = first digit d1;
// bytes 1..7 = digits d2..d15 (earlier digit in the high nibble); bytes 8..9
// reserved (0); bytes 10..11 = exponent word, low byte at 10.
//
// BcdWorkNumber (16 bytes): bytes 0..7 as OBCD, bytes 8..11 = extra digits
// d16..d23, bytes 12..13 = exponent word (low byte at 12), bytes 14..15 spare
// (never read or written by any routine).
//
// Exponent words are read and written byte by byte, never by copying the
// record into host integers, so the layout is the same on every host.
#pragma once

#include <cstdint>

struct OBCD {
  uint8_t b[12];
};
static_assert(sizeof(OBCD) == 12);

struct BcdWorkNumber {
  uint8_t b[16];
};
static_assert(sizeof(BcdWorkNumber) == 16);

// Kind nibbles (high nibble of byte 0).
enum : uint8_t {
  kBcdKindFinite = 0x0,
  kBcdKindInfinity = 0x4,
  kBcdKindUndefined = 0x8,
  kBcdKindTrue = 0x9,
  kBcdKindFalse = 0xA,
  kBcdKindError = 0xF,
};

// Class codes.
enum : uint16_t {
  kBcdClassTrue = 0,
  kBcdClassFalse = 1,
  kBcdClassPlusInfinity = 2,
  kBcdClassMinusInfinity = 3,
  kBcdClassFinite = 4,
  kBcdClassUndefined = 5,
  kBcdClassError = 240,
};

// Relation codes.
enum : uint16_t {
  kBcdRelEqual = 1,
  kBcdRelLess = 2,
  kBcdRelGreater = 4,
  kBcdRelNotEqual = 6,
  kBcdRelNone = 240,
};

// Status codes set by the number operations themselves.
enum : uint16_t {
  kBcdOk = 0,
  kBcdErrInfinite = 8,
  kBcdErrRange = 16,
  kBcdErrDomain = 17,
  kBcdErrLogical = 32,
};

// Angle units.
enum : uint16_t {
  kBcdDegrees = 0,
  kBcdRadians = 1,
  kBcdGrads = 2,
};

inline constexpr int kObcdWordAt = 10;
inline constexpr int kWorkWordAt = 12;

inline uint16_t BcdWordOf(const OBCD* x) {
  return static_cast<uint16_t>(x->b[kObcdWordAt] | (x->b[kObcdWordAt + 1] << 8));
}
inline void BcdSetWordOf(OBCD* x, uint16_t word) {
  x->b[kObcdWordAt] = static_cast<uint8_t>(word & 0xFF);
  x->b[kObcdWordAt + 1] = static_cast<uint8_t>(word >> 8);
}
inline uint16_t BcdWordOf(const BcdWorkNumber* w) {
  return static_cast<uint16_t>(w->b[kWorkWordAt] | (w->b[kWorkWordAt + 1] << 8));
}
inline void BcdSetWordOf(BcdWorkNumber* w, uint16_t word) {
  w->b[kWorkWordAt] = static_cast<uint8_t>(word & 0xFF);
  w->b[kWorkWordAt + 1] = static_cast<uint8_t>(word >> 8);
}
inline uint8_t BcdKindOf(const OBCD* x) { return x->b[0] >> 4; }
inline uint8_t BcdKindOf(const BcdWorkNumber* w) { return w->b[0] >> 4; }
