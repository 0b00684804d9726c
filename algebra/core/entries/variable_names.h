// The variables an expression depends on: listed into a list of strings,
// bound for the rest of a calculation, or looked for in an evaluated image.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The free variables of tree in order of appearance, once each, as a new
// list of variable nodes: the dummy of diff, integrals and arcLen (with four
// or more arguments), lim, laplace, invLaplace, fourier, invFourier and the
// sum and product signs is left out of their other arguments; hold and
// release scopes are entered through their expression; a user-function
// call contributes its arguments' variables, not its name; system-variable
// names are never listed. The tree is only read (strToExp is evaluated on a copy).
CasNode* CasCollectFreeVariables(const CasNode* tree);
// The variable names of a typed expression text stored as a list of
// strings (8-byte elements) under folder and name: 0; 2 for a relation
// other than the first equation, or a result word; 39 for a name longer
// than 8 bytes; 4 for a failed creation or write; tokenising and parse
// codes. The heap is reset when non-zero.
uint32_t CasStoreVariableNames(const char* text, const char* folder, const char* name);
// The same for a text already in tokens (a stored graph function's).
uint32_t CasCollectVariableNames(const char* tokens, const char* folder, const char* name);
// Every unbound variable named in the token text (length bytes, a
// comma-separated sequence) bound until the interface reset at the end of
// the next entry: 0, or a parse code (the heap reset then).
uint32_t CasBindLocalNames(const char* text, uint32_t length);
// 1 when the image, evaluated, holds the variable name; 0 otherwise (also
// on failure); 4 for a null image.
uint32_t CasImageContainsVariable(const uint8_t* image, const char* name);
// 1 when the image as written, not evaluated, names the variable: a stored
// value of the variable does not hide it; 0 otherwise (also on failure); 4
// for a null image.
uint32_t CasImageNamesVariable(const uint8_t* image, const char* name);
