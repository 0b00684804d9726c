// Pages 5 and 9 to 14: cost/sell/margin, break-even point, margin of
// safety, the operating, financial and combined leverages and quantity
// conversion. Each reads the other fields of the page (the chosen one is
// not read), requires those its formula needs and computes through the
// financial engine.
#include "algebra/matrix/financial/break_even.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/prices.h"
#include "apps/more/financial/financial_pages.h"

namespace {

constexpr uint16_t kHeadingSales = 2107;
constexpr uint16_t kHeadingManufacturing = 2108;

// The engine's result as the page's: a failure shows its message.
int Finish(SolveStatus& status, uint16_t code, const OBCD* result) { return FinancialSolved(status, code, *result); }

// A page whose Solve reads each field of its table unless it is the chosen
// one, then computes the chosen one from the values read.
class ReadAllPage : public FinancialPage {
 public:
  ReadAllPage(FinancialDocument* document, const PegRect& rect, int page) : FinancialPage(document, rect, page) {}

 protected:
  // The values of the fields in table order (null: empty or the chosen one).
  struct Values {
    const OBCD* of[64] = {};
    const OBCD* operator[](uint32_t field) const { return field < 64 ? of[field] : nullptr; }
  };
  Values ReadOthers(SolveStatus& status, uint32_t chosen) {
    Values v;
    for (const FinancialFieldRow* r = GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
      if (r->field != chosen && r->field < 64) v.of[r->field] = GetFieldValue(status, r->field);
    }
    return v;
  }
  // True when every listed field has a value.
  static bool Have(const Values& v, std::initializer_list<uint32_t> fields) {
    for (uint32_t f : fields) {
      if (v[f] == nullptr) return false;
    }
    return true;
  }
};

class FinancialCostSellMarginTabPage : public ReadAllPage {
 public:
  FinancialCostSellMarginTabPage(FinancialDocument* document, const PegRect& rect) : ReadAllPage(document, rect, 5) {
    AddFieldsFromTable();
  }
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const Values v = ReadOthers(status, f);
    switch (f) {
      case kFieldCost:
        if (!Have(v, {kFieldMargin, kFieldSell})) return 0;
        return Finish(status, FinCost(result, *v[kFieldMargin], *v[kFieldSell]), result);
      case kFieldSell:
        if (!Have(v, {kFieldCost, kFieldMargin})) return 0;
        return Finish(status, FinSell(result, *v[kFieldCost], *v[kFieldMargin]), result);
      case kFieldMargin:
        if (!Have(v, {kFieldCost, kFieldSell})) return 0;
        return Finish(status, FinMargin(result, *v[kFieldCost], *v[kFieldSell]), result);
      default: return 0;
    }
  }
};

class FinancialBreakEvenPointTabPage : public FinancialPage {
 public:
  FinancialBreakEvenPointTabPage(FinancialDocument* document, const PegRect& rect)
      : FinancialPage(document, rect, 9) {
    AddFieldsFromTable();
  }
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const int32_t b = GetFormat(kFormatBreakEven);
    const int32_t p = GetFormat(kFormatProfit);
    const OBCD zero = fin::Int(0);
    // The break-even value and the profit the settings choose are read and
    // required (unless chosen); the others count as 0.
    OBCD qbe = zero, sbe = zero, prf = zero, ratio = zero;
    const uint32_t breakEven = b == 1 ? kFieldSbe : kFieldQbe;
    const uint32_t profit = p == 1 ? kFieldRatio : kFieldPrf;
    bool missing = false;
    auto read = [&](uint32_t field, OBCD* into) {
      if (field == f) return;
      const OBCD* value = GetFieldValue(status, field);
      if (value == nullptr) {
        missing = true;
      } else if (into != nullptr) {
        *into = *value;
      }
    };
    read(breakEven, b == 1 ? &sbe : &qbe);
    read(profit, p == 1 ? &ratio : &prf);
    OBCD prc = zero, vcu = zero, fc = zero;
    bool havePrc = true, haveVcu = true, haveFc = true;
    auto readCost = [&](uint32_t field, OBCD* into, bool* have) {
      if (field == f) return;
      const OBCD* value = GetFieldValue(status, field);
      *have = value != nullptr;
      if (value != nullptr) *into = *value;
    };
    readCost(kFieldPrice, &prc, &havePrc);
    readCost(kFieldVcu, &vcu, &haveVcu);
    readCost(kFieldFc, &fc, &haveFc);
    if (missing) return 0;
    switch (f) {
      case kFieldPrice:
        if (!haveVcu || !haveFc) return 0;
        return Finish(status, FinBreakEvenPrice(result, fc, prf, qbe, ratio, sbe, vcu, b, p), result);
      case kFieldVcu:
        if (!havePrc || !haveFc) return 0;
        return Finish(status, FinBreakEvenUnitCost(result, fc, prc, prf, qbe, ratio, sbe, b, p), result);
      case kFieldFc:
        if (!havePrc || !haveVcu) return 0;
        return Finish(status, FinBreakEvenFixedCost(result, prc, prf, qbe, ratio, sbe, vcu, b, p), result);
      default: break;
    }
    if (!havePrc || !haveVcu || !haveFc) return 0;
    switch (f) {
      case kFieldPrf: return Finish(status, FinBreakEvenProfit(result, fc, prc, qbe, sbe, vcu, b), result);
      case kFieldQbe: return Finish(status, FinBreakEvenQuantity(result, fc, prc, prf, ratio, vcu, p), result);
      case kFieldSbe: return Finish(status, FinBreakEvenSales(result, fc, prc, prf, ratio, vcu, p), result);
      case kFieldRatio: return Finish(status, FinBreakEvenRatio(result, fc, prc, qbe, sbe, vcu, b), result);
      default: return 0;
    }
  }
};

