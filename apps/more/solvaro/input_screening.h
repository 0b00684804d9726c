// Text rewriting of the Solvaro bridge that the work area uses on a line's
// linear text: empty arguments filled with 0, the test for them, and the
// " or " joins turned back into commas.
#pragma once

#include <string>

namespace solvaro {

// Writes "0" into every argument left empty: after "(", "[", "{" or ","
// (and blanks only) a ",", ")", "]" or "}" gets a "0" in front.
std::string FillEmptyArguments(const std::string& text);
// True exactly when FillEmptyArguments would write a "0".
bool HasEmptyArgument(const std::string& text);
// Each " or " (any case of the letters) becomes one ",".
std::string ReplaceOrWithComma(const std::string& text);

}  // namespace solvaro
