// The host-double routines: what each slot computes in engine mode 0, on the
// host's 64-bit doubles. They have the slots' own signatures and form a table
// in which every slot that has a dispatch function has a routine, except
// slots 65 and 66, which always run the built-in engine.
//
// Numbers enter as decimal text read by atof and results come back with 13
// significant digits. All mode-0 computations share one 80-byte text buffer,
// like the rest of the engine they run on the calculator thread only.
#pragma once

#include "numbers/engine/engine_table.h"

const BcdEngineTable* BcdHostDoubleTable();

// The text through which a record is read: "0" for a zero word; otherwise
// [-]d1.d2...dN[E[-]x] with every digit kept (N = 15 for an OBCD, 23 for a
// work number) and no exponent part when the word is 0x1000. Return 0.
int BcdObcdToText(const OBCD* x, char* out);
int BcdWorkToText(const BcdWorkNumber* w, char* out);

// atof of the text form, through the shared buffer.
double BcdObcdToDouble(const OBCD* x);
double BcdWorkToDouble(const BcdWorkNumber* w);

// Writes a double with 13 significant digits: an infinity becomes the
// infinity record of its sign (BcdWorkFromDouble only). Bytes 14 and 15 of a
// work number are left as they were.
void BcdWorkFromDouble(double d, BcdWorkNumber* w);
void BcdWorkFromFiniteDouble(double d, BcdWorkNumber* w);
// Bytes 0 to 13 cleared; digits (at most 13) become d1..., the word the BCD
// of k - 1 + 1000 (+0x5000 when negative). A first digit "0" leaves zero.
int BcdWorkFromDigits(const char* digits, int k, int negative, BcdWorkNumber* w);
// Zero for a zero double, else BcdObcdFromDigits of the 13 digits.
void BcdObcdFromDouble(double d, OBCD* x);

bool BcdDoubleIsInfinite(double d);
int BcdDoubleSign(double d);
