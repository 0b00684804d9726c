// Folder algebra/numbers/random: random numbers — rand, randList and
// rangeAppoint over the statistics engine's generator, and the small 15-bit
// generator used outside the kernel. Like every kernel folder it may call
// any other folder of the kernel (its libraries call each other both ways)
// and the number, storage and platform layers; it reaches the layers above
// the kernel only through hooks.
//
// Random numbers: rand and randList draw from the statistics engine's
// uniform generator; CasRandom15 is a small 15-bit generator used outside the
// algebra kernel (three capital letters of a new name, for instance).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers of rand() / rand(a, b) and randList(n) / randList(n, a, b).
CasNode* CasEvalRand(CasNode* node);
CasNode* CasEvalRandList(CasNode* node);
// state := state·15987 mod 32768, from 4660 when the program starts; answers
// the new state. No calculation resets it.
uint16_t CasRandom15();
// Restarts CasRandom15 from state (tests).
void CasSetRandom15State(uint16_t state);
uint16_t CasRandom15State();
