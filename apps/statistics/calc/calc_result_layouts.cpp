/*
 * Scans the generated layout table for a calculation type. The formula lookup first limits the
 * type to 3 to 14, then picks one of the three formula texts by form; both answer nullptr without
 * a match.
 */
#include "apps/statistics/calc/calc_result_layouts.h"

#include "apps/statistics/calc/generated/calc_result_layouts.h"

const CalcResultLayout* FindCalcResultLayout(int32_t type) {
  for (const CalcResultLayout& layout : kCalcResultLayouts)
    if (layout.type == type) return &layout;
  return nullptr;
}

const char* CalcRegressionFormula(int32_t type, int32_t form) {
  if (type < 3 || type > 14) return nullptr;
  const CalcResultLayout* layout = FindCalcResultLayout(type);
  if (layout == nullptr) return nullptr;
  switch (form) {
    case 0: return layout->subtitle;
    case 1: return layout->xtFormula;
    case 2: return layout->ytFormula;
    default: return nullptr;
  }
}
