// What an evaluation tells the user besides its result: the more-solutions
// flag (a command may have further solutions than those found) and the
// collected warning. An application clears the flag and starts collecting
// before it evaluates and reads both afterwards; kernel code raises them.
#pragma once

#include <cstdint>

// The more-solutions flag.
void CasSetMoreSolutionsFlag(uint32_t on);
uint32_t CasGetMoreSolutionsFlag();

// Starts (1) or stops (0) collecting warnings; both forget a warning raised
// before.
void CasCollectWarnings(uint32_t on);
// Raises a warning while collecting (the first one raised is kept; the text
// is cut to 255 bytes); nothing while not collecting.
void CasRaiseWarning(const char* text);
// Whether a warning was raised since collecting started; its text into
// out (size bytes, NUL-terminated).
bool CasFetchWarning(char* out, uint32_t size);
