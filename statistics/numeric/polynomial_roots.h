// All complex roots of a polynomial with real or complex decimal
// coefficients, as distinct roots with their multiplicities: Laguerre's
// iteration on the monic, successively deflated polynomial (with a guard
// against cycling), each root then replaced by a simpler nearby value when
// that does not make the residual of the undeflated polynomial larger, and
// finally the roots sorted (real roots first, ascending) and equal ones
// merged. The algebra kernel's solve uses it for polynomials of degree 1 to
// 30 through the engine's polynomial-roots entry.
//
// The working storage is a set of list variables in one folder (the kernel
// uses "@APLWORK"): the caller's coefficient list (highest power first, real
// or complex elements), root list (24-byte complex elements) and
// multiplicity list (4-byte integers), and the work lists "pol_co1" and
// "pol_buf" made and deleted here. Every operation answers 0 or a calculator
// error code.
#pragma once

#include <cstdint>

#include "numbers/complex_pair.h"

// m >= 1 roots of the coefficient list. On success the root list holds the
// d distinct roots in sorted order, the multiplicity list their counts (each
// at least 1, together m), and slots d..m-1 hold root 0 with count 0. On any
// failure the three caller lists are deleted: 1 Break, 3 no convergence,
// 4 a list cannot be made, read or written, 8 a zero leading coefficient or
// a coefficient that is not finite after division by it, 27 a refined root
// that is not finite, or the code of an error value of the arithmetic.
uint16_t PolyRootsSolve(uint16_t m, const char* folder, const char* coefficients, const char* roots,
                        const char* multiplicities);

// One root of the degree-m polynomial whose coefficients are elements 0..m
// of the list, lowest power first. x is the start and receives the root (or
// an error value); *iterations the number of the last iteration begun.
uint16_t PolyRootsLaguerre(const char* folder, const char* list, uint16_t m, CBCD* x, uint16_t* iterations,
                           const OBCD* tolerance);

// Replaces x by the simplest candidate near it (6 significant digits, short
// fractions, the negligible part dropped) whose residual against the
// undeflated list (highest power first) is smaller (mode 0) or not larger
// (mode 1). The fifth argument is not read.
uint16_t PolyRootsRefine(const char* folder, const char* coefficients, uint16_t m, CBCD* x, uint16_t ignored,
                         uint16_t mode);

// Each part of x replaced by a fraction of at most 5 digits in all (integer
// part, numerator, denominator), the imaginary part only after the real
// part was; 1 when both were replaced.
uint16_t PolyRootsSnapFraction(CBCD* x);

// Sorts the n roots of the root list, merges exactly equal ones and writes
// their multiplicities.
uint16_t PolyRootsSortMerge(const char* folder, const char* roots, const char* multiplicities, uint16_t n);

// Element access shared with the algebra kernel. size, data and type receive
// what the item API's lookup gives (may be null); a 12-byte element reads
// with imaginary part 0.
uint16_t PolyRootsReadComplex(const char* folder, const char* list, uint32_t index, uint32_t* size,
                              uint8_t** data, uint8_t* type, CBCD* out);
// Writes 24 bytes of type 2 when the element holds 24 bytes or the value is
// not real, else the real part as 12 bytes of type 1. size and type are not
// read.
uint16_t PolyRootsWriteComplex(const char* folder, const char* list, uint32_t size, uint32_t index, uint8_t type,
                               const CBCD* value);
// A 4-byte element.
uint16_t PolyRootsReadCount(const char* folder, const char* list, uint32_t index, uint32_t* size, uint8_t** data,
                            uint8_t* type, uint32_t* out);
