// A spreadsheet for the statistics output tests: it records its pastes as
// "CELL TEXT" (UTF-8) and counts the cells a pasted list fills as used.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "mathml/unicode_converter.h"

// Installed while it lives.
struct FakeSheet {
  static FakeSheet*& Current() {
    static FakeSheet* sheet = nullptr;
    return sheet;
  }
  std::vector<std::string> pastes;
  std::map<std::pair<int32_t, int32_t>, bool> used;
  int32_t link = 1;
  bool failPastes = false;

  static bool IsOpen() { return Current() != nullptr; }
  static bool CellUsed(int32_t row, int32_t column) { return Current()->used.count({row, column}) != 0; }
  static int32_t Paste(const char* text, int32_t row, int32_t column, int32_t, int32_t) {
    FakeSheet& s = *Current();
    if (s.failPastes) return 1;
    s.pastes.push_back(SheetCellName(row, column) + " " + Utf8FromCalcText(text));
    // One element a row.
    int32_t elements = 1;
    for (const char* p = text; *p != 0; ++p) elements += *p == ',' ? 1 : 0;
    for (int32_t r = 0; r < elements; ++r) s.used[{row + r, column}] = true;
    return 0;
  }
  static int32_t Link() { return Current()->link; }
  static void SetLink(int32_t on) { Current()->link = on; }

  FakeSheet() {
    Current() = this;
    const SWSpreadsheetServices services{IsOpen, CellUsed, Paste, Link, SetLink};
    SetSWSpreadsheetServices(&services);
  }
  ~FakeSheet() {
    SetSWSpreadsheetServices(nullptr);
    Current() = nullptr;
  }
};

