// Conversion between calculator text and UTF-16. A byte 0xEC, 0xED or 0xEE
// leads a two-byte calculator character (code lead * 256 + trail); every
// other byte is a one-byte character. UnicodeConverter maps characters
// through three fixed pages; OutputUnicodeConverter writes some symbols as
// readable replacements for text shown outside the calculator;
// EscapeMathMLText replaces units by their MathML entity texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "storage/objects/qv_string.h"

class UnicodeConverter {
 public:
  virtual ~UnicodeConverter() = default;

  // The UTF-16 unit of a calculator character; a two-byte character
  // without a table value comes out as the unit of its own code.
  static uint16_t CharToUnicode(uint16_t code);
  // The calculator character of a UTF-16 unit typed or pasted on the
  // desktop; 0 when the calculator has none.
  static uint16_t CalcCharOf(uint16_t unit);
  // out is cleared and receives one unit for each character of text.
  std::u16string& ToUnicode(std::u16string& out, const QVString& text) const;
  // out becomes the calculator text of the UTF-16 text; characters that
  // would take it past 32767 bytes are left out (*cut set, when given).
  static QVString& FromUnicode(QVString& out, const std::u16string& text, bool* cut = nullptr);
};

class OutputUnicodeConverter : public UnicodeConverter {
 public:
  OutputUnicodeConverter();
  ~OutputUnicodeConverter() override = default;

  // As UnicodeConverter::ToUnicode, but a character with a replacement is
  // written as its whole replacement text.
  std::u16string& ToUnicode(std::u16string& out, const QVString& text) const;

 private:
  std::map<uint16_t, std::u16string> replacements_;
};

// The text with every unit that has a MathML entity replaced by its text.
std::u16string EscapeMathMLText(const std::u16string& text);

// The entity names of the entity table (its "&name;" texts without "&"
// and ";") with their characters, for readers of MathML.
std::vector<std::pair<std::u16string, char16_t>> MathMLEntityNames();

// Fill the reverse map and the entity table once; later calls do nothing.
void BuildUnicodeReverseMap();
void BuildMathMLEntityTable();

// The calculator text of a UTF-8 text (through UTF-16) and back; for tools
// and the host's text input and output. Malformed UTF-8 bytes become U+FFFD.
std::string CalcTextFromUtf8(const std::string& utf8);
std::string Utf8FromCalcText(const char* text);
// As Utf8FromCalcText for the probe's dumps: a character without a table
// value, a control byte and a byte from 0x7F to 0xFF are written as \xHH.
std::string Utf8FromCalcTextEscaped(const char* text);
