// MathMLTextBuffer: MathML text laid out one start tag, end tag or text a
// line, each line indented by the tabs of the current depth and ended by a
// line feed. Texts are escaped for XML as they are written: the markup
// characters by their entities, every other character outside ASCII by a
// numeric reference, so that the text is plain ASCII and well formed
// without any document type.
#pragma once

#include <cstddef>
#include <map>
#include <string>

// Attributes of a start tag, ordered by name; each value is stored with its
// double quotes.
using MathMLAttributes = std::map<std::u16string, std::u16string>;

class MathMLTextBuffer {
 public:
  MathMLTextBuffer() = default;
  explicit MathMLTextBuffer(std::u16string indentation) : indentation_(std::move(indentation)) {}

  // A start-tag line (self-closing when asked); inserted at insertAt when
  // that lies inside the text, else appended. A start tag that is not
  // self-closing indents the lines after it by one more tab.
  void OpenElement(const std::u16string& name, const MathMLAttributes& attributes, bool selfClosing,
                   int insertAt = -1);
  void OpenElement(const std::u16string& name, bool selfClosing = false, int insertAt = -1) {
    OpenElement(name, MathMLAttributes(), selfClosing, insertAt);
  }
  // The text on a line of its own, escaped.
  void WriteText(const std::u16string& text);
  // One tab less, then the end-tag line.
  void CloseElement(const std::u16string& name);
  // An element holding one line of text.
  void TextElement(const std::u16string& name, const std::u16string& text);
  void Indent() { indentation_.push_back(u'\t'); }
  void Outdent() {
    if (!indentation_.empty()) indentation_.pop_back();
  }
  // Appends the other buffer's text (nothing when it is this buffer).
  void Append(const MathMLTextBuffer& other);
  // Appends a line as it is, without indentation or escaping.
  void AppendRaw(const char16_t* line) { text_ += line; }

  const std::u16string& Text() const { return text_; }
  const std::u16string& Indentation() const { return indentation_; }
  int Length() const { return static_cast<int>(text_.size()); }

 private:
  std::u16string text_;
  std::u16string indentation_;
};

// The text escaped for XML: &lt; &gt; &amp; and &#x0022; for the markup
// characters, &#xH...; for every unit from U+0080 up, and U+FFFD for the
// control characters that XML does not allow.
std::u16string EscapeMathMLMarkup(const std::u16string& text);
