#include "apps/program/editor/prog_editor_text.h"

#include <cstring>

#include "guikit/widgets/text/text_box.h"
#include "storage/objects/calc_chars.h"

uint32_t ProgLogicalLineOf(const char* text, uint32_t offset) {
  uint32_t line = 1;
  for (uint32_t i = 0; text != nullptr && i < offset && text[i] != 0; ++i) line += text[i] == '\r' ? 1 : 0;
  return line;
}

uint32_t ProgLogicalToDisplayedLine(PegTextBox* box, uint32_t logical) {
  if (logical <= 1 || box == nullptr) return logical;
  const char* text = box->DataGet() != nullptr ? box->DataGet() : "";
  const int16_t total = box->TotalLines();
  uint32_t target = logical;
  // Each wrapped continuation before the logical line's start moves it one
  // displayed line further down.
  for (int16_t line = 1; line < total; ++line) {
    const uint16_t start = box->LineOffset(line);
    if (start == kTextBoxNoLine) break;
    if (start == 0 || text[start - 1] != '\r') ++target;
    if (target == static_cast<uint32_t>(line) + 1) return target;
  }
  return target;
}

int16_t ProgDisplayedLineAtOrAfter(PegTextBox* box, uint32_t offset) {
  const int16_t total = box != nullptr ? box->TotalLines() : 0;
  for (int16_t line = 0; line < total; ++line) {
    const uint16_t start = box->LineOffset(line);
    if (start != kTextBoxNoLine && start >= offset) return line;
  }
  return total > 0 ? static_cast<int16_t>(total - 1) : 0;
}

int32_t ProgFindText(const char* text, uint32_t start, const char* sought) {
  if (text == nullptr || sought == nullptr || sought[0] == 0) return -1;
  const size_t length = std::strlen(text);
  const size_t n = std::strlen(sought);
  // Character starts up to start, so that a start inside a character is
  // moved to the next whole one.
  size_t at = 0;
  while (at < start && at < length) at += static_cast<size_t>(PegCharSize(text + at));
  for (; at + n <= length; at += static_cast<size_t>(PegCharSize(text + at)))
    if (std::memcmp(text + at, sought, n) == 0) return static_cast<int32_t>(at);
  return -1;
}
