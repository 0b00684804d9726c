#include "testing/bcd_literals.h"

#include <gtest/gtest.h>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd_text.h"

namespace qvtest {

OBCD Num(std::string_view text) {
  OBCD x = {};
  EXPECT_TRUE(BcdFromText(text, &x)) << "not a number: " << text;
  return x;
}

OBCD Bytes(std::string_view hex) {
  OBCD x = {};
  int nibbles = 0;
  for (char c : hex) {
    if (c == ' ') continue;
    int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    EXPECT_GE(v, 0) << "bad hex digit in " << hex;
    if (v < 0 || nibbles >= 24) break;
    x.b[nibbles / 2] = static_cast<uint8_t>(x.b[nibbles / 2] | (nibbles % 2 == 0 ? v << 4 : v));
    ++nibbles;
  }
  EXPECT_EQ(nibbles, 24) << "expected 24 hex digits: " << hex;
  return x;
}

std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

std::string Hex(const OBCD& x) {
  char hex[25];
  BcdToHex(&x, hex);
  return hex;
}

BcdWorkNumber Work(const OBCD& x) {
  BcdWorkNumber w = {};
  for (int i = 0; i < 8; ++i) w.b[i] = x.b[i];
  BcdSetWordOf(&w, BcdWordOf(&x));
  return w;
}

OBCD Packed(const BcdWorkNumber& w) {
  OBCD x = {};
  for (int i = 0; i < 8; ++i) x.b[i] = w.b[i];
  BcdSetWordOf(&x, BcdWordOf(&w));
  return x;
}

EngineModeGuard::EngineModeGuard(uint32_t mode) : previous_(BcdSetEngineMode(mode)) {}
EngineModeGuard::~EngineModeGuard() { BcdSetEngineMode(previous_); }

}  // namespace qvtest
