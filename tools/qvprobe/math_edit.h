// `qvprobe math` `edit CODES...`: key codes and template command ids fed to
// an off-screen math editor window.
#pragma once

#include <string>

// Prints "TEXT caret=N" (the linear text, escaped, and the caret's byte
// index in it) after each code of the line; a malformed code prints
// "error: ..." and ends the line.
void MathEditLine(const std::string& codes);
