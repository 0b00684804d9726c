/*
 * Text is walked character by character by ForEachChar, and each code is looked up in a fixed page
 * on the way out. The way back uses a reverse map built lazily from the same pages, so CalcCharOf
 * and FromUnicode both build it before they search. UTF-8 never meets calculator bytes directly:
 * the tool functions at the end go through UTF-16 units in both directions. The entity table is a
 * second lazily filled map, read only by EscapeMathMLText. Both maps are shared by the whole
 * process and are not changed once filled.
 */
#include "mathml/unicode_converter.h"

#include <cstdio>
#include <cstring>

#include "storage/clipboard/utf8_sequence.h"

namespace {

// units has no terminator; length says how many of the ten are used.
struct OutputReplacement {
  uint16_t code;
  uint8_t length;
  uint16_t units[10];
};

struct MathMLEntity {
  uint16_t unit;
  const char* text;
};

#include "mathml/generated/unicode_tables.inc"

constexpr size_t kMaxCalcBytes = QVString::kMaxBytes;
constexpr uint16_t kSubstituteChar = 0xEE98;
constexpr uint16_t kInverseMark = 0xEDFC;

bool IsTwoByteLead(uint8_t byte) { return byte >= 0xEC && byte <= 0xEE; }

// A function-local static is constructed on first use, so the map exists even when another static
// initialiser asks for it.
std::map<uint16_t, uint16_t>& ReverseMap() {
  static std::map<uint16_t, uint16_t> map;
  return map;
}
bool g_reverseBuilt = false;

std::map<uint16_t, std::u16string>& EntityTable() {
  static std::map<uint16_t, std::u16string> table;
  return table;
}
bool g_entitiesBuilt = false;

// Calls f(code) for each calculator character of text.
template <class F>
void ForEachChar(const QVString& text, F f) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.Text());
  size_t n = text.ByteLength();
  for (size_t i = 0; i < n && p[i] != 0; ++i) {
    // A lead byte at the very end, or just before a NUL, has no trail byte and is passed on alone
    // as a one-byte code.
    if (IsTwoByteLead(p[i]) && i + 1 < n && p[i + 1] != 0) {
      f(static_cast<uint16_t>(p[i] << 8 | p[i + 1]));
      ++i;
    } else {
      f(p[i]);
    }
  }
}

// Appends a character, unless the text would pass the calculator's limit.
// False when the character does not fit what a calculator text holds.
bool AppendChar(std::string& out, uint16_t code) {
  // A zero code adds nothing and still counts as fitting, since a NUL would end the calculator
  // text early.
  if (code == 0) return true;
  if (code >= 0xEC00 && code <= 0xEEFF) {
    // At 32766 bytes a two-byte character is refused here, while a later one-byte character still
    // fits. Both bytes go in or neither does, so a lead byte is never left without its trail.
    if (out.size() + 2 > kMaxCalcBytes) return false;
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  } else {
    if (out.size() + 1 > kMaxCalcBytes) return false;
    out += static_cast<char>(code & 0xFF);
  }
  return true;
}

}  // namespace

