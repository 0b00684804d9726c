#include "storage/files/flash_name_sanitise.h"

#include <cstdio>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "storage/generated/flash_name_table.h"

namespace {

// Byte length of the character at `at`.
size_t CharBytes(const std::string& text, size_t at) {
  return (CalcIsLead(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) ? 2 : 1;
}

size_t CountChars(const std::string& text, size_t end) {
  size_t count = 0;
  for (size_t at = 0; at < end; at += CharBytes(text, at)) ++count;
  return count;
}

// Byte position of the character that follows `chars` characters.
size_t BytePositionOfChar(const std::string& text, size_t chars) {
  size_t at = 0;
  for (size_t n = 0; n < chars && at < text.size(); ++n) at += CharBytes(text, at);
  return at;
}

}  // namespace

namespace {

void Sanitise(std::string& name, bool extensionFromFirstDot) {
  std::string result;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 0xEC && c <= 0xEE && i + 1 < name.size()) {
      unsigned char second = static_cast<unsigned char>(name[++i]);
      const char* replacement = kFlashNameReplacements[c - 0xEC][second];
      if (replacement != nullptr) {
        result += replacement;
      } else {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%02X%02X", c, second);
        result += hex;
      }
    } else if (c != 0 && std::strchr("\"*/:<>?|", c) != nullptr) {
      result += '_';
    } else if (CalcIsLead(c) && i + 1 < name.size()) {
      result += name.substr(i, 2);  // other two-byte characters are kept whole
      ++i;
    } else {
      result += static_cast<char>(c);
    }
  }

  size_t backslash = result.rfind('\\');
  size_t s = backslash == std::string::npos ? 0 : CountChars(result, backslash + 1);
  size_t length = CountChars(result, result.size());
  size_t dot = extensionFromFirstDot ? result.find('.') : result.rfind('.');
  size_t e = dot == std::string::npos ? 0 : result.size() - dot;
  if (length - s > e + 20) {
    std::string extension = e != 0 && e <= 4 ? result.substr(dot) : std::string();
    result.resize(BytePositionOfChar(result, s + 20));
    result += extension;
  }
  name = result;
}

}  // namespace

void SanitiseFlashName(std::string& name) { Sanitise(name, false); }

void SanitiseFlashNameFirstDot(std::string& name) { Sanitise(name, true); }
