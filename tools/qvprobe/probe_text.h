// Text forms shared by the probe's subcommands: calculator text on an input
// line (\xHH stands for any byte, a doubled backslash for one backslash) and
// bytes as hexadecimal digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string ProbeUnescape(const std::string& line);
// The bytes as lower-case hexadecimal digits, two a byte.
std::string ProbeHex(const uint8_t* bytes, size_t count);
// Appends the bytes that pairs of hexadecimal digits (either case) give;
// false for an odd count or any other character.
bool ProbeFromHex(const std::string& text, std::vector<uint8_t>* bytes);
// A calculator text printed with \xHH (upper case) for every byte from 0x80.
std::string ProbeShownCalc(const std::string& text);
