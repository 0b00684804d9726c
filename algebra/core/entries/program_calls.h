// What user-function calls ask of the Program language and of the system
// shell: running a program in its text-output window, running a function
// program on a buffer holding its arguments (its result written back into
// the buffer as an expression image), and whether the screen is landscape.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCasProgramBufferSize = 30720;

// 0, or an error code.
uint16_t ProgOpenOutputWindow(const char* folder, const char* name);
uint16_t ProgRunFunction(const char* folder, const char* name, uint8_t* buffer);
bool IsLandscapeScreen();
// For tests until the shell's screen modes arrive.
void SetLandscapeScreenForTest(bool on);
