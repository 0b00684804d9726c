// The open-bracket counter of the expression parser's character reader.
// Every raise clears it, so that a calculation abandoned in the middle of a
// parse leaves no brackets open for the next one.
#pragma once

#include <cstdint>

uint32_t CasLexOpenBrackets();
void CasLexSetOpenBrackets(uint32_t count);
void CasLexClearOpenBrackets();
