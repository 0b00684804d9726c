#include "apps/program/editor/prog_editor_text.h"

#include <cstring>

#include "guikit/widgets/text/text_box.h"
#include "storage/objects/calc_chars.h"

uint32_t ProgLogicalLineOf(const char* text, uint32_t offset) {
  uint32_t line = 1;
  for (uint32_t i = 0; text != nullptr && i < offset && text[i] != 0; ++i) line += text[i] == '\r' ? 1 : 0;
  return line;
}

// The lines are walked from the text's start one after the other, as the box
// lays them out (asking the box for each line by number would walk from the
// start again for every line outside its cache).
uint32_t ProgLogicalToDisplayedLine(PegTextBox* box, uint32_t logical) {
  if (logical <= 1 || box == nullptr || box->DataGet() == nullptr) return logical;
  const char* text = box->DataGet();
  const int16_t width = box->WrapWidth();
  uint32_t target = logical;
  // Each wrapped continuation before the logical line's start moves it one
  // displayed line further down.
  uint32_t line = 0;
  for (const char* p = box->NextLineStart(text, width, 1); p != nullptr; p = box->NextLineStart(p, width, 1)) {
    ++line;
    if (p[-1] != '\r') ++target;
    if (target == line + 1) return target;
    if (*p == 0) break;
  }
  return target;
}

int16_t ProgDisplayedLineAtOrAfter(PegTextBox* box, uint32_t offset) {
  if (box == nullptr || box->DataGet() == nullptr) return 0;
  const char* text = box->DataGet();
  if (offset == 0) return 0;
  const int16_t width = box->WrapWidth();
  int16_t line = 0;
  for (const char* p = box->NextLineStart(text, width, 1); p != nullptr; p = box->NextLineStart(p, width, 1)) {
    ++line;
    if (static_cast<uint32_t>(p - text) >= offset || *p == 0) return line;
  }
  return line;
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
