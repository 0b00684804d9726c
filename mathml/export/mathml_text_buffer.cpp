/*
 * Builds indented MathML text line by line and escapes the character data in it. Opening and
 * closing elements moves one shared indentation, so each start tag that is not self-closing needs
 * its CloseElement. Element names and attributes are written as given; only WriteText escapes.
 */
#include "mathml/export/mathml_text_buffer.h"

#include "mathml/unicode_converter.h"

namespace {

void AppendHexReference(std::u16string& out, char16_t unit) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  out += u"&#x";
  bool started = false;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const int digit = (unit >> shift) & 0xF;
    // Leading zeros are dropped, but the last digit is kept even when zero: U+03B4 gives &#x3B4;.
    if (digit == 0 && !started && shift > 0) continue;
    started = true;
    out.push_back(kDigits[digit]);
  }
  out.push_back(u';');
}

bool IsXmlControl(char16_t unit) { return unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r'; }

}  // namespace

// Expects plain text: an ampersand that already begins an entity is escaped again.
std::u16string EscapeMathMLMarkup(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t unit : text) {
    if (unit == u'<' || unit == u'>' || unit == u'&' || unit == u'"') {
      // The entity table's texts of the four markup characters.
      out += EscapeMathMLText(std::u16string(1, unit));
    } else if (unit >= 0x80 || IsXmlControl(unit)) {
      AppendHexReference(out, IsXmlControl(unit) ? char16_t{0xFFFD} : unit);
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

void MathMLTextBuffer::OpenElement(const std::u16string& name, const MathMLAttributes& attributes, bool selfClosing,
                                   int insertAt) {
  std::u16string line = indentation_;
  line += u'<';
  line += name;
  for (const auto& [attribute, value] : attributes) {
    line += u' ';
    line += attribute;
    line += u'=';
    line += value;
  }
  if (selfClosing) line += u'/';
  line += u">\n";
  // An offset equal to the length appends. An insertion moves everything behind it, so a caller
  // holding offsets must shift them, and the line takes the current indentation, not that of its
  // new neighbours.
  if (insertAt >= 0 && insertAt < Length()) {
    text_.insert(static_cast<size_t>(insertAt), line);
  } else {
    text_ += line;
  }
  if (!selfClosing) Indent();
}

void MathMLTextBuffer::WriteText(const std::u16string& text) {
  text_ += indentation_;
  text_ += EscapeMathMLMarkup(text);
  text_ += u'\n';
}

void MathMLTextBuffer::CloseElement(const std::u16string& name) {
  // Comes first so that the end tag lines up with its start tag.
  Outdent();
  text_ += indentation_;
  text_ += u"</";
  text_ += name;
  text_ += u">\n";
}

void MathMLTextBuffer::TextElement(const std::u16string& name, const std::u16string& text) {
  OpenElement(name);
  WriteText(text);
  CloseElement(name);
}

void MathMLTextBuffer::Append(const MathMLTextBuffer& other) {
  if (&other != this) text_ += other.text_;
}
