// Folder algebra/core/entries/program: the kernel's side of the Program
// language — the services and calls it asks of the language, a program
// line's evaluation, and the statement runner with the kernel's own
// default. It calls the guarded entries (algebra/core/entries) and the
// kernel; the interpreter installs itself through these hooks.
//
// What the kernel asks of the Program language: converting a parameter text
// into the stored parameter list, writing a function item from its
// parameter text and token string, and splitting the variable path an
// indirect name holds. The Program language installs its
// services when the program starts; until then (and in tests) the default
// below stands in for it.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct CasProgramServices {
  // out holds length + 1 bytes; 0 or an error code.
  int32_t (*parseParameterList)(const char* params, int length, char* out);
  int32_t (*storeFunction)(const char* folder, const char* name, const char* params, const char* tokens,
                           uint32_t paramsLength, uint32_t tokensLength, const uint8_t attributes[8], uint8_t flag);
  // The graph window's tests at a world point and at a screen pixel: -1 no
  // graph window, -2 outside the view, 0 nothing drawn, 1 to 7 a colour.
  int32_t (*graphPlotTest)(const OBCD* x, const OBCD* y);
  int32_t (*graphPxlTest)(int16_t column, int16_t row);
  // folder\name (or name) of an indirect name's text: folder and name get
  // at least 9 bytes each (folder "" without one); 0 or an error code.
  int32_t (*splitVariablePath)(const char* text, uint32_t length, char* folder, char* name);
};

// Installs the Program language's services (nullptr restores the default).
void CasSetProgramServices(const CasProgramServices* services);

int32_t ProgParseParameterList(const char* params, int length, char* out);
int32_t ProgStoreFunction(const char* folder, const char* name, const char* params, const char* tokens,
                          uint32_t paramsLength, uint32_t tokensLength, const uint8_t attributes[8], uint8_t flag);
// The same with zero attribute bytes and flag 0.
int32_t ProgStoreFunctionPlain(const char* folder, const char* name, const char* params, const char* tokens,
                               uint32_t paramsLength, uint32_t tokensLength);
int32_t ProgGraphPlotTest(const OBCD* x, const OBCD* y);
int32_t ProgGraphPxlTest(int16_t column, int16_t row);
int32_t ProgSplitVariablePath(const char* text, uint32_t length, char* folder, char* name);
