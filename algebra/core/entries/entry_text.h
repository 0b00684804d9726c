// One typed entry from text to text, as the EXE key runs it: the calculator
// text runs as a statement through the guarded entry, the result is printed
// in linear form, and a failure gives its error text. The algebra heap is
// reset afterwards, so nothing of the calculation stays behind.
#pragma once

#include <cstdint>
#include <string>

// The printed result (calculator text) in *text, or the error text of the
// failure; answers 0, or the code of the entry or the printer.
int16_t CasRunEntryToText(const char* calcText, std::string* text);
