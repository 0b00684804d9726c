// A function's token text parsed into the kernel's expression image for
// point evaluations, and the token text of a typed text: what the table's
// rows and the Graph & Table summary evaluate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace graphtable {

// A function text parsed into an expression image (malloc'd), freed with it.
struct ParsedImageDeleter {
  void operator()(uint8_t* p) const;
};
using ParsedImage = std::unique_ptr<uint8_t, ParsedImageDeleter>;
// The token text parsed as a function of x; null with *status the code (4
// when the kernel's heap ran out without one).
ParsedImage ParseFunctionImage(const std::string& tokens, int32_t* status);

// The token text of a typed text; false when it does not tokenise.
bool TokenTextOf(const std::string& text, std::string* tokens);

}  // namespace graphtable
