// The number format and digits of the setup (bytes 0 and 1) switched for the
// life of the scope, in the live copy only (no record is written), so that
// the kernel prints a cell's value in the cell's own format.
#pragma once

#include <cstdint>

class SetupFormatScope {
 public:
  SetupFormatScope(uint8_t format, uint8_t digits);
  ~SetupFormatScope();
  SetupFormatScope(const SetupFormatScope&) = delete;
  SetupFormatScope& operator=(const SetupFormatScope&) = delete;

 private:
  uint8_t savedFormat_, savedDigits_;
};
