// Services of the statistics engine that the algebra kernel's commands and
// the financial engine call, under the names those callers use: the
// integer test of settings values and the probability distributions
// (distributions/distribution_services.cpp). Each distribution returns a
// status (0 or an error code); a null lower bound asks for the cumulative
// probability up to x.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The error code of an error value; 16 when x is not an integer (also for
// infinities and undefined); else 0.
uint16_t StatCheckIntegral(const OBCD* x);

uint16_t StatChiCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* out);
uint16_t StatTCD(const OBCD* lower, const OBCD* upper, const OBCD* df, OBCD* prob, OBCD* lowerBound,
                 OBCD* upperBound);
uint16_t StatFCD(const OBCD* lower, const OBCD* upper, const OBCD* ndf, const OBCD* ddf, OBCD* out);
uint16_t StatBinomialCD(const OBCD* lower, const OBCD* upper, const OBCD* n, const OBCD* p, OBCD* out);
// Fills table[0..n] with the cumulative probabilities for x = 0..n.
uint16_t StatBinomialCDList(int16_t n, const OBCD* p, OBCD* table);
uint16_t StatPoissonCD(const OBCD* lower, const OBCD* upper, const OBCD* lambda, OBCD* out);
uint16_t StatGeoCD(const OBCD* lower, const OBCD* upper, const OBCD* p, OBCD* out);
uint16_t StatNormCD(const OBCD* lower, const OBCD* upper, const OBCD* sigma, const OBCD* mu, OBCD* prob,
                    OBCD* lowerZ, OBCD* upperZ);
uint16_t StatBinomialPD(const OBCD* x, const OBCD* n, const OBCD* p, OBCD* out);
// Fills table[0..n] with the probabilities for x = 0..n.
uint16_t StatBinomialPDList(int16_t n, const OBCD* p, OBCD* table);
uint16_t StatNormPD(const OBCD* x, const OBCD* sigma, const OBCD* mu, OBCD* out);
uint16_t StatChiPD(const OBCD* x, const OBCD* df, OBCD* out);
uint16_t StatTPD(const OBCD* x, const OBCD* df, OBCD* out);
uint16_t StatFPD(const OBCD* x, const OBCD* ndf, const OBCD* ddf, OBCD* out);
uint16_t StatPoissonPD(const OBCD* x, const OBCD* lambda, OBCD* out);
uint16_t StatGeoPD(const OBCD* x, const OBCD* p, OBCD* out);
uint16_t StatHypergeoPD(const OBCD* x, const OBCD* n, const OBCD* m, const OBCD* total, OBCD* out);
uint16_t StatHypergeoCD(const OBCD* lower, const OBCD* upper, const OBCD* n, const OBCD* m, const OBCD* total,
                        OBCD* out);
uint16_t StatInvChiCD(const OBCD* prob, const OBCD* df, OBCD* out);
uint16_t StatInvTCD(const OBCD* prob, const OBCD* df, OBCD* out);
uint16_t StatInvFCD(const OBCD* prob, const OBCD* ndf, const OBCD* ddf, OBCD* out);
uint16_t StatInvBinomialCD(const OBCD* prob, const OBCD* n, const OBCD* p, OBCD* out);
uint16_t StatInvPoissonCD(const OBCD* prob, const OBCD* lambda, OBCD* out);
uint16_t StatInvGeoCD(const OBCD* prob, const OBCD* p, OBCD* out);
// tail -1 left, 0 centre, 1 right.
uint16_t StatInvNormCD(int32_t tail, const OBCD* prob, const OBCD* sigma, const OBCD* mu, OBCD* x1, OBCD* x2);
uint16_t StatInvHypergeoCD(const OBCD* prob, const OBCD* n, const OBCD* m, const OBCD* total, OBCD* out);
