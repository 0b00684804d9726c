// The interpreter core: runs of programs, calls of user functions from an
// expression, typed Main lines, the statement loop, call frames in the local
// levels, pausing and error location.
#pragma once

#include <cstdint>

#include "apps/program/interpreter/prog_state.h"

namespace prog {

// Runs folder/name (the buffers receive the failing program on an error).
// workBuffer (bufferSize bytes) holds the argument-list image (a zero size
// word: no arguments). 0 when the top-level program returned a value, 106
// for a normal end or Stop, 105 when paused, else an error code.
uint16_t ProgRun(char* folder, char* name, uint8_t* workBuffer, uint32_t bufferSize, const uint8_t** positionOut,
                 uint32_t* lineOut, uint8_t resume);
// Runs the function with the argument-list image in workBuffer; the result
// image is left there.
uint16_t ProgCallAsFunction(const char* folder, const char* name, uint8_t* workBuffer, uint32_t bufferSize);
// Runs one tokenised Main line (its NUL-terminated tokens); *tokens is moved
// past what ran. The last result's image is left in workBuffer.
uint16_t ProgRunLine(const uint8_t** tokens, uint8_t* workBuffer, uint32_t bufferSize);

uint16_t ProgRunStatements(ProgPosition* pos, uint8_t* workBuffer, uint32_t bufferSize, ProgControlRecord* control,
                           uint8_t mode, uint8_t* doneOut);
uint16_t ProgEnter(ProgPosition* pos, const char* folder, const char* name, uint8_t* workBuffer,
                   uint32_t bufferSize, ProgControlRecord* control, uint8_t kind);
uint16_t ProgPushFrame(ProgPosition* pos, const ProgControlRecord* control);
uint16_t ProgPopFrame(ProgPosition* pos, ProgControlRecord* control);
// A program call at the position: enterOut 1 with the callee's names.
uint16_t ProgDetectCall(ProgPosition* pos, uint8_t* workBuffer, uint32_t bufferSize, char* calleeFolder,
                        char* calleeName, uint8_t mode, uint8_t* enterOut);
uint16_t ProgLocateError(char* folder, char* name, const uint8_t** positionOut, uint32_t* lineOut);
uint16_t ProgPause(ProgPosition* pos, const ProgControlRecord* control);
void ProgDiscardPaused();

// The run-control commands the dispatcher runs itself.
uint16_t ProgJumpToken(ProgPosition* pos, ProgControlRecord* control, uint16_t token);
uint16_t ProgReturn(ProgPosition* pos, uint8_t* workBuffer, uint32_t bufferSize, uint8_t mode);
uint16_t ProgWait(ProgPosition* pos);
uint16_t ProgLocal(ProgPosition* pos, uint16_t token);

}  // namespace prog
