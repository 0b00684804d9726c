/*
 * Picks each page's field and format rows out of the generated tables, and answers an index
 * outside them with an empty table or null.
 */
#include "apps/more/financial/financial_tables.h"

namespace {

#include "apps/more/financial/generated/financial_page_tables.inc"

// An end row alone, so a caller that walks the rows up to kFinancialTableEnd stops at once and
// needs no null test.
constexpr FinancialFieldRow kNoFields[] = {{kFinancialTableEnd, 0, 0, kFieldPlain, 0, 0, 0, 0}};
constexpr FinancialFormatRow kNoFormats[] = {{kFinancialTableEnd, nullptr, 0, nullptr}};

}  // namespace

const FinancialFieldRow* FinancialFieldTable(int page) {
  return page >= 0 && page < kFinancialPageCount ? kFieldTables[page] : kNoFields;
}

const FinancialFormatRow* FinancialFormatTable(int page) {
  return page >= 0 && page < kFinancialPageCount ? kFormatTables[page] : kNoFormats;
}

const FinancialFormatRow* FinancialFormatSetting(int format) {
  constexpr int count = sizeof kFormatSettings / sizeof kFormatSettings[0];
  return format >= 0 && format < count ? &kFormatSettings[format] : nullptr;
}

uint32_t FinancialFieldCapacity(uint32_t field) { return field == kFieldCash ? 80 : 1; }
