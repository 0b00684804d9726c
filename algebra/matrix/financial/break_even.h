// Break-even point, margin of safety, degrees of operating, financial and
// combined leverage and the quantity conversions: closed forms that solve
// one relation for one value from the others. None checks its inputs:
// divisions by zero give the decimal library's error values. Each returns
// the status of its last operation.
//
// PRC unit price, VCU variable cost per unit, FC fixed costs, PRF profit
// amount, r% profit ratio (percent of sales), QBE break-even quantity, SBE
// break-even sales, SAL sales, VC variable costs, MOS margin of safety (a
// fraction), DOL / DFL / DCL degrees of leverage, EIT earnings before
// interest and taxes, ITR interest. Profit mode pm: 0 the profit is the
// amount PRF, 1 the ratio r%; break-even mode bm: 0 quantity, 1 sales.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t FinBreakEvenQuantity(OBCD* out, OBCD fc, OBCD prc, OBCD prf, OBCD ratio, OBCD vcu, int32_t pm);
uint16_t FinBreakEvenSales(OBCD* out, OBCD fc, OBCD prc, OBCD prf, OBCD ratio, OBCD vcu, int32_t pm);
uint16_t FinBreakEvenPrice(OBCD* out, OBCD fc, OBCD prf, OBCD qbe, OBCD ratio, OBCD sbe, OBCD vcu, int32_t bm,
                           int32_t pm);
uint16_t FinBreakEvenUnitCost(OBCD* out, OBCD fc, OBCD prc, OBCD prf, OBCD qbe, OBCD ratio, OBCD sbe, int32_t bm,
                              int32_t pm);
uint16_t FinBreakEvenFixedCost(OBCD* out, OBCD prc, OBCD prf, OBCD qbe, OBCD ratio, OBCD sbe, OBCD vcu, int32_t bm,
                               int32_t pm);
uint16_t FinBreakEvenProfit(OBCD* out, OBCD fc, OBCD prc, OBCD qbe, OBCD sbe, OBCD vcu, int32_t bm);
uint16_t FinBreakEvenRatio(OBCD* out, OBCD fc, OBCD prc, OBCD qbe, OBCD sbe, OBCD vcu, int32_t bm);

uint16_t FinMarginOfSafety(OBCD* out, OBCD sal, OBCD sbe);
uint16_t FinMosSales(OBCD* out, OBCD mos, OBCD sbe);
uint16_t FinMosBreakEven(OBCD* out, OBCD sal, OBCD mos);

uint16_t FinDol(OBCD* out, OBCD fc, OBCD vc, OBCD sal);
uint16_t FinDolSales(OBCD* out, OBCD dol, OBCD fc, OBCD vc);
uint16_t FinDolVariableCost(OBCD* out, OBCD dol, OBCD fc, OBCD sal);
uint16_t FinDolFixedCost(OBCD* out, OBCD dol, OBCD vc, OBCD sal);

uint16_t FinDfl(OBCD* out, OBCD itr, OBCD eit);
uint16_t FinDflInterest(OBCD* out, OBCD dfl, OBCD eit);
uint16_t FinDflEbit(OBCD* out, OBCD dfl, OBCD itr);

uint16_t FinDcl(OBCD* out, OBCD sal, OBCD fc, OBCD itr, OBCD vc);
uint16_t FinDclInterest(OBCD* out, OBCD dcl, OBCD fc, OBCD vc, OBCD sal);
uint16_t FinDclFixedCost(OBCD* out, OBCD dcl, OBCD itr, OBCD sal, OBCD vc);
uint16_t FinDclSales(OBCD* out, OBCD dcl, OBCD fc, OBCD itr, OBCD vc);
uint16_t FinDclVariableCost(OBCD* out, OBCD dcl, OBCD fc, OBCD itr, OBCD sal);

// a unit price, b quantity, c sales amount, d variable cost amount, e
// variable cost per unit: 241 a b, 242 c / b, 243 e b, 244 d / b, 245 c / a,
// any other code d / e.
uint16_t FinQuantityConversion(uint8_t code, OBCD* out, OBCD a, OBCD b, OBCD c, OBCD d, OBCD e);
