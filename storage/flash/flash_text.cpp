#include "storage/flash/flash_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/files/wildcard.h"
#include "storage/files/flash_name_sanitise.h"

namespace {

constexpr char16_t kWideEnd = 0xFFFF;

bool IsEnd(char16_t c) { return c == 0 || c == kWideEnd; }

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (Fold(static_cast<unsigned char>(text[text.size() - n + i])) != Fold(static_cast<unsigned char>(suffix[i])))
      return false;
  return true;
}

bool MatchExactFrom(const std::string& name, size_t n, const std::string& pattern, size_t p) {
  while (p < pattern.size()) {
    if (pattern[p] == '*') {
      for (size_t at = n; at <= name.size(); ++at)
        if (MatchExactFrom(name, at, pattern, p + 1)) return true;
      return false;
    }
    if (n >= name.size() || (pattern[p] != '?' && pattern[p] != name[n])) return false;
    ++n;
    ++p;
  }
  return n == name.size();
}

}  // namespace

size_t WideLength(const char16_t* text) {
  size_t n = 0;
  while (!IsEnd(text[n])) ++n;
  return n;
}

bool WideEqual(const char16_t* a, const char16_t* b) {
  size_t i = 0;
  for (; !IsEnd(a[i]) && !IsEnd(b[i]); ++i)
    if (a[i] != b[i]) return false;
  return IsEnd(a[i]) && IsEnd(b[i]);
}

void WideCopy(char16_t* dst, const char16_t* src, size_t count) {
  if (count == 0) return;
  size_t i = 0;
  for (; i + 1 < count && !IsEnd(src[i]); ++i) dst[i] = src[i];
  dst[i] = 0;
}

void WideStrCat(char16_t* dst, const char16_t* src, size_t count) {
  size_t at = 0;
  while (at < count && !IsEnd(dst[at])) ++at;
  if (at < count) WideCopy(dst + at, src, count - at);
}

int32_t WideFindLast(const char16_t* text, char16_t c) {
  int32_t found = -1;
  for (int32_t i = 0; !IsEnd(text[i]); ++i)
    if (text[i] == c) found = i;
  return found;
}

void WideFillRest(char16_t* dst, size_t from, size_t count) {
  for (size_t i = from; i < count; ++i) dst[i] = 0;
}

void WideCopyCalcText(char16_t* dst, const char* src, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    unsigned char b = static_cast<unsigned char>(src[i]);
    if (b == 0 || b == 0xFF) {
      for (size_t j = i; j < count; ++j) dst[j] = b == 0 ? 0 : kWideEnd;
      return;
    }
    dst[i] = b;
  }
}

void NarrowCalcText(char* dst, const char16_t* src, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (IsEnd(src[i])) {
      std::memset(dst + i, src[i] == 0 ? 0 : 0xFF, count - i);
      return;
    }
    dst[i] = static_cast<char>(src[i] & 0xFF);
  }
}

bool NarrowText(const char16_t* text, size_t limit, std::string& out) {
  out.clear();
  for (size_t i = 0; i < limit; ++i) {
    if (IsEnd(text[i])) return true;
    out += static_cast<char>(text[i] & 0xFF);
  }
  return false;
}

std::u16string WidenText(const std::string& text) {
  std::u16string wide;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b == 0 || b == 0xFF) break;
    wide += static_cast<char16_t>(b);
  }
  return wide;
}

bool MatchPattern(const std::string& name, const std::string& pattern) {
  // A trailing "*.*" matches any non-empty rest, which "?*" says in the
  // terms of the common matcher.
  if (pattern.size() >= 3 && pattern.compare(pattern.size() - 3, 3, "*.*") == 0)
    return platform::WildcardMatch(name, pattern.substr(0, pattern.size() - 3) + "?*");
  return platform::WildcardMatch(name, pattern);
}

bool MatchPatternExact(const std::string& name, const std::string& pattern) {
  return MatchExactFrom(name, 0, pattern, 0);
}

int CalcTextCompareNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = Fold(static_cast<unsigned char>(a[i])) - Fold(static_cast<unsigned char>(b[i]));
    if (d != 0) return d;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

