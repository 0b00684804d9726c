// The Σ and rSolve shorthands of the Sequence RUN window: Σ of a stored
// sequence becomes the number it sums to, rSolve of sequence and
// start-value names is completed with the stored recursion and start
// values. Whatever cannot be expanded stays as typed.
#pragma once

#include <string>

namespace graphtable {

// The entry text with its shorthands expanded; a text that cannot be
// tokenised comes back unchanged.
std::string ExpandSequenceReferences(const std::string& text);

}  // namespace graphtable
