// The element handlers of the content-MathML reader: one handler object per
// element name and parse, whose role (from the element table) says what it
// does when its element starts and ends, and how an `apply` that it names
// composes its operator with the arguments.
#pragma once

#include <cstdint>
#include <string>

#include "mathml/import/content_mathml_parser.h"
#include "mathml/import/generated/content_mathml_elements.inc"

class ContentElementHandler : public XMLParser::XMLHandler {
 public:
  ContentElementHandler(ContentMathMLParser* reader, ContentRole role, std::u16string text)
      : reader_(reader), role_(role), text_(std::move(text)) {}

  void StartElement(const std::u16string& name, const XMLParser::Attributes& attributes) override;
  void EndElement(const std::u16string& name, const std::u16string& text,
                  const XMLParser::Attributes& attributes) override;
  // The text of an `apply` whose operator this element names; empty when
  // the arguments do not fit or the element is no operator.
  std::u16string Compose(const ContentMathMLParser::Frame& frame, const std::u16string& name) const;

 private:
  // The text a container adds to the enclosing frame when it closes.
  void CloseContainer(const std::u16string& name, const ContentMathMLParser::Frame& frame,
                      const XMLParser::Attributes& attributes);
  std::u16string Trigonometric(const ContentMathMLParser::Frame& frame, const std::u16string& name) const;

  ContentMathMLParser* reader_;
  ContentRole role_;
  std::u16string text_;
};
