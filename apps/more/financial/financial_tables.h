// The Financial pages' tables: per page the field rows (global field id,
// label and help message ids, row kind, integer flag and range) and the
// format rows (the format settings the page depends on, in status-field
// order), and the texts of the seven format settings shown on pages
// (status-field text and option name of each choice). The rows live in
// data/ and are generated into generated/financial_page_tables.inc.
#pragma once

#include <cstdint>

// The end row's id (all bits set) in both tables.
constexpr uint32_t kFinancialTableEnd = 0xFFFFFFFFu;

// Page indexes: 0 to 14 the calculations, 15 the menu page.
constexpr int kFinancialPageCount = 16;
constexpr uint32_t kFinancialMenuPage = 15;

enum FinancialFieldKind : uint8_t {
  kFieldPlain = 0,       // a prompt and an input edit
  kFieldComputable = 1,  // a label button and an edit that "=" solves
  kFieldList = 2,        // a prompt and the list button (Cash)
  kFieldButton = 3,      // a label button alone
  kFieldDate = 4,        // a part of a date (the calendar pages lay them out)
};

struct FinancialFieldRow {
  uint32_t field;
  uint32_t label;
  uint32_t help;
  FinancialFieldKind kind;
  uint8_t integer;
  uint8_t ranged;
  int32_t minimum;
  int32_t maximum;
};

struct FinancialFormatRow {
  uint32_t format;              // the setting's index (0..6)
  const uint32_t* shortTexts;   // status-field text per choice (0: empty)
  uint32_t title;               // the setting's name
  const uint16_t* options;      // option names per choice, 0-terminated
};

// Global field ids named by the code.
enum : uint32_t {
  kFieldDays = 0,
  kFieldRate = 1,
  kFieldPv = 2,
  kFieldSi = 3,
  kFieldSfv = 4,
  kFieldN = 5,
  kFieldPmt = 6,
  kFieldFv = 7,
  kFieldPy = 8,
  kFieldCy = 9,
  kFieldCash = 10,
  kFieldNpv = 11,
  kFieldIrr = 12,
  kFieldPbp = 13,
  kFieldNfv = 14,
  kFieldPm1 = 15,
  kFieldPm2 = 16,
  kFieldBal = 17,
  kFieldInt = 18,
  kFieldSumPrn = 21,
  kFieldEff = 22,
  kFieldApr = 23,
  kFieldCost = 24,
  kFieldSell = 25,
  kFieldMargin = 26,
  kFieldD1Month = 27,
  kFieldD1Day = 28,
  kFieldD1Year = 29,
  kFieldD2Month = 30,
  kFieldD2Day = 31,
  kFieldD2Year = 32,
  kFieldShiftForward = 34,
  kFieldShiftBack = 35,
  kFieldJ = 36,
  kFieldYr1 = 37,
  kFieldSl = 38,
  kFieldFp = 39,
  kFieldSyd = 40,
  kFieldDb = 41,
  kFieldRdv = 42,
  kFieldCpn = 43,
  kFieldBondPrice = 44,
  kFieldYield = 45,
  kFieldPrice = 46,
  kFieldVcu = 47,
  kFieldFc = 48,
  kFieldPrf = 49,
  kFieldQbe = 50,
  kFieldSbe = 51,
  kFieldRatio = 52,
  kFieldSal = 53,
  kFieldSalesBreakEven = 54,
  kFieldMos = 55,
  kFieldVc = 56,
  kFieldDol = 57,
  kFieldEbit = 58,
  kFieldBondInterest = 59,
  kFieldDfl = 60,
  kFieldDcl = 61,
  kFieldQtySold = 62,
  kFieldQtyMade = 63,
};

// Format indexes the pages read.
enum : uint32_t {
  kFormatPaymentDate = 0,
  kFormatDaysInYear = 1,
  kFormatOddPeriod = 2,
  kFormatCompounding = 3,
  kFormatBondInterval = 4,
  kFormatProfit = 5,
  kFormatBreakEven = 6,
};

// The page's tables, ended by the end row; the end row alone for an index
// outside 0..15.
const FinancialFieldRow* FinancialFieldTable(int page);
const FinancialFormatRow* FinancialFormatTable(int page);
// The row of a format setting 0..6, null otherwise.
const FinancialFormatRow* FinancialFormatSetting(int format);
// The number of values a field may hold: 80 for Cash, 1 for any other.
uint32_t FinancialFieldCapacity(uint32_t field);