class FinacialMarginOfSafetyTabPage : public ReadAllPage {
 public:
  FinacialMarginOfSafetyTabPage(FinancialDocument* document, const PegRect& rect) : ReadAllPage(document, rect, 10) {
    AddFieldsFromTable();
  }
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const Values v = ReadOthers(status, f);
    const uint32_t sbe = kFieldSalesBreakEven;
    switch (f) {
      case kFieldSal:
        if (!Have(v, {kFieldMos, sbe})) return 0;
        return Finish(status, FinMosSales(result, *v[kFieldMos], *v[sbe]), result);
      case kFieldSalesBreakEven:
        if (!Have(v, {kFieldSal, kFieldMos})) return 0;
        return Finish(status, FinMosBreakEven(result, *v[kFieldSal], *v[kFieldMos]), result);
      case kFieldMos:
        if (!Have(v, {kFieldSal, sbe})) return 0;
        return Finish(status, FinMarginOfSafety(result, *v[kFieldSal], *v[sbe]), result);
      default: return 0;
    }
  }
};

class FinancialDegreeOfOperatingLeverageTabPage : public ReadAllPage {
 public:
  FinancialDegreeOfOperatingLeverageTabPage(FinancialDocument* document, const PegRect& rect)
      : ReadAllPage(document, rect, 11) {
    AddFieldsFromTable();
  }
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const Values v = ReadOthers(status, f);
    if (f != kFieldSal && f != kFieldVc && f != kFieldFc && f != kFieldDol) return 0;
    for (uint32_t field : {kFieldSal, kFieldVc, kFieldFc, kFieldDol}) {
      if (field != f && v[field] == nullptr) return 0;
    }
    switch (f) {
      case kFieldFc: return Finish(status, FinDolFixedCost(result, *v[kFieldDol], *v[kFieldVc], *v[kFieldSal]), result);
      case kFieldSal: return Finish(status, FinDolSales(result, *v[kFieldDol], *v[kFieldFc], *v[kFieldVc]), result);
      case kFieldVc:
        return Finish(status, FinDolVariableCost(result, *v[kFieldDol], *v[kFieldFc], *v[kFieldSal]), result);
      default: return Finish(status, FinDol(result, *v[kFieldFc], *v[kFieldVc], *v[kFieldSal]), result);
    }
  }
};

class FinancialDegreeOfFinancialLeverageTabPage : public ReadAllPage {
 public:
  FinancialDegreeOfFinancialLeverageTabPage(FinancialDocument* document, const PegRect& rect)
      : ReadAllPage(document, rect, 12) {
    AddFieldsFromTable();
  }
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const Values v = ReadOthers(status, f);
    const uint32_t itr = kFieldBondInterest;
    if (f != kFieldEbit && f != itr && f != kFieldDfl) return 0;
    for (uint32_t field : {uint32_t{kFieldEbit}, itr, uint32_t{kFieldDfl}}) {
      if (field != f && v[field] == nullptr) return 0;
    }
    switch (f) {
      case kFieldEbit: return Finish(status, FinDflEbit(result, *v[kFieldDfl], *v[itr]), result);
      case kFieldBondInterest: return Finish(status, FinDflInterest(result, *v[kFieldDfl], *v[kFieldEbit]), result);
      default: return Finish(status, FinDfl(result, *v[itr], *v[kFieldEbit]), result);
    }
  }
};

