// The texts of the kernel's error codes, and the angle unit of the setup.
#pragma once

#include <cstdint>

struct CasErrorTextEntry {
  uint16_t code;
  uint16_t messageId;  // 0: fixedText is the text
  const char* fixedText;
};

// Clears the output character counter and writes the code's message into
// buffer ("ERROR:" first unless the code is 18, 106, 201 or 250 and up).
char* CasErrorText(char* buffer, int code);

int CasGetAngleUnit();  // 0 degree, 1 radian, 2 grad
uint32_t CasSetAngleUnit(int unit);