void BuildUnicodeReverseMap() {
  if (g_reverseBuilt) return;
  auto& map = ReverseMap();
  // Later writes replace earlier ones, so this order gives page EC priority over ED and ED over
  // EE; within a page the higher trail byte wins. U+00DF stands in both EC and ED and ends up as
  // 0xEC1F.
  static const uint8_t kOrder[3] = {0xEE, 0xED, 0xEC};
  for (uint8_t lead : kOrder) {
    for (uint32_t trail = 0; trail < 256; ++trail) {
      uint16_t value = kCalcCharPages[lead - 0xEC][trail];
      // Values below 128 are left out, so plain ASCII keeps its one-byte form: 0xECA1 reads as
      // 'A', but 'A' never turns into 0xECA1. The test also drops empty entries, which are 0.
      if (value >= 128) map[value] = static_cast<uint16_t>(lead << 8 | trail);
    }
  }
  static const uint16_t kPairs[][2] = {
      {0x0394, 0xEE29}, {0x03C0, 0xEE04}, {0x03C2, 0xEDE0}, {0x03D2, 0xEC7A}, {0x03D5, 0xED7A},
      {0x2062, 0xEE92}, {0x2146, 0xEE56}, {0x2147, 0xEE02}, {0x2148, 0xEE01}, {0x2202, 0xEE56},
      {0x2208, 0xEE19}, {0x220B, 0xEE1A}, {0x2212, 0x002D}, {0x2229, 0xEE20}, {0x222A, 0xEE1F},
      {0x2264, 0xEE12}, {0x2265, 0xEE13}, {0x226A, 0xEE17}, {0x226B, 0xEE18}, {0x2019, 0x0027},
  };
  // These pairs must come after the page loop because they override its choices or add units it
  // lacks, such as U+2212 to the ASCII minus 0x2D.
  for (const auto& pair : kPairs) map[pair[0]] = pair[1];
  g_reverseBuilt = true;
}

void BuildMathMLEntityTable() {
  if (g_entitiesBuilt) return;
  auto& table = EntityTable();
  for (const MathMLEntity& e : kMathMLEntities) {
    std::u16string text;
    for (const char* p = e.text; *p != 0; ++p) text += static_cast<char16_t>(static_cast<uint8_t>(*p));
    table[e.unit] = text;
  }
  g_entitiesBuilt = true;
}

// A zero entry means no value, and the code itself is returned: 0xEC41 gives 0x0141, but 0xEE4A
// gives 0xEE4A. FromUnicode relies on this to bring such characters back unchanged.
uint16_t UnicodeConverter::CharToUnicode(uint16_t code) {
  uint8_t lead = static_cast<uint8_t>(code >> 8);
  uint16_t value = IsTwoByteLead(lead) ? kCalcCharPages[lead - 0xEC][code & 0xFF] : (code & 0xFF);
  return value != 0 ? value : code;
}

std::u16string& UnicodeConverter::ToUnicode(std::u16string& out, const QVString& text) const {
  BuildUnicodeReverseMap();
  out.clear();
  ForEachChar(text, [&](uint16_t code) { out += static_cast<char16_t>(CharToUnicode(code)); });
  return out;
}

// Stricter than FromUnicode for a unit outside the map: control characters and private-use units
// give 0 here, while FromUnicode passes them through.
uint16_t UnicodeConverter::CalcCharOf(uint16_t unit) {
  BuildUnicodeReverseMap();
  const auto& map = ReverseMap();
  if (auto it = map.find(unit); it != map.end()) return it->second;
  // Below U+0100 a character is its own calculator byte, except the control
  // characters and the bytes that lead a two-byte character.
  if (unit >= 0x20 && unit < 0x100 && unit != 0x7F && !IsTwoByteLead(static_cast<uint8_t>(unit))) return unit;
  return 0;
}

QVString& UnicodeConverter::FromUnicode(QVString& out, const std::u16string& text, bool* cut) {
  BuildUnicodeReverseMap();
  const auto& map = ReverseMap();
  std::string bytes;
  bool whole = true;
  for (size_t i = 0; i < text.size(); ++i) {
    auto u = static_cast<uint16_t>(text[i]);
    // The pair is tested before the map, because each half also has a character of its own and
    // would otherwise come out as two characters. Skipping the second unit keeps it from being
    // written again.
    if (u == 0x207B && i + 1 < text.size() && text[i + 1] == 0x00B9) {
      // AppendChar stands on the left of && so that it still runs after an earlier character was
      // refused; the other order would stop all output at the first refusal.
      whole = AppendChar(bytes, kInverseMark) && whole;
      ++i;
    } else if (auto it = map.find(u); it != map.end()) {
      whole = AppendChar(bytes, it->second) && whole;
    } else if (u < 0x100 || (u >= 0xEC00 && u <= 0xEEFF)) {
      whole = AppendChar(bytes, u) && whole;
    } else {
      whole = AppendChar(bytes, kSubstituteChar) && whole;
    }
  }
  if (cut != nullptr) *cut = !whole;
  out.Assign(bytes.c_str());
  return out;
}

