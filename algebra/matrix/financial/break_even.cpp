/*
 * Solves the break-even and leverage equations for one unknown at a time, by closed formulas. In
 * the break-even group pm 0 takes the profit as an amount and any other value as a percentage of
 * sales, while bm 0 works from the quantity and any other value from the sales. Results pass
 * through one helper that stores the value and returns its error code. Some functions switch the
 * engine mode for their own duration, and the others compute in the mode of the caller.
 */
#include "algebra/matrix/financial/break_even.h"

#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"

using namespace fin;

namespace {

// The result and the status of its last operation (an error value's code).
uint16_t Put(OBCD* out, const OBCD& value) {
  *out = value;
  return BcdErrorCode(&value);
}

OBCD One() { return Int(1); }
// r% / 100.
OBCD Share(const OBCD& ratio) { return Scale(ratio, -2); }
// 1 - q.
OBCD Kept(const OBCD& ratio) { return Sub(One(), Share(ratio)); }

void PresetCantSolve(OBCD* out) { FinSetStatusError(out, 15); }

}  // namespace

// With fc 1000, prf 200, prc 10 and vcu 4 the quantity is 1200 / 6 = 200. With a ratio of 20 in
// place of prf it is 1000 / (8 - 4) = 250, where sales of 2500 leave a profit of 500.
uint16_t FinBreakEvenQuantity(OBCD* out, OBCD fc, OBCD prc, OBCD prf, OBCD ratio, OBCD vcu, int32_t pm) {
  if (pm == 0) return Put(out, Div(Add(fc, prf), Sub(prc, vcu)));
  return Put(out, Div(fc, Sub(Mul(prc, Kept(ratio)), vcu)));
}

uint16_t FinBreakEvenSales(OBCD* out, OBCD fc, OBCD prc, OBCD prf, OBCD ratio, OBCD vcu, int32_t pm) {
  FinEngineModeScope mode;
  // Divides by the part of each unit of sales left after variable cost: 1200 / (1 - 0.4) = 2000,
  // the same case as 200 units at 10.
  if (pm == 0) return Put(out, Div(Add(fc, prf), Sub(One(), Div(vcu, prc))));
  return Put(out, Div(fc, Sub(Kept(ratio), Div(vcu, prc))));
}

uint16_t FinBreakEvenPrice(OBCD* out, OBCD fc, OBCD prf, OBCD qbe, OBCD ratio, OBCD sbe, OBCD vcu, int32_t bm,
                           int32_t pm) {
  FinEngineModeScope mode;
  PresetCantSolve(out);
  if (bm == 0) {
    if (pm == 0) return Put(out, Add(Div(Add(fc, prf), qbe), vcu));
    return Put(out, Div(Add(Div(fc, qbe), vcu), Kept(ratio)));
  }
  // The price follows from the share of sales that variable cost takes up: with sbe 2000 and fc +
  // prf = 1200 that share is 0.4, so vcu 4 gives 10.
  if (pm == 0) return Put(out, Div(vcu, Sub(One(), Div(Add(fc, prf), sbe))));
  return Put(out, Div(vcu, Sub(Kept(ratio), Div(fc, sbe))));
}

uint16_t FinBreakEvenUnitCost(OBCD* out, OBCD fc, OBCD prc, OBCD prf, OBCD qbe, OBCD ratio, OBCD sbe, int32_t bm,
                              int32_t pm) {
  PresetCantSolve(out);
  if (bm == 0) {
    if (pm == 0) return Put(out, Sub(prc, Div(Add(fc, prf), qbe)));
    return Put(out, Sub(Mul(prc, Kept(ratio)), Div(fc, qbe)));
  }
  // Fixed cost and profit per unit are their share of sales times the price: 1200 * 10 / 2000 = 6,
  // which leaves 4 of a price of 10.
  if (pm == 0) return Put(out, Sub(prc, Div(Mul(Add(fc, prf), prc), sbe)));
  return Put(out, Mul(prc, Sub(Kept(ratio), Div(fc, sbe))));
}

uint16_t FinBreakEvenFixedCost(OBCD* out, OBCD prc, OBCD prf, OBCD qbe, OBCD ratio, OBCD sbe, OBCD vcu, int32_t bm,
                               int32_t pm) {
  PresetCantSolve(out);
  if (bm == 0) {
    if (pm == 0) return Put(out, Sub(Mul(Sub(prc, vcu), qbe), prf));
    return Put(out, Mul(qbe, Sub(Mul(prc, Kept(ratio)), vcu)));
  }
  // vcu * sbe / prc is the whole variable cost, because sbe / prc is the quantity: 2000 - 200 -
  // 800 = 1000.
  if (pm == 0) return Put(out, Sub(Sub(sbe, prf), Div(Mul(vcu, sbe), prc)));
  return Put(out, Mul(sbe, Sub(Kept(ratio), Div(vcu, prc))));
}

uint16_t FinBreakEvenProfit(OBCD* out, OBCD fc, OBCD prc, OBCD qbe, OBCD sbe, OBCD vcu, int32_t bm) {
  PresetCantSolve(out);
  if (bm == 0) return Put(out, Sub(Mul(Sub(prc, vcu), qbe), fc));
  return Put(out, Sub(Sub(sbe, fc), Div(Mul(vcu, sbe), prc)));
}

