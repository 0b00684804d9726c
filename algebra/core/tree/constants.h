// Fresh constant trees: small integers, 1/2, i, pi, e and the infinities.
// Every call returns a new, independent tree that the caller owns.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasIntZero();
CasNode* CasIntOne();
CasNode* CasIntMinusOne();
CasNode* CasIntTwo();
CasNode* CasIntThree();
CasNode* CasIntSmall(uint8_t v);
CasNode* CasIntFive();
CasNode* CasIntTen();
CasNode* CasIntMinusTwo();
CasNode* CasIntOneEighty();
CasNode* CasRealZero();
CasNode* CasRealMicro();
CasNode* CasNewRational(int16_t num, int16_t den);
CasNode* CasHalf();
CasNode* CasMinusHalf();
CasNode* CasImaginaryUnit();
CasNode* CasMinusImaginaryUnit();
CasNode* CasPi();
CasNode* CasEuler();
CasNode* CasHalfPi();
CasNode* CasTwoPi();
CasNode* CasImaginaryPi();
CasNode* CasUnsignedInfinity();
CasNode* CasPlusInfinity();
CasNode* CasMinusInfinity();
