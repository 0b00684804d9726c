// Readable number literals for tests: records from text, text and bytes
// from records, and a guard that sets the engine mode for one test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_table.h"

namespace qvtest {

// A record from decimal text or a special word ("inf", "-inf", "undef",
// "true", "false", "errN"); a test failure for anything else.
OBCD Num(std::string_view text);
// A record from 24 hex digits (spaces allowed), bytes in memory order.
OBCD Bytes(std::string_view hex);
// The value as text: "1.5E+0", "inf", "undef", "err16" ...
std::string Text(const OBCD& x);
// The 12 bytes as 24 upper-case hex digits.
std::string Hex(const OBCD& x);

// A work number from a record (bytes 0 to 7 and the word; extra digits 0).
BcdWorkNumber Work(const OBCD& x);
// A record from a work number's bytes 0 to 7 and word (extra digits dropped).
OBCD Packed(const BcdWorkNumber& w);

// Sets the engine mode for the guard's lifetime.
class EngineModeGuard {
 public:
  explicit EngineModeGuard(uint32_t mode);
  ~EngineModeGuard();
  EngineModeGuard(const EngineModeGuard&) = delete;
  EngineModeGuard& operator=(const EngineModeGuard&) = delete;

 private:
  uint32_t previous_;
};

}  // namespace qvtest

// Skips the current test unless the built-in engine has the slot's routine.
#define QV_REQUIRE_BUILTIN(slot)                                               \
  do {                                                                         \
    if (BcdBuiltinTable()->slot == nullptr)                                    \
      GTEST_SKIP() << "the built-in engine has no routine for " #slot " yet"; \
  } while (0)
