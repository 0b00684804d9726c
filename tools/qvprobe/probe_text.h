// Calculator text on a probe's input line: \xHH stands for any byte, and a
// doubled backslash for one backslash.
#pragma once

#include <string>

std::string ProbeUnescape(const std::string& line);