uint16_t ClassifyFlashFileName(const std::string& text, bool allowSystem) {
  std::string name = text;
  size_t slash = text.rfind('\\');
  if (slash != std::string::npos) {
    name = text.substr(slash + 1);
    allowSystem = text.compare(0, slash, "\\\\fls1") == 0 && slash == 6;
  }
  if (allowSystem) {
    if (MatchPattern(name, "*.w3a")) return kFlashTypeAddin;
    if (MatchPattern(name, "*.w3l")) return kFlashTypeLanguage;
    if (MatchPattern(name, "WSHFWORK.tmp")) return kFlashTypeWorkFile;
  }
  if (name == ".") return kFlashTypeDot;
  if (name == "..") return kFlashTypeDotDot;
  struct Group {
    const char* pattern;
    const char* members[3];
    uint16_t type;
  };
  static const Group kGroups[] = {
      {"*.w?m", {"*.w1m", "*.w2m", "*.w3m"}, kFlashTypeM},
      {"*.w?r", {"*.w1r", "*.w2r", nullptr}, kFlashTypeM},
      {"*.w?e", {"*.w1e", "*.w2e", "*.w3e"}, kFlashTypeE},
  };
  for (const Group& group : kGroups) {
    if (!MatchPattern(name, group.pattern)) continue;
    for (const char* member : group.members)
      if (member != nullptr && MatchPattern(name, member)) return group.type;
    return kFlashTypeFile;
  }
  if (MatchPattern(name, "*.w3p")) return kFlashTypeP;
  if (MatchPattern(name, "*.w3b")) return kFlashTypeB;
  return kFlashTypeFile;
}

bool IsPermittedDeviceName(const std::string& path) {
  size_t slash = path.rfind('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  static const char* const kReserved[] = {"AUX",  "CON",  "NUL",  "PRN",  "COM1", "COM2", "COM3", "COM4",
                                          "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                          "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  for (const char* reserved : kReserved) {
    if (MatchPatternExact(name, reserved) || MatchPatternExact(name, std::string(reserved) + ".*")) return false;
  }
  return true;
}

int IsTidyEntryName(const std::string& name, int flags) {
  if (name.empty()) return 1;
  if (name.front() == '.' || name.back() == '.') return 0;
  if ((flags & 1) && name.front() == ' ') return 0;
  if ((flags & 2) && name.back() == ' ') return 0;
  return 1;
}

int HasNoHostForbiddenChar(const std::string& name, bool allowBackslash) {
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80 && c != 0xFF) {
      ++i;  // the trail byte of a two-byte character
      continue;
    }
    if (std::strchr("\"*/:<>?|", c) != nullptr && c != 0) return 0;
    if (c == '\\' && !allowBackslash) return 0;
  }
  return 1;
}

int HasTwoByteChar(const std::string& name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return 1;
  return 0;
}

int IsAddinOrLanguageFileName(const std::u16string& name) {
  std::string narrow;
  for (char16_t c : name) narrow += static_cast<char>(c & 0xFF);
  return EndsWithNoCase(narrow, ".q2a") || EndsWithNoCase(narrow, ".lng") ? 1 : 0;
}

int AppendExtensionIfMissing(std::string& name, const char* extension) {
  if (EndsWithNoCase(name, extension)) return 1;
  if (name.size() > 4 && name.size() + std::strlen(extension) >= 256) return 0;
  name += extension;
  return 1;
}

std::string EscapeNameForHost(const std::string& name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  auto hex = [&](unsigned char b) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  };
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c >= 127) {
      hex(c);
      if (i + 1 < name.size()) hex(static_cast<unsigned char>(name[++i]));
    } else if (std::strchr("\\/:*?\"<>|", c) != nullptr) {
      hex(c);
    } else if (c == ' ' && i == 0) {
      out += "20";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string TransliterateNameForHost(const std::string& name) {
  std::string result = name;
  SanitiseFlashNameFirstDot(result);
  return result;
}

int64_t HexTextValue(const std::string& text) {
  int64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return -1;
    if (value > (INT64_MAX >> 4)) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void LowerHexText(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

int SumHexOrBytes(const uint8_t* data, size_t count, uint8_t& sum, bool asHex) {
  if (!asHex) {
    for (size_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + data[i]);
    return 1;
  }
  for (size_t i = 0; i + 1 < count; i += 2) {
    int64_t value = HexTextValue(std::string(reinterpret_cast<const char*>(data + i), 2));
    if (value < 0) return 0;
    sum = static_cast<uint8_t>(sum + value);
  }
  return 1;
}
