// Matching a name against a wildcard pattern: "*" matches any run of
// characters, "?" exactly one, and letters match without regard to case.
#pragma once

#include <string_view>

namespace platform {

// When isLeadByte is given, a byte for which it answers true starts a
// two-byte character, which "?" matches as one character.
bool WildcardMatch(std::string_view name, std::string_view pattern,
                   bool (*isLeadByte)(unsigned char) = nullptr);

}  // namespace platform
