/*
 * Cuts calculator text into coded runs for a rich-text writer that can be replaced. The
 * constructor loads the generated rows into a map keyed by a character's two bytes, Split scans a
 * text against that map, and WriteRichText passes the result to the current writer.
 */
#include "framework/clipboard/format_splitter.h"

namespace {

#include "framework/generated/format_splitter_table.inc"

std::string KeyOf(uint16_t character) {
  // High byte first, the order Split reads: 0xEC12 becomes the bytes EC 12.
  return std::string{static_cast<char>(character >> 8), static_cast<char>(character & 0xFF)};
}

// Lead bytes of the two-byte characters the table can hold.
bool IsSplitterLead(unsigned char byte) { return byte >= 0xEC && byte <= 0xEF; }

void WriteNothing(const std::vector<FormatRun>&) {}

RichTextWriterFn g_writer = WriteNothing;

}  // namespace

StringFormatSplitter::StringFormatSplitter() {
  for (const FormatSplitterEntry& entry : kFormatSplitterTable) AddEntry(KeyOf(entry.character), entry.code, entry.text);
}

void StringFormatSplitter::AddEntry(const std::string& key, int32_t code, const std::string& text) {
  table_[key].push_back(FormatRun{code, text});
}

const std::vector<FormatRun>* StringFormatSplitter::Find(uint16_t character) const {
  auto it = table_.find(KeyOf(character));
  return it != table_.end() ? &it->second : nullptr;
}

std::vector<FormatRun> StringFormatSplitter::Split(const char* text) const {
  std::vector<FormatRun> runs;
  std::string plain;
  const auto* p = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  while (*p != 0) {
    // A lead byte just before the terminator counts as a plain byte, so the step of two cannot
    // pass the end.
    if (IsSplitterLead(p[0]) && p[1] != 0) {
      if (const std::vector<FormatRun>* special = Find(static_cast<uint16_t>(p[0] << 8 | p[1]))) {
        if (!plain.empty()) runs.push_back(FormatRun{kFormatPlain, std::move(plain)});
        // A moved-from string has no specified content, so it is emptied before reuse.
        plain.clear();
        runs.insert(runs.end(), special->begin(), special->end());
      } else {
        plain.append(reinterpret_cast<const char*>(p), 2);
      }
      p += 2;
      continue;
    }
    plain.push_back(static_cast<char>(*p++));
  }
  if (!plain.empty()) runs.push_back(FormatRun{kFormatPlain, std::move(plain)});
  return runs;
}

void SetRichTextWriterHook(RichTextWriterFn writer) { g_writer = writer != nullptr ? writer : WriteNothing; }

void WriteRichText(const char* text) {
  // The map is built once, at the first call.
  static const StringFormatSplitter splitter;
  g_writer(splitter.Split(text));
}
