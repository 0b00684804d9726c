// The splitter of the rich copy: when calculator text goes to the host as
// rich text, StringFormatSplitter cuts it into runs of plain text and of the
// special two-byte characters that stand for subscripts, superscripts, small
// digits, a symbol-font letter, bold on and off and key glyphs. Each special
// character is looked up in the splitter's table (generated from
// framework/data/format_splitter_table.tsv), which gives its runs: a format
// code and a plain replacement text. The host's rich-text writer turns each
// run into its rich-text form; it is reached through RichTextWriterHook.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Format codes of a run.
enum : int32_t {
  kFormatPlain = 0,
  kFormatSubscript = 1,
  kFormatSuperscript = 2,
  kFormatSmallCentred = 3,
  kFormatSymbolFont = 4,
  kFormatParagraphEnd = 6,
  kFormatBoldOn = 7,
  kFormatBoldOff = 8,
};

// One row of the generated table.
struct FormatSplitterEntry {
  uint16_t character;
  int32_t code;
  const char* text;
};

// A run of a split text: its format code and its bytes.
struct FormatRun {
  int32_t code = kFormatPlain;
  std::string text;
  bool operator==(const FormatRun& other) const { return code == other.code && text == other.text; }
};

class StringFormatSplitter {
 public:
  // The table's entries in their order.
  StringFormatSplitter();

  // Appends (code, text) to the list of the key (the character's two bytes),
  // creating the key when it is new.
  void AddEntry(const std::string& key, int32_t code, const std::string& text);
  // The runs of a character, or null when it is not in the table.
  const std::vector<FormatRun>* Find(uint16_t character) const;

  // The runs of a NUL-terminated calculator text in string order: each
  // character of the table gives its runs; every other byte (a two-byte
  // character not in the table too) joins the plain run it stands in.
  std::vector<FormatRun> Split(const char* text) const;

  size_t KeyCount() const { return table_.size(); }

 private:
  std::map<std::string, std::vector<FormatRun>> table_;
};

// The host's rich-text writer of the rich copy, handed the runs of one text.
// This host has no rich-text clipboard: the default writes nothing.
using RichTextWriterFn = void (*)(const std::vector<FormatRun>& runs);
void SetRichTextWriterHook(RichTextWriterFn writer);  // null restores the default
// Splits the text and hands its runs to the rich-text writer.
void WriteRichText(const char* text);
