// The screening of a line before it reaches the algebra kernel.
#include "apps/more/solvaro/input_screening.h"

#include <vector>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/input/token_record.h"
#include "algebra/core/input/tokeniser.h"
#include "numbers/obcd.h"

namespace solvaro {

namespace {

constexpr const char* kProgramRefused = "Program commands are not supported";

CheckResult Refused(std::string message) { return CheckResult{2, std::move(message)}; }

// The characters that end a word of ScreenExpression.
bool IsWordEnd(uint16_t c) {
  // Digits end a word too, so "sin2" is seen as the word sin followed by a number.
  switch (c) {
    case ' ': case '(': case ')': case '*': case '+': case '-': case '/': case '=': case '^': case kCharDot:
      return true;
    default:
      return IsAsciiDigit(c);
  }
}

// Brackets of every kind close in the order they opened.
bool BracketsBalance(const std::string& text) {
  // The brackets still open, innermost last. In "([)]" the ")" meets "[" on top and the text is
  // refused.
  std::vector<char> open;
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    const uint16_t c = CharCode(text, i);
    if (c == '(' || c == '[' || c == '{') open.push_back(static_cast<char>(c));
    if (c == ')' || c == ']' || c == '}') {
      const char want = c == ')' ? '(' : c == ']' ? '[' : '{';
      if (open.empty() || open.back() != want) return false;
      open.pop_back();
    }
  }
  // A bracket left open at the end is refused as well.
  return open.empty();
}

}  // namespace

CheckResult ScreenProgramText(const std::string& text) {
  // Stepping by character width keeps the second byte of a two-byte character from being taken for
  // a separator or bracket.
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    const uint16_t c = CharCode(text, i);
    if (c == ':' || c == kCharStoreArrow || c == '\r' || c == 0xFF) return Refused(kProgramRefused);
  }
  if (!BracketsBalance(text)) return Refused(kProgramRefused);
  // The kernel's own reading of the words: a command (Define, DelVar,
  // Print ...) would run as a statement.
  TokenRecord previous;
  TokenRecord current;
  const char* p = text.c_str();
  while (*p != '\0') {
    if (NextToken(p, &previous, &current) != 0) return Refused(kProgramRefused);
    if (current.cls == kTokCommand || current.cls == kTokOptionWord) return Refused(kProgramRefused);
    if (current.cls == kTokOperatorWord && current.token == kTokenStoreArrow) return Refused(kProgramRefused);
    // A token that consumes nothing would leave p in place and loop for ever, so it ends the scan
    // like the end token.
    if (current.cls == kTokEnd || current.consumed == 0) break;
    p += current.consumed;
  }
  return CheckResult{};
}

CheckResult ScreenExpression(const std::string& text) {
  // This must come first: the ln check below evaluates part of the text in the kernel, and by then
  // no statement may be left in it.
  if (CheckResult program = ScreenProgramText(text); program.code != 0) return program;
  std::string word;
  for (size_t i = 0; i < text.size();) {
    const size_t width = CharWidth(text, i);
    const uint16_t c = CharCode(text, i);
    if (c == '|') return Refused("The | character is not supported");
    if (c == '{') return Refused("Entries with curly brackets are not supported");
    if (c == '!') return Refused("The ! character is not supported");
    // From here on i is past the character, so when "(" ends the word ln, i already stands at the
    // start of the argument.
    i += width;
    if (!IsWordEnd(c)) {
      word.append(text, i - width, width);
      continue;
    }
    word = LowerCase(word);
    if (word == "sin" || word == "cos") return Refused(word + " is not supported");
    if (word == "ln") {
      // The argument runs to the next ")" or, without one, to the end.
      size_t close = i;
      while (close < text.size() && text[close] != ')') close += CharWidth(text, close);
      // "ln(2+3)" gives "2+3", which evaluates to a number and passes; "ln(x)" gives "x", which
      // does not, and is refused.
      const std::string argument = text.substr(i, close - i);
      OBCD value;
      QVExpression(argument.c_str(), 1).ToObcd(&value);
      const uint16_t kind = BcdClassify(&value);
      if (kind == 5 || kind == 240) return Refused("Non constant argument are not supported for ln");
    }
    // Cleared at every word end, so that "2x+ln(" is checked as x and then ln, not as one word.
    word.clear();
  }
  return CheckResult{};
}

}  // namespace solvaro
