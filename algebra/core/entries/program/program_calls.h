// What user-function calls ask of the Program language and of the system
// shell: running a program in its text-output window, running a function
// program on a buffer holding its arguments (its result written back into
// the buffer as an expression image), telling the graph windows that a
// statement changed the graphs, and whether the screen is landscape.
//
// The interpreter lies above the kernel: it installs its function runner
// (ProgCallAsFunction) with CasSetFunctionRunner and the opener of a
// program's window with CasSetOutputWindowOpener when the program starts;
// until then the defaults of program_calls.cpp answer.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCasProgramBufferSize = 30720;

// 0, or an error code. The buffer holds bufferSize bytes.
using CasFunctionRunner = uint16_t (*)(const char* folder, const char* name, uint8_t* buffer, uint32_t bufferSize);
// Installs the interpreter's function runner (null restores the stand-in).
void CasSetFunctionRunner(CasFunctionRunner runner);

// Opens the window that shows a program named in an expression; 0 or an
// error code.
using CasOutputWindowOpener = uint16_t (*)(const char* folder, const char* name);
// Installs the opener (null restores the default, which opens nothing).
void CasSetOutputWindowOpener(CasOutputWindowOpener opener);

// The graph-refresh flag: set by Program commands that change graph or
// table settings or the graph functions, cleared by the kernel reset before
// every calculation. When a statement run leaves it set, the guarded text
// entry sends the graph-change notification (ProgNotifyGraphChange), which
// calls the notifier the interpreter installs and clears the flag.
void CasSetGraphRefreshFlag();
uint32_t CasGetGraphRefreshFlag();
using CasGraphChangeNotifier = void (*)();
// Installs the notifier (null restores the default, which tells no one).
void CasSetGraphChangeNotifier(CasGraphChangeNotifier notifier);
void ProgNotifyGraphChange();

uint16_t ProgOpenOutputWindow(const char* folder, const char* name);
// Runs through the installed runner with a kCasProgramBufferSize buffer.
uint16_t ProgRunFunction(const char* folder, const char* name, uint8_t* buffer);
// The host display's orientation (platform::IsLandscapeScreen).
bool IsLandscapeScreen();
