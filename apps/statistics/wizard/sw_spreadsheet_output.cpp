#include "apps/statistics/wizard/sw_spreadsheet_output.h"

#include <cctype>

#include "framework/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "system/messages.h"

namespace {

constexpr int32_t kInvalidSyntax = 2;
constexpr int32_t kSheetLastRow = 9999;

bool NoSpreadsheet() { return false; }
bool NoCellUsed(int32_t, int32_t) { return false; }
int32_t NotPasted(const char*, int32_t, int32_t, int32_t, int32_t) { return 1; }
int32_t NoLink() { return 0; }
void NoLinkChange(int32_t) {}

SWSpreadsheetServices Defaults() { return SWSpreadsheetServices{NoSpreadsheet, NoCellUsed, NotPasted, NoLink, NoLinkChange}; }

SWSpreadsheetServices& Current() {
  static SWSpreadsheetServices services = Defaults();
  return services;
}

template <typename T>
void Take(T& to, T from) {
  if (from != nullptr) to = from;
}

// One cell name from *p on: letters, then digits; false when malformed.
bool ParseOneCell(const char*& p, int32_t* row, int32_t* column) {
  int32_t c = 0, r = 0, letters = 0, digits = 0;
  while (std::isalpha(static_cast<unsigned char>(*p)) != 0) {
    c = c * 26 + (std::toupper(static_cast<unsigned char>(*p)) - 'A' + 1);
    if (++letters > 2) return false;
    ++p;
  }
  while (std::isdigit(static_cast<unsigned char>(*p)) != 0) {
    r = r * 10 + (*p - '0');
    if (++digits > 4) return false;
    ++p;
  }
  if (letters == 0 || digits == 0 || r < 1 || r > kSheetLastRow || c > kSheetLastColumn) return false;
  *row = r;
  *column = c;
  return true;
}

}  // namespace

void SetSWSpreadsheetServices(const SWSpreadsheetServices* s) {
  SWSpreadsheetServices& c = Current();
  c = Defaults();
  if (s == nullptr) return;
  Take(c.isOpen, s->isOpen);
  Take(c.cellUsed, s->cellUsed);
  Take(c.pasteClipboard, s->pasteClipboard);
  Take(c.linkSetting, s->linkSetting);
  Take(c.setLinkSetting, s->setLinkSetting);
}

const SWSpreadsheetServices& SpreadsheetServices() { return Current(); }

bool ParseSheetCellRef(const std::string& text, int32_t* row, int32_t* column, int32_t* lastRow,
                       int32_t* lastColumn) {
  const char* p = text.c_str();
  int32_t r = 0, c = 0;
  if (!ParseOneCell(p, &r, &c)) return false;
  int32_t r2 = r, c2 = c;
  if (*p == ':') {
    ++p;
    if (!ParseOneCell(p, &r2, &c2)) return false;
  }
  if (*p != '\0') return false;
  *row = r;
  *column = c;
  if (lastRow != nullptr) *lastRow = r2;
  if (lastColumn != nullptr) *lastColumn = c2;
  return true;
}

std::string SheetCellName(int32_t row, int32_t column) {
  std::string letters;
  for (int32_t c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

int32_t PasteToSpreadsheet(const std::string& text, const std::string& cell) {
  if (QVMainFrame* frame = GetMainFrame()) frame->SetClipboardContents(new QVTextClipboard(text.c_str()));
  int32_t row = 0, column = 0, lastRow = 0, lastColumn = 0;
  if (!ParseSheetCellRef(cell, &row, &column, &lastRow, &lastColumn)) {
    shell::ShowErrorBox(kInvalidSyntax, 0);
    return 1;
  }
  const SWSpreadsheetServices& s = SpreadsheetServices();
  if (!s.isOpen()) return 1;
  return s.pasteClipboard(text.c_str(), row, column, lastRow, lastColumn) == 0 ? 0 : 1;
}

std::string NextEmptySheetColumn(int32_t* start) {
  const SWSpreadsheetServices& s = SpreadsheetServices();
  if (!s.isOpen()) return std::string();
  for (int32_t column = *start < 1 ? 1 : *start; column <= kSheetLastColumn; ++column) {
    bool used = false;
    for (int32_t row = 1; row <= kSheetSearchRows && !used; ++row) used = s.cellUsed(row, column);
    if (used) continue;
    *start = column + 1;
    return SheetCellName(1, column);
  }
  return std::string();
}

int32_t FirstFreeRowInColumn(int32_t column) {
  const SWSpreadsheetServices& s = SpreadsheetServices();
  if (!s.isOpen()) return 0;
  int32_t last = 0;
  for (int32_t row = 1; row <= kSheetSearchRows; ++row)
    if (s.cellUsed(row, column)) last = row;
  return last + 1;
}
