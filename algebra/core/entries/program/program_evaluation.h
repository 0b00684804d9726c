// The Program language's evaluation of an expression text (a program line's
// expression, already tokenised).
#pragma once

#include <cstdint>

#include "algebra/core/entries/number_results.h"

// text holds length bytes. 0: a number in the record; 1: the result's
// expression image in buffer (at most bufferSize bytes); 3: a failure with
// *status the code (4 for an empty text or an image that does not fit).
// No Solution, Done and Identity count as results. approximate asks for a
// decimal result.
uint32_t CasEvaluateForProgram(const char* text, uint32_t length, CasNumberRecord* record, uint8_t* buffer,
                               uint16_t* status, uint8_t approximate, uint16_t bufferSize);

// The parse of a program line (in Assistant mode with the operators kept as
// typed); a parse failure is raised.
CasNode* CasParseProgramText(const char* text);
// The evaluation of a parsed program expression (consumed): the apply pass
// for a tree holding apply, else the Assistant or normal evaluation, with
// the approximation the settings ask for and radians undone.
CasNode* CasEvaluateProgramTree(CasNode* tree, uint8_t approximate);
