/*
 * Assembles the math element from content markup, written from the parsed linear text, and
 * presentation markup, written by walking the objects. The parse comes before any output because
 * its result decides whether the semantics wrapper is needed. Both parts go into one buffer,
 * content first.
 */
#include "mathml/export/mathml_converter.h"

#include "mathml/export/presentation_visitor.h"

std::u16string MathMLUnicodeOf(const QVString& text) {
  std::u16string units;
  UnicodeConverter().ToUnicode(units, text);
  std::u16string out;
  out.reserve(units.size());
  for (char16_t unit : units) {
    // This unit lies in Unicode's private use area. One unit becomes two here, so the reserved
    // size is only a starting capacity.
    if (unit == 0xEDFC) {
      out += u"\u207B\u00B9";
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

bool MathMLConverter::Convert(const LMORef& object, std::u16string& out, int flags, bool withNamespace) {
  LinearMathObject* root = object.Object();
  if (root == nullptr) return false;
  QVExpression expression;
  if ((flags & kMathMLContent) != 0) {
    QVString linear;
    root->GetLinearText(linear);
    // Starts nonzero so that an empty linear text, which is not parsed, also drops the content
    // flag: flags 3 become 1, and presentation stands without semantics.
    int32_t status = 2;
    if (linear.CharCount() != 0) expression = QVExpression(linear, &status, 0, nullptr, 0);
    if (status != 0) flags &= ~kMathMLContent;
  }
  const bool semantics = (flags & kMathMLContent) != 0 && (flags & kMathMLPresentation) != 0;
  MathMLTextBuffer buffer;
  if (withNamespace) {
    buffer.AppendRaw(u"<math xmlns='");
    buffer.AppendRaw(kMathMLNamespace);
    buffer.AppendRaw(u"'>\n");
  } else {
    buffer.AppendRaw(u"<math>\n");
  }
  if (semantics) buffer.AppendRaw(u"<semantics>\n");
  if ((flags & kMathMLContent) != 0) WriteContent(expression, buffer);
  if (semantics) buffer.AppendRaw(u"<annotation-xml encoding=\"MathML-Presentation\">\n");
  if ((flags & kMathMLPresentation) != 0) {
    MathMLConverter::PresentationVisitor visitor(buffer);
    visitor.RunOn(root);
  }
  if (semantics) {
    buffer.AppendRaw(u"</annotation-xml>\n");
    buffer.AppendRaw(u"</semantics>\n");
  }
  buffer.AppendRaw(u"</math>\n");
  out = buffer.Text();
  return true;
}
