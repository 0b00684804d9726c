// ContentMathMLParser: content MathML read into one linear calculator text
// while the elements close (calls with comma-separated arguments, infix
// operators in parentheses, lists in braces, matrices in brackets); when
// the `math` element closes, the math objects parse that text into the
// pasted formula. Each element name the reader knows has a role
// (data/content_mathml_elements.tsv); the handlers talk to each other only
// through the reader's stack of frames.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "mathml/import/mathml_parser.h"

class ContentMathMLParser : public MathMLParser {
 public:
  struct Frame {
    // Empty when made by `apply`; named by the operator element inside.
    std::u16string name;
    std::vector<std::u16string> arguments;
    // The last text added under each key (an element name, "type", "degree").
    std::map<std::u16string, std::u16string> named;

    size_t Count() const { return arguments.size(); }
    // Argument i, trimmed of blanks, tabs and line ends; empty past the end.
    std::u16string Arg(size_t i) const;
    std::u16string Named(const std::u16string& key) const;
  };

  void RegisterHandlers() override;

  void PushFrame(const Frame& frame) { frames_.push_back(frame); }
  // The top frame, popped; an empty frame when there is none.
  Frame PopFrame();
  void AddToTop(const std::u16string& key, const std::u16string& text);
  void SetTopName(const std::u16string& name);
  std::u16string TopName() const;
  // The text parsed into the result; false for an empty text or no object.
  bool Finish(const std::u16string& text);

 private:
  std::deque<Frame> frames_;
};

// Trims blanks, tabs, carriage returns and line feeds at both ends.
std::u16string TrimMathMLText(const std::u16string& text);
