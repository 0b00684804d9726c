// `qvprobe graph`'s table lines: the table type, derivative and input
// settings, the range variables, and the function table built from the
// stored functions as the table window builds it.
#pragma once

#include <string>
#include <vector>

// False when the line is no table line; *problem for a malformed one.
bool RunTableLine(const std::vector<std::string>& w, std::string* problem);
