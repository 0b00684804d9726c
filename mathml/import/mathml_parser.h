// The MathML import: pasted MathML text becomes one 2D math object. The
// content reader (content_mathml_parser.h) rebuilds a linear calculator
// text from content markup and lets the math objects parse it; the
// presentation reader (presentation_mathml_parser.h) builds the objects
// from layout markup. MathMLParser is their common base: the XML parser
// with the reader's handlers and entity names, the clean-up of the text
// before parsing, and the result.
#pragma once

#include <cstdint>
#include <string>

#include "mathml/import/xml_parser.h"
#include "mathobjects/linear_math_object.h"
#include "storage/objects/qv_string.h"

class MathMLParser {
 public:
  // Texts longer than this (in UTF-16 units) are refused before parsing.
  static constexpr size_t kMaxTextLength = 1u << 20;

  MathMLParser() = default;
  virtual ~MathMLParser();
  MathMLParser(const MathMLParser&) = delete;
  MathMLParser& operator=(const MathMLParser&) = delete;

  virtual void RegisterHandlers() {}
  // The entity names of the MathML entity table, and the few names the
  // readers read as the calculator's constants.
  virtual void RegisterEntities();

  // True when a math object was built; only then is result assigned.
  bool Parse(const std::u16string& text, LMORef& result);
  // Tabs and line ends removed, outer blanks trimmed (a text of blanks only
  // stays), then calculator text.
  static QVString ToCalculatorString(const std::u16string& text);

  XMLParser& Xml() { return xml_; }

  LMORef result;
  uint8_t done = 0;

 protected:
  XMLParser xml_;
};

// The text as the XML parser reads it: what lies before the first "<" and
// after the last ">" dropped, and the MathML 2.0 document type put in (after
// a leading XML declaration) when the text declares none.
std::u16string PrepareMathMLText(const std::u16string& text);

// The two readers, each made for one call.
bool ParseContentMathML(const std::u16string& text, LMORef& result);
bool ParsePresentationMathML(const std::u16string& text, LMORef& result);

// The readers installed into the clipboard bridge's hooks, so that Paste
// Special reads MathML from the host clipboard.
void InstallMathMLImport();
