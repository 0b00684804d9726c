// The services of higher layers that the clipboard bridge calls: the 2D
// math objects' normalising print of a line, the MathML parsers and writer.
// The math objects, the MathML import and the export install them at start;
// before, a line stays as it is and no MathML is read or written.
#pragma once

#include <string>

struct ClipboardServices {
  // Replaces a line of calculator text by the kernel's printed form of its
  // parse; false when it does not parse (NormalizeLinearText).
  bool (*normalizeLinearText)(std::string& line);
  // Content and presentation MathML: true when the text parsed, with a new
  // formula object in *formula (owned by the caller's math-input clipboard)
  // unless formula is null (a test only).
  bool (*parseContentMathML)(const std::u16string& text, void** formula);
  bool (*parsePresentationMathML)(const std::u16string& text, void** formula);
  // Writes a formula (a math-input clipboard's object) as MathML text of
  // the converter's kind (1 presentation, 2 content, 3 both); false when
  // it cannot.
  bool (*writeMathML)(void* formula, int kind, std::u16string* out);
};

ClipboardServices& ClipboardHooks();