OutputUnicodeConverter::OutputUnicodeConverter() {
  for (const OutputReplacement& r : kOutputReplacements)
    replacements_[r.code] = std::u16string(reinterpret_cast<const char16_t*>(r.units), r.length);
}

// This hides the base method and does not override it, as ToUnicode is not virtual: a call through
// a UnicodeConverter reference writes no replacements.
std::u16string& OutputUnicodeConverter::ToUnicode(std::u16string& out, const QVString& text) const {
  BuildUnicodeReverseMap();
  out.clear();
  ForEachChar(text, [&](uint16_t code) {
    if (auto it = replacements_.find(code); it != replacements_.end())
      out += it->second;
    else
      out += static_cast<char16_t>(CharToUnicode(code));
  });
  return out;
}

std::u16string EscapeMathMLText(const std::u16string& text) {
  BuildMathMLEntityTable();
  const auto& table = EntityTable();
  std::u16string out;
  for (char16_t u : text) {
    if (auto it = table.find(static_cast<uint16_t>(u)); it != table.end())
      out += it->second;
    else
      out += u;
  }
  return out;
}

std::string CalcTextFromUtf8(const std::string& utf8) {
  std::u16string units = Utf8TextToUtf16(utf8);
  // Calculator text ends at a NUL byte: a NUL inside the input is a
  // character it cannot hold, taken as invalid input like a broken sequence.
  for (char16_t& u : units) {
    if (u == 0) u = u'\uFFFD';
  }
  QVString out;
  UnicodeConverter::FromUnicode(out, units);
  return out.Text();
}

namespace {

void AppendUtf8(std::string& out, char16_t u) {
  // The inverse mark has no single Unicode character: it is written as
  // superscript minus and one, the pair FromUnicode reads back as the mark.
  if (u == kInverseMark) {
    out += "\xE2\x81\xBB\xC2\xB9";  // U+207B U+00B9
    return;
  }
  // Each unit is encoded by itself in one to three bytes. U+03C0 gives 0xC0 | 0x0F and 0x80 |
  // 0x00, that is CF 80.
  uint32_t c = u;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Utf8FromCalcText(const char* text) {
  std::u16string units;
  UnicodeConverter().ToUnicode(units, QVString(text));
  std::string out;
  for (char16_t u : units) AppendUtf8(out, u);
  return out;
}

std::string Utf8FromCalcTextEscaped(const char* text) {
  BuildUnicodeReverseMap();
  std::string out;
  ForEachChar(QVString(text), [&](uint16_t code) {
    const uint16_t unit = UnicodeConverter::CharToUnicode(code);
    // A two-byte code equal to its own unit has no table value. The inverse mark falls under this
    // too, so it is dumped as \xED\xFC and not as superscripts.
    if (code < 0x20 || (code >= 0x7F && code < 0x100) || (code >= 0x100 && unit == code)) {
      char hex[12];
      if (code >= 0x100) {
        std::snprintf(hex, sizeof hex, "\\x%02X\\x%02X", code >> 8, code & 0xFF);
      } else {
        std::snprintf(hex, sizeof hex, "\\x%02X", code);
      }
      out += hex;
      return;
    }
    AppendUtf8(out, static_cast<char16_t>(unit));
  });
  return out;
}

std::vector<std::pair<std::u16string, char16_t>> MathMLEntityNames() {
  std::vector<std::pair<std::u16string, char16_t>> names;
  for (const MathMLEntity& e : kMathMLEntities) {
    const size_t length = std::strlen(e.text);
    // Only named entities pass: numeric ones start with "&#", and markup texts do not start with
    // '&'. "&pi;" yields the name "pi".
    if (length < 3 || e.text[0] != '&' || e.text[1] == '#' || e.text[length - 1] != ';') continue;
    names.emplace_back(std::u16string(e.text + 1, e.text + length - 1), static_cast<char16_t>(e.unit));
  }
  return names;
}