class FinancialDegreeOfCombinedLeverageTabPage : public ReadAllPage {
 public:
  FinancialDegreeOfCombinedLeverageTabPage(FinancialDocument* document, const PegRect& rect)
      : ReadAllPage(document, rect, 13) {
    AddFieldsFromTable();
  }
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const Values v = ReadOthers(status, f);
    const uint32_t itr = kFieldBondInterest;
    if (f != kFieldSal && f != kFieldVc && f != kFieldFc && f != itr && f != kFieldDcl) return 0;
    for (uint32_t field : {uint32_t{kFieldSal}, uint32_t{kFieldVc}, uint32_t{kFieldFc}, itr, uint32_t{kFieldDcl}}) {
      if (field != f && v[field] == nullptr) return 0;
    }
    switch (f) {
      case kFieldFc:
        return Finish(status, FinDclFixedCost(result, *v[kFieldDcl], *v[itr], *v[kFieldSal], *v[kFieldVc]), result);
      case kFieldSal:
        return Finish(status, FinDclSales(result, *v[kFieldDcl], *v[kFieldFc], *v[itr], *v[kFieldVc]), result);
      case kFieldVc:
        return Finish(status, FinDclVariableCost(result, *v[kFieldDcl], *v[kFieldFc], *v[itr], *v[kFieldSal]),
                      result);
      case kFieldBondInterest:
        return Finish(status, FinDclInterest(result, *v[kFieldDcl], *v[kFieldFc], *v[kFieldVc], *v[kFieldSal]),
                      result);
      default: return Finish(status, FinDcl(result, *v[kFieldSal], *v[kFieldFc], *v[itr], *v[kFieldVc]), result);
    }
  }
};

class FinancialQuantityConversionTabPage : public FinancialPage {
 public:
  FinancialQuantityConversionTabPage(FinancialDocument* document, const PegRect& rect)
      : FinancialPage(document, rect, 14) {
    SetLayoutPosition(static_cast<uint16_t>(LayoutPosition() + 4));
    AddGroup(kHeadingSales, {kFieldSal, kFieldPrice, kFieldQtySold});
    AddGroup(kHeadingManufacturing, {kFieldVc, kFieldVcu, kFieldQtyMade});
  }

  // Each target reads exactly its two operands; the others pass 0.
  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    struct Conversion {
      uint32_t target, first, second;
      uint8_t code;
    };
    constexpr Conversion kConversions[] = {
        {kFieldPrice, kFieldSal, kFieldQtySold, 242}, {kFieldVcu, kFieldQtyMade, kFieldVc, 244},
        {kFieldSal, kFieldQtySold, kFieldPrice, 241},  {kFieldVc, kFieldQtyMade, kFieldVcu, 243},
        {kFieldQtySold, kFieldSal, kFieldPrice, 245},  {kFieldQtyMade, kFieldVc, kFieldVcu, 246}};
    for (const Conversion& c : kConversions) {
      if (c.target != f) continue;
      const OBCD* first = GetFieldValue(status, c.first);
      const OBCD* second = GetFieldValue(status, c.second);
      if (first == nullptr || second == nullptr) return 0;
      OBCD operands[64] = {};
      operands[c.first] = *first;
      operands[c.second] = *second;
      // QTY is the quantity of the target's own group.
      const uint32_t qty = c.code == 244 || c.code == 243 || c.code == 246 ? kFieldQtyMade : kFieldQtySold;
      return Finish(status,
                    FinQuantityConversion(c.code, result, operands[kFieldPrice], operands[qty], operands[kFieldSal],
                                          operands[kFieldVc], operands[kFieldVcu]),
                    result);
    }
    return 0;
  }

 private:
  // A heading, then the group's three rows; the last row leaves 12 pixels.
  void AddGroup(uint16_t heading, std::initializer_list<uint32_t> fields) {
    PegThing* prompt = AddPrompt(FinancialText(heading), 0);
    SetLayoutPosition(static_cast<uint16_t>(prompt->outer.bottom + 14));
    for (uint32_t field : fields) AddField(field, true, false);
    SetLayoutPosition(static_cast<uint16_t>(LayoutPosition() + 10));
  }
};

}  // namespace

FinancialPage* MakeBusinessPage(int page, FinancialDocument* document, const PegRect& rect) {
  switch (page) {
    case 5: return new FinancialCostSellMarginTabPage(document, rect);
    case 9: return new FinancialBreakEvenPointTabPage(document, rect);
    case 10: return new FinacialMarginOfSafetyTabPage(document, rect);
    case 11: return new FinancialDegreeOfOperatingLeverageTabPage(document, rect);
    case 12: return new FinancialDegreeOfFinancialLeverageTabPage(document, rect);
    case 13: return new FinancialDegreeOfCombinedLeverageTabPage(document, rect);
    case 14: return new FinancialQuantityConversionTabPage(document, rect);
    default: return nullptr;
  }
}
