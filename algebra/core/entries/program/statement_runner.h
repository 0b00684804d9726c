// What the guarded entries ask of the Program language: running a token
// text as one Main line (ProgRunLine), its result written as a stored
// expression image into the 30,720-byte work buffer.
//
// The interpreter lies above the kernel: it installs its line runner with
// CasSetLineRunner when the program starts; its statement loop evaluates a
// Main line's expressions exactly as a program line's. Only a program that
// runs the kernel without the interpreter (kernel tests) falls back on the
// kernel-only default of statement_runner_default.cpp.
#pragma once

#include <cstdint>

// 0 on success, else an error code; *tokens is advanced past what ran.
using CasLineRunner = uint16_t (*)(const uint8_t** tokens, uint8_t* workBuffer, uint32_t bufferSize);

// Installs the interpreter's line runner (null restores the default).
void CasSetLineRunner(CasLineRunner runner);

uint16_t ProgRunLine(const uint8_t** tokens, uint8_t* workBuffer);
// As ProgRunLine, for a line an application builds and runs as its own
// calculation (the statistics wizard's command) rather than one a user
// typed: while it runs CasRunningOwnCalculation is true, and the
// interpreter runs its commands in landscape too.
uint16_t ProgRunOwnCalculationLine(const uint8_t** tokens, uint8_t* workBuffer);
bool CasRunningOwnCalculation();

// The kernel-only default runner.
uint16_t CasKernelRunLine(const uint8_t** tokens, uint8_t* workBuffer, uint32_t bufferSize);
