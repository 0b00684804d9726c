// The interpreter's calls up into the Program application's output console
// and message dialogs. The application installs its own when it starts
// (InstallProgramApplicationHooks); until then the defaults show nothing:
// the console operations answer 0, Message and PrintNatural 0, the input
// dialogs 134 (as a dialog closed from outside), so that the interpreter
// runs alone in tests and in the probe.
#pragma once

#include <cstdint>

#include "apps/program/interpreter/prog_arguments.h"

namespace prog {

// The function an InputFunc dialog defines: its folder and name and the
// parameter text of its header.
struct ProgFunctionRecord {
  char folder[9];
  char name[9];
  char params[1024];
  uint32_t paramLength;
};

struct ProgIoHooks {
  uint16_t (*consoleShow)();
  uint16_t (*consoleClear)();
  uint16_t (*consolePrint)(const char* text, uint16_t colour);
  // x and y are at most 580 here.
  uint16_t (*consoleLocate)(int32_t x, int32_t y, const char* text, uint16_t colour);
  // 0 OK, 1 Cancel, 134 closed from outside.
  uint16_t (*message)(const char* title, const char* text);
  uint16_t (*printNatural)(const char* title, const char* text);
  // The store's code on OK, 1 Cancel, 134 closed.
  uint16_t (*input)(const char* title, const char* prompt, const VarRef* target, uint32_t kind);
  uint16_t (*inputFunction)(const char* title, const char* prompt, const ProgFunctionRecord* record);
};

// Installs the hooks (null restores the defaults); the caller keeps them.
void SetProgIoHooks(const ProgIoHooks* hooks);
const ProgIoHooks& ProgIo();

// The highest x and y a Locate may place a text at.
inline constexpr int32_t kProgConsoleLimit = 580;
// The result of a dialog closed from outside.
inline constexpr uint16_t kProgDialogClosed = 134;

}  // namespace prog
