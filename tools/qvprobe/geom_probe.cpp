/*
 * Turns the words of one probe line into numbers, integers and strings, and values back into text.
 * Number, Integer and Word all draw on Next, which hands out each word once and in order. A
 * missing word records an error and yields a zeroed value or an empty string. The composite Text
 * forms are built on the single-number one.
 */
#include "tools/qvprobe/geom_probe.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"

namespace geomprobe {

const std::string* Reader::Next() {
  if (next_ >= words_.size()) {
    Fail("too few arguments");
    return nullptr;
  }
  return &words_[next_++];
}

OBCD Reader::Number() {
  OBCD x{};
  const std::string* word = Next();
  if (word != nullptr && !BcdFromText(*word, &x)) Fail("'" + *word + "' is not a number");
  return x;
}

int32_t Reader::Integer() {
  const std::string* word = Next();
  if (word == nullptr) return 0;
  char* end = nullptr;
  // strtol reports overflow only through errno and does not reset it, so a stale value would
  // reject a good word. The range test matters where long has 64 bits: 3000000000 parses there but
  // does not fit.
  errno = 0;
  const long value = std::strtol(word->c_str(), &end, 10);
  if (word->empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) {
    Fail("'" + *word + "' is not an integer");
    return 0;
  }
  return static_cast<int32_t>(value);
}

std::string Reader::Word() {
  const std::string* word = Next();
  return word != nullptr ? *word : std::string();
}

std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

std::string Text(const OBCDPoint& p) { return Text(p.x) + "," + Text(p.y); }
std::string Text(const OBCDLine& l) { return Text(l.a) + "," + Text(l.b) + "," + Text(l.c); }
std::string Text(const OBCDCircle& c) { return Text(c.centre) + "," + Text(c.radius); }
std::string Text(const OBCDRect& r) {
  return Text(r.xmin) + "," + Text(r.xmax) + "," + Text(r.ymax) + "," + Text(r.ymin);
}

std::string Utf8(const char* calcText) { return Utf8FromCalcText(calcText); }

}  // namespace geomprobe
