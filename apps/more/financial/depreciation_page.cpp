// Page 7: depreciation for year j by the straight-line, fixed-percentage,
// sum-of-the-years'-digits and declining-balance methods; every
// computation also writes the residual value RDV.
#include "algebra/matrix/financial/depreciation.h"
#include "algebra/matrix/financial/fin_values.h"
#include "apps/more/financial/financial_pages.h"

namespace {

constexpr uint32_t kMsgAllPositive = 2148;
constexpr uint32_t kMsgPvFvPositive = 2278;
constexpr uint32_t kMsgLifeTooLong = 2149;
constexpr uint32_t kMsgYearPastPartialLife = 2150;
constexpr uint32_t kMsgYearPastLife = 2155;
constexpr uint32_t kMsgUnexpectedInput = 2174;

// Depreciation page. One Solve serves the four methods, which share their checks and differ in the
// engine code and in whether they need I%.
class FinancialDepreciationTabPage : public FinancialPage {
 public:
  FinancialDepreciationTabPage(FinancialDocument* document, const PegRect& rect) : FinancialPage(document, rect, 7) {
    AddFieldsFromTable();
  }

  int Solve(SolveStatus& status, uint32_t f, OBCD* result) override {
    const bool rated = f == kFieldFp || f == kFieldDb;
    const OBCD* n = GetFieldValue(status, kFieldN);
    // Left null for the methods that take no rate, so that an empty I% does not stop them.
    const OBCD* rate = rated ? GetFieldValue(status, kFieldRate) : nullptr;
    const OBCD* pv = GetFieldValue(status, kFieldPv);
    const OBCD* fv = GetFieldValue(status, kFieldFv);
    const OBCD* j = GetFieldValue(status, kFieldJ);
    const OBCD* yr1 = GetFieldValue(status, kFieldYr1);
    // Runs before the test for missing values, so a negative PV is reported even while another
    // field is empty. Null entries are skipped, and zero passes.
    for (const OBCD* v : {rate, pv, fv}) {
      if (v != nullptr && fin::Negative(*v)) {
        status.message = rated ? kMsgAllPositive : kMsgPvFvPositive;
        return 0;
      }
    }
    if (n == nullptr || pv == nullptr || fv == nullptr || j == nullptr || yr1 == nullptr) return 0;
    if (f < kFieldSl || f > kFieldDb || (rated && rate == nullptr)) return 0;
    if (fin::Greater(*n, fin::Int(255))) {
      status.message = kMsgLifeTooLong;
      return 0;
    }
    // A first year of fewer than 12 months pushes the remainder into one extra year. With n = 5,
    // YR1 = 7 allows j up to 6, while YR1 = 12 allows j up to 5.
    const bool fullFirstYear = fin::Equal(*yr1, fin::Int(12));
    if (!fullFirstYear && fin::Greater(*j, fin::Add(*n, fin::Int(1)))) {
      status.message = kMsgYearPastPartialLife;
      return 0;
    }
    if (fullFirstYear && fin::Greater(*j, *n)) {
      status.message = kMsgYearPastLife;
      return 0;
    }
    OBCD residual{}, spare{};
    // Straight-line gives 129 and each following field one more, so the method fields must stay
    // consecutive and in the engine's order. The range check above keeps other fields out.
    const uint8_t code = static_cast<uint8_t>(129 + (f - kFieldSl));
    if (FinDepreciation(code, result, &residual, &spare, *n, rated ? *rate : fin::Int(0), *pv, *fv, *j, *yr1) != 0) {
      status.message = kMsgUnexpectedInput;
      return 0;
    }
    // Written only after the engine succeeds, so a refused input leaves the shown RDV alone.
    StoreAndShow(kFieldRdv, residual, false);
    status.showMessage = 0;
    return 1;
  }
};

}  // namespace

FinancialPage* MakeDepreciationPage(FinancialDocument* document, const PegRect& rect) {
  return new FinancialDepreciationTabPage(document, rect);
}
