// Parsing token text in tests: the tree in the kernel's debug form, or
// "code=N pos=P" for a syntax error (a raised code with position 0). Runs
// inside a trap level on a fresh heap; the bound names are forgotten first.
#pragma once

#include <cstdint>
#include <string>

namespace qvtest {

std::string ParseDebug(const std::string& text, uint32_t mode = 0);

// The token text of a typed text (a test failure when it does not tokenise).
std::string TokenText(const char* typed);

}  // namespace qvtest
