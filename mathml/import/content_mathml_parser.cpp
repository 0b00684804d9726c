/*
 * Collects the text of nested content elements on a stack of frames and turns the finished linear
 * text into math objects. Registration gives a table row its handler; handlers push a frame, add
 * texts to the top one and pop it again. When the stack is empty these calls do nothing or return
 * empty values, so callers need no check of their own.
 */
#include "mathml/import/content_mathml_parser.h"

#include "mathml/import/content_element_handler.h"
#include "mathobjects/interchange/result_math_objects.h"

std::u16string TrimMathMLText(const std::u16string& text) {
  const std::u16string blanks = u" \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  // Without this return, the npos of a text of blanks only would make substr throw.
  if (first == std::u16string::npos) return std::u16string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::u16string ContentMathMLParser::Frame::Arg(size_t i) const {
  return i < arguments.size() ? TrimMathMLText(arguments[i]) : std::u16string();
}

std::u16string ContentMathMLParser::Frame::Named(const std::u16string& key) const {
  const auto it = named.find(key);
  return it != named.end() ? TrimMathMLText(it->second) : std::u16string();
}

namespace {

// The table writes <leq/> and <geq/> with the slanted signs, which the
// calculator's character set lacks (they would paste as the substitute
// character); the calculator's own less-or-equal and greater-or-equal are
// what the formula means and what the export writes as these elements.
std::u16string CalculatorComparisonText(const std::u16string& element, const std::u16string& text) {
  if (element == u"leq") return u"\u2264";
  if (element == u"geq") return u"\u2265";
  return text;
}

}  // namespace

void ContentMathMLParser::RegisterHandlers() {
  for (const ContentElementRow& row : kContentElements)
    xml_.RegisterHandler(row.element, new ContentElementHandler(this, row.role, CalculatorComparisonText(row.element, row.text)));
}

ContentMathMLParser::Frame ContentMathMLParser::PopFrame() {
  if (frames_.empty()) return Frame();
  Frame top = std::move(frames_.back());
  frames_.pop_back();
  return top;
}

void ContentMathMLParser::AddToTop(const std::u16string& key, const std::u16string& text) {
  if (frames_.empty()) return;
  // The list keeps order and repeats while the map keeps one text per key: "1" then "2" under "cn"
  // leaves both as arguments, but Named(u"cn") gives "2".
  frames_.back().arguments.push_back(text);
  frames_.back().named[key] = text;
}

void ContentMathMLParser::SetTopName(const std::u16string& name) {
  if (!frames_.empty()) frames_.back().name = name;
}

std::u16string ContentMathMLParser::TopName() const {
  return frames_.empty() ? std::u16string() : frames_.back().name;
}

bool ContentMathMLParser::Finish(const std::u16string& text) {
  if (text.empty()) return false;
  // Parsing goes into a local reference, so a text that yields no object leaves result as it was.
  LMORef tree;
  LinearTextToMathObject(tree, ToCalculatorString(text), 0, 0, 1, nullptr, nullptr);
  if (tree.Object() == nullptr) return false;
  result = tree;
  return true;
}

bool ParseContentMathML(const std::u16string& text, LMORef& result) {
  // Parse does not empty the frame stack, so a new reader is made for each text.
  ContentMathMLParser reader;
  return reader.Parse(text, result);
}
