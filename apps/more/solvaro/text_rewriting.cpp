// The textual rewrites of a line: multiplication dots, empty arguments
// filled, the joins " or " and " and " as commas, the spacing of the logic
// words.

#include "apps/more/solvaro/generated/command_words.h"
#include "apps/more/solvaro/input_screening.h"

namespace solvaro {

namespace {

// Rewrites a line by copying it to a new string, either in whole characters or in runs of ASCII
// letters, so that a word is matched as a unit and not inside a longer name. Word matching ignores
// case, while the words that stay keep the case they were typed in. The empty-argument query runs
// the same pass as the fill, so the two cannot disagree.
bool IsCommandWord(const std::string& word) {
  for (const char* entry : kCommandWordTable)
    if (word == entry) return true;
  return false;
}

// The end of the run of ASCII letters that starts at character i.
size_t LetterRunEnd(const std::vector<uint16_t>& t, size_t i) {
  while (i < t.size() && IsAsciiLetter(t[i])) ++i;
  return i;
}

// Expects only ASCII letters between from and to, as LetterRunEnd delivers them; adding 32 would
// spoil other codes.
std::string LowerAscii(const std::vector<uint16_t>& t, size_t from, size_t to) {
  std::string word;
  for (size_t k = from; k < to; ++k) word.push_back(static_cast<char>(t[k] <= 'Z' ? t[k] + 32 : t[k]));
  return word;
}

// The fill, counting the zeros it writes.
std::string Fill(const std::string& text, int* zeros) {
  std::string out;
  // Set after an opening bracket or a comma, kept across spaces and cleared by anything else. A
  // closer or comma met while it is set gets a zero first: "f(,2)" becomes "f(0,2)" and "f( )"
  // becomes "f( 0)". A comma at the very end of the text gets none.
  bool open = false;
  for (size_t i = 0; i < text.size();) {
    const size_t width = CharWidth(text, i);
    // A two-byte character stands as zero here, so it counts as content and never as a bracket or
    // comma.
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

// Each run of ASCII letters through word (its lower-case form and the run
// as typed), every other character through other.
template <class Word, class Other>
std::string MapLetterRuns(const std::string& text, Word word, Other other) {
  const std::vector<uint16_t> t = DecodeChars(text);
  std::string out;
  for (size_t i = 0; i < t.size();) {
    const size_t end = LetterRunEnd(t, i);
    if (end == i) {
      out += other(t[i++]);
      continue;
    }
    out += word(LowerAscii(t, i, end), EncodeChars(t, i, end));
    i = end;
  }
  return out;
}

}  // namespace

// "2xy" becomes 2, dot, x, dot, y, unless the letters form a command word, which is copied as
// typed with no dots added around it.
std::string InsertMultiplicationDots(const std::string& text) {
  const std::vector<uint16_t> t = DecodeChars(text);
  const std::string dot = CharText(kCharDot);
  std::string out;
  for (size_t i = 0; i < t.size();) {
    const size_t end = LetterRunEnd(t, i);
    if (end == i) {
      out += CharText(t[i]);
      if (t[i] == ')' && i + 1 < t.size() && t[i + 1] == '(') out += dot;
      ++i;
      continue;
    }
    if (IsCommandWord(LowerAscii(t, i, end))) {
      out += EncodeChars(t, i, end);
    } else {
      for (size_t k = i; k < end; ++k) {
        // Only the first letter of the run can follow a digit; the letters after it are parted by
        // the dot below.
        if (k > 0 && IsAsciiDigit(t[k - 1])) out += dot;
        out += CharText(t[k]);
        if (k + 1 < end) out += dot;
      }
      // Covers a name before a number or a bracket: "x2" and "x(" each get a dot after the x.
      if (end < t.size() && (IsAsciiDigit(t[end]) || t[end] == '(')) out += dot;
    }
    i = end;
  }
  return out;
}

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
    // Needs one space on each side and takes both away: "x=1 OR x=2" becomes "x=1,x=2".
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

// Unlike the "or" rewrite this leaves the spaces: "x>1 and x<3" becomes "x>1 , x<3", while "band"
// stays whole.
std::string ReplaceAndWithComma(const std::string& text) {
  return MapLetterRuns(
      text, [](const std::string& word, const std::string& run) { return word == "and" ? std::string(",") : run; },
      [](uint16_t c) { return CharText(c); });
}

// Drops every space of the text and puts one back on each side of a logic word, so repeated spaces
// around "or" shrink to one. Words are found before the spaces go, so "x or y" is not read as
// "xory".
std::string SpaceLogicWords(const std::string& text) {
  return MapLetterRuns(
      text,
      [](const std::string& word, const std::string& run) {
        return word == "or" || word == "and" || word == "in" ? " " + run + " " : run;
      },
      [](uint16_t c) { return c == ' ' ? std::string() : CharText(c); });
}

}  // namespace solvaro
