// The element handlers of the presentation-MathML reader: one handler
// object per element name and parse, whose kind says what the element
// builds from the items its children built.
#pragma once

#include "mathml/import/presentation_mathml_parser.h"

class PresentationElementHandler : public XMLParser::XMLHandler {
 public:
  enum class Kind { kMath, kToken, kOperator, kString, kRow, kFenced, kFraction, kSquareRoot, kRoot, kPower,
                    kScripts, kPhantom, kTableRow, kTable };

  PresentationElementHandler(PresentationMathMLParser* reader, Kind kind) : reader_(reader), kind_(kind) {}

  void StartElement(const std::u16string& name, const XMLParser::Attributes& attributes) override;
  void EndElement(const std::u16string& name, const std::u16string& text,
                  const XMLParser::Attributes& attributes) override;

 private:
  // A row's object: absolute values, parentheses and matrices recognised.
  LMORef RowObject() const;
  LMORef TableObject() const;

  PresentationMathMLParser* reader_;
  Kind kind_;
};

// The 19 element names and their handlers.
void RegisterPresentationHandlers(PresentationMathMLParser& reader);
