/*
 * Runs one MathML parse for either reader: resets the state, registers handlers and entities,
 * prepares the text and hands it to the XML parser. The handlers report back through result and
 * done, and the caller's reference is assigned only when parsing succeeded and done is set.
 */
#include "mathml/import/mathml_parser.h"

#include "mathml/unicode_converter.h"

namespace {

constexpr char16_t kDocumentType[] =
    u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">";

}  // namespace

MathMLParser::~MathMLParser() {
  // Handlers hold a plain pointer to their reader, so they are dropped while it still exists.
  xml_.ClearHandlers();
  result.Release();
}

void MathMLParser::RegisterEntities() {
  for (const auto& [name, character] : MathMLEntityNames()) xml_.RegisterEntity(name, character);
  static const struct {
    const char16_t* name;
    char16_t character;
  } kNames[] = {
      {u"ee", 0x2147},   {u"ExponentialE", 0x2147}, {u"gamma", 0x03B3}, {u"ii", 0x2148},
      {u"ImaginaryI", 0x2148}, {u"infin", 0x221E},  {u"phi", 0x03C6},   {u"pi", 0x03C0},
  };
  for (const auto& entry : kNames) xml_.RegisterEntity(entry.name, entry.character);
}

std::u16string PrepareMathMLText(const std::u16string& text) {
  std::u16string kept = text.substr(0, text.find(u'\0'));
  const size_t first = kept.find(u'<');
  const size_t last = kept.rfind(u'>');
  // For "x <math/> y" first is 2 and last is 8, so the 7 units of "<math/>" stay. Without such a
  // pair the text goes on uncut.
  if (first != std::u16string::npos && last != std::u16string::npos && first < last)
    kept = kept.substr(first, last - first + 1);
  if (kept.find(u"!DOCTYPE") != std::u16string::npos) return kept;
  // A document type may not stand before the XML declaration.
  size_t at = 0;
  if (kept.compare(0, 5, u"<?xml") == 0) {
    // In "<?xml?><math/>" the mark is found at 5, so the document type goes in at 7. An unclosed
    // declaration leaves at as 0.
    const size_t end = kept.find(u"?>");
    if (end != std::u16string::npos) at = end + 2;
  }
  kept.insert(at, kDocumentType);
  return kept;
}

bool MathMLParser::Parse(const std::u16string& text, LMORef& out) {
  done = 0;
  result.Release();
  xml_.ClearHandlers();
  RegisterHandlers();
  xml_.ClearEntities();
  RegisterEntities();
  // The length is that of the pasted text, before the document type is added. The old result is
  // already released here, so a refusal does not leave it behind.
  if (text.size() > kMaxTextLength) return false;
  if (!xml_.Parse(PrepareMathMLText(text)) || done == 0) return false;
  out.Assign(result);
  return true;
}

QVString MathMLParser::ToCalculatorString(const std::u16string& text) {
  // Line ends vanish without leaving a blank, so "a\nb" becomes "ab". They go before the trimming
  // so that blanks next to them at the ends are trimmed too.
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t unit : text)
    if (unit != u'\t' && unit != u'\n' && unit != u'\r') kept.push_back(unit);
  const size_t first = kept.find_first_not_of(u' ');
  if (first != std::u16string::npos) kept = kept.substr(first, kept.find_last_not_of(u' ') - first + 1);
  QVString out;
  UnicodeConverter::FromUnicode(out, kept);
  return out;
}