uint16_t FinBreakEvenRatio(OBCD* out, OBCD fc, OBCD prc, OBCD qbe, OBCD sbe, OBCD vcu, int32_t bm) {
  // Takes the unit cost as a share of the price from one and returns a percentage: fc 1000, qbe
  // 250, vcu 4 and prc 10 give 1 - 8 / 10, so 20.
  if (bm == 0) return Put(out, Scale(Sub(One(), Div(Add(Div(fc, qbe), vcu), prc)), 2));
  return Put(out, Scale(Sub(Sub(One(), Div(vcu, prc)), Div(fc, sbe)), 2));
}

// The margin is a fraction, not a percentage: sal 2500 and sbe 2000 give 0.2. The two inverse
// functions below expect it in that form.
uint16_t FinMarginOfSafety(OBCD* out, OBCD sal, OBCD sbe) {
  FinEngineModeScope mode;
  return Put(out, Div(Sub(sal, sbe), sal));
}

uint16_t FinMosSales(OBCD* out, OBCD mos, OBCD sbe) {
  FinEngineModeScope mode;
  return Put(out, Div(sbe, Sub(One(), mos)));
}

uint16_t FinMosBreakEven(OBCD* out, OBCD sal, OBCD mos) {
  FinEngineModeScope mode;
  return Put(out, Mul(sal, Sub(One(), mos)));
}

uint16_t FinDol(OBCD* out, OBCD fc, OBCD vc, OBCD sal) {
  FinEngineModeScope mode;
  const OBCD margin = Sub(sal, vc);
  // With sal 2000, vc 800 and fc 1000 the margin is 1200 and the result 1200 / 200 = 6.
  return Put(out, Div(margin, Sub(margin, fc)));
}

uint16_t FinDolSales(OBCD* out, OBCD dol, OBCD fc, OBCD vc) {
  FinEngineModeScope mode;
  // fc / (1 - 1 / dol) recovers the margin: 1000 / (5 / 6) = 1200, plus vc 800 gives sales of
  // 2000. A dol of 1 makes the divisor zero.
  return Put(out, Add(Div(fc, Sub(One(), Div(One(), dol))), vc));
}

uint16_t FinDolVariableCost(OBCD* out, OBCD dol, OBCD fc, OBCD sal) {
  FinEngineModeScope mode;
  return Put(out, Sub(sal, Div(fc, Sub(One(), Div(One(), dol)))));
}

uint16_t FinDolFixedCost(OBCD* out, OBCD dol, OBCD vc, OBCD sal) {
  FinEngineModeScope mode;
  const OBCD margin = Sub(sal, vc);
  return Put(out, Sub(margin, Div(margin, dol)));
}

uint16_t FinDfl(OBCD* out, OBCD itr, OBCD eit) {
  FinEngineModeScope mode;
  return Put(out, Div(eit, Sub(eit, itr)));
}

uint16_t FinDflInterest(OBCD* out, OBCD dfl, OBCD eit) {
  FinEngineModeScope mode;
  // Solves dfl = eit / (eit - itr) for itr: dfl 2 and eit 200 give 100.
  return Put(out, Div(Mul(Sub(dfl, One()), eit), dfl));
}

uint16_t FinDflEbit(OBCD* out, OBCD dfl, OBCD itr) {
  FinEngineModeScope mode;
  return Put(out, Div(Mul(dfl, itr), Sub(dfl, One())));
}

uint16_t FinDcl(OBCD* out, OBCD sal, OBCD fc, OBCD itr, OBCD vc) {
  FinEngineModeScope mode;
  const OBCD margin = Sub(sal, vc);
  // Interest comes off the denominator as well: 1200 / (1200 - 1000 - 100) = 12, the product of
  // the operating factor 6 and the financial factor 2.
  return Put(out, Div(margin, Sub(Sub(margin, fc), itr)));
}

uint16_t FinDclInterest(OBCD* out, OBCD dcl, OBCD fc, OBCD vc, OBCD sal) {
  const OBCD margin = Sub(sal, vc);
  return Put(out, Sub(Sub(margin, fc), Div(margin, dcl)));
}

// The order of sal, vc, fc and itr differs between these functions, and as they share one type the
// compiler does not catch a swap.
uint16_t FinDclFixedCost(OBCD* out, OBCD dcl, OBCD itr, OBCD sal, OBCD vc) {
  const OBCD margin = Sub(sal, vc);
  return Put(out, Sub(Sub(margin, itr), Div(margin, dcl)));
}

uint16_t FinDclSales(OBCD* out, OBCD dcl, OBCD fc, OBCD itr, OBCD vc) {
  // Sales stand on both sides of the equation, hence the divisor dcl - 1: (12 * 1900 - 800) / 11 =
  // 2000.
  return Put(out, Div(Sub(Mul(dcl, Add(Add(itr, vc), fc)), vc), Sub(dcl, One())));
}

uint16_t FinDclVariableCost(OBCD* out, OBCD dcl, OBCD fc, OBCD itr, OBCD sal) {
  return Put(out, Div(Sub(Mul(dcl, Sub(Sub(sal, fc), itr)), sal), Sub(dcl, One())));
}

// Two products share the factor b: c = a b and d = e b. Codes 241, 242 and 245 solve the first for
// c, a and b; 243, 244 and any other code solve the second for d, e and b.
uint16_t FinQuantityConversion(uint8_t code, OBCD* out, OBCD a, OBCD b, OBCD c, OBCD d, OBCD e) {
  switch (code) {
    case 241:
      return Put(out, Mul(a, b));
    case 242:
      return Put(out, Div(c, b));
    case 243:
      return Put(out, Mul(e, b));
    case 244:
      return Put(out, Div(d, b));
    case 245:
      return Put(out, Div(c, a));
    default:
      return Put(out, Div(d, e));
  }
}
