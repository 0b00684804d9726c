// The services of higher layers that the clipboard bridge calls: the 2D
// math objects' normalising print of a line, and the MathML parsers. Each
// hook's default is a stand-in (clipboard_services_standin.cpp) until its
// layer installs the real one.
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
};

ClipboardServices& ClipboardHooks();
