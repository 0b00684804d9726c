/*
 * Keeps one table of function pointers through which other code asks the spreadsheet for services.
 * Each entry has a default that answers as if no sheet were open, so callers can call any member
 * without a null check.
 */
#include "sheet/edit/sw_spreadsheet_services.h"

namespace {

bool NoSpreadsheet() { return false; }
bool NoCellUsed(int32_t, int32_t) { return false; }
int32_t NotPasted(const char*, int32_t, int32_t, int32_t, int32_t) { return 1; }
int32_t NoLink() { return 0; }
void NoLinkChange(int32_t) {}
bool NoRange(SheetRange*) { return false; }
bool NoList(const char*, uint32_t, const char*) { return false; }
std::string NoMatrixText(const char*) { return {}; }

SWSpreadsheetServices Defaults() {
  // The values are positional and must follow the struct's member order; NoRange serves both the
  // selection and the previous range.
  return SWSpreadsheetServices{NoSpreadsheet, NoCellUsed, NotPasted, NoLink,       NoLinkChange,
                               NoRange,       NoRange,    NoList,    NoMatrixText};
}

SWSpreadsheetServices& Current() {
  static SWSpreadsheetServices services = Defaults();
  return services;
}

template <typename T>
void Take(T& to, T from) {
  if (from != nullptr) to = from;
}

}  // namespace

void SetSWSpreadsheetServices(const SWSpreadsheetServices* s) {
  SWSpreadsheetServices& c = Current();
  // Starting from the defaults keeps hooks of an earlier table from surviving where the new one
  // has null.
  c = Defaults();
  if (s == nullptr) return;
  Take(c.isOpen, s->isOpen);
  Take(c.cellUsed, s->cellUsed);
  Take(c.pasteClipboard, s->pasteClipboard);
  Take(c.linkSetting, s->linkSetting);
  Take(c.setLinkSetting, s->setLinkSetting);
  Take(c.selectionForWizard, s->selectionForWizard);
  Take(c.previousRangeForWizard, s->previousRangeForWizard);
  Take(c.makeListFromRangeText, s->makeListFromRangeText);
  Take(c.rangeTextToMatrixText, s->rangeTextToMatrixText);
}

const SWSpreadsheetServices& SpreadsheetServices() { return Current(); }
