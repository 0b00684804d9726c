// Calculator text on a probe's input line: \xHH stands for any byte, and a
// doubled backslash for one backslash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string ProbeUnescape(const std::string& line);

// Bytes as lower-case hex digits, two a byte.
std::string ProbeHex(const uint8_t* bytes, size_t count);
