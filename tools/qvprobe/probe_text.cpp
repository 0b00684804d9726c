/*
 * Converts between raw bytes and the printable text that the probe's subcommands read and write.
 */
#include "tools/qvprobe/probe_text.h"

#include <cstdio>
#include <cctype>

#include "host/script_text.h"

std::string ProbeUnescape(const std::string& line) { return ScriptUnescape(line); }

std::string ProbeHex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// An odd count is refused before anything is appended, but a bad digit leaves the earlier bytes in
// place: 4aZ1 appends 0x4A and then returns false. Both digits are tested first because std::stoi
// throws when it finds no number.
bool ProbeFromHex(const std::string& text, std::vector<uint8_t>* bytes) {
  if (text.size() % 2) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    if (!isxdigit(static_cast<unsigned char>(text[i])) || !isxdigit(static_cast<unsigned char>(text[i + 1])))
      return false;
    bytes->push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  }
  return true;
}

// A backslash is printed as it is, not doubled as in MathEscape.
std::string ProbeShownCalc(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
