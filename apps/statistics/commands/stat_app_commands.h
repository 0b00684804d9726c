// The handlers of the Statistics application's Program commands. Each takes
// the statement text behind its command token and answers 0 or a
// calculator error code, which the interpreter reports.
#pragma once

#include <cstdint>

// The list calculations: code 1 one-variable, 2 two-variable, 3 to 14 the
// regressions (the calculation types of StatCalcSetup); a code outside 1 to
// 14 does nothing and answers 0.
uint16_t RunStatCommand(const char* cursor, int16_t code);
uint16_t DispStatCommand(const char* cursor);
uint16_t StatGraphCommand(const char* cursor);
uint16_t StatGraphSelCommand(const char* cursor);
uint16_t DrawStatCommand(const char* cursor);
uint16_t MultiSortCommand(const char* cursor, bool ascending);
uint16_t DispListEditorCommand(const char* cursor);
uint16_t DefaultListEditorCommand(const char* cursor);

// Every list editor among the application frame's two windows reloads its
// grid and redraws (home: top row and left column 1 first); nothing when
// none is open.
void RefreshOpenListEditors(bool home);

// Installs the 21 handlers into the interpreter's table of the Statistics
// application's commands.
void InstallStatisticsProgramCommands();
