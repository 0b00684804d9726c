#include "apps/more/solvaro/input_screening.h"

namespace solvaro {

namespace {

// The bytes of the character at i: two for a lead byte 0xEC to 0xEE with
// a byte after it, else one.
size_t CharWidth(const std::string& text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  return c >= 0xEC && c <= 0xEE && i + 1 < text.size() ? 2 : 1;
}

// The fill, counting the zeros it writes.
std::string Fill(const std::string& text, int* zeros) {
  std::string out;
  bool open = false;
  for (size_t i = 0; i < text.size();) {
    const size_t width = CharWidth(text, i);
    const char c = width == 1 ? text[i] : '\0';
    if (open && (c == ',' || c == ')' || c == ']' || c == '}')) {
      out.push_back('0');
      ++*zeros;
    }
    out.append(text, i, width);
    if (c == '(' || c == '[' || c == '{' || c == ',') {
      open = true;
    } else if (c != ' ') {
      open = false;
    }
    i += width;
  }
  return out;
}

bool IsLetter(char c, char lower) { return c == lower || c == lower - 32; }

}  // namespace

std::string FillEmptyArguments(const std::string& text) {
  int zeros = 0;
  return Fill(text, &zeros);
}

bool HasEmptyArgument(const std::string& text) {
  int zeros = 0;
  Fill(text, &zeros);
  return zeros > 0;
}

std::string ReplaceOrWithComma(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (i + 3 < text.size() && text[i] == ' ' && IsLetter(text[i + 1], 'o') && IsLetter(text[i + 2], 'r') &&
        text[i + 3] == ' ') {
      out.push_back(',');
      i += 4;
      continue;
    }
    const size_t width = CharWidth(text, i);
    out.append(text, i, width);
    i += width;
  }
  return out;
}

}  // namespace solvaro
