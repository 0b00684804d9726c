// `qvprobe finpage`: solves fields of the Financial application's pages as
// their labels do, one a line, each on a fresh history (format settings
// start at their defaults for every line).
//
// A line is `PAGE SOLVE [F=TEXT ...] [fmt I=V ...]`: the typed texts of the
// page's fields, then the format bytes of the calculation. Cash (field 10)
// is given as `10={V1,V2,...}`: the values a list would load (at most 80
// taken), and printed so with the numbers as shown. It prints
// `solved=0|1 help=M |`, then ` F=TEXT` for every field of the page in table
// order (the shown texts) and ` vS=VALUE`, the solved field's stored value
// in `qvprobe bcd`'s value text (empty when none). M is the help message id
// the solve showed, 0 for none. A malformed line prints `error: ...`.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/matrix/financial/financial_format.h"
#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/financial_pages.h"
#include "system/kernel_start.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

// The page's services, recording what a solve shows.
class ProbeHost : public FinancialPageHost {
 public:
  void ShowHelpText(uint32_t messageId, bool, const PegThing*) override { help = messageId; }
  void SetStatusText(int, const char*) override {}
  bool IsActiveView() override { return true; }
  uint32_t help = 0;
};

bool ParseNumber(const std::string& text, long low, long high, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  *out = v;
  return true;
}

// "{V1,V2,...}": each value a real number; at most 80 are kept.
bool ParseCash(const std::string& text, std::vector<OBCD>* cash) {
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
  std::stringstream in(text.substr(1, text.size() - 2));
  for (std::string item; std::getline(in, item, ',');) {
    OBCD value;
    if (EvaluateInputText(CalcTextFromUtf8(item).c_str(), &value, 1) != 0) return false;
    if (cash->size() < 80) cash->push_back(value);
  }
  return true;
}

void RunLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return;
  long page = 0, solve = 0;
  if (words.size() < 2 || !ParseNumber(words[0], 0, 14, &page) || !ParseNumber(words[1], 0, 99, &solve)) {
    std::printf("error: expected PAGE SOLVE\n");
    return;
  }
  FinancialFormatReset();
  ProbeHost host;
  FinancialDocument document(&host);
  document.PushPage(static_cast<uint32_t>(page));
  FinancialPage* p = MakeFinancialPage(static_cast<int>(page), &document, PegRect::Make(0, 0, 319, 479));
  p->Attach(document.Current()->calculation.get());
  p->ShowValues();
  bool formats = false;
  for (size_t i = 2; i < words.size(); ++i) {
    if (words[i] == "fmt") {
      formats = true;
      continue;
    }
    const size_t eq = words[i].find('=');
    long key = 0, value = 0;
    if (eq == std::string::npos || !ParseNumber(words[i].substr(0, eq), 0, 99, &key)) {
      std::printf("error: bad word %s\n", words[i].c_str());
      delete p;
      return;
    }
    const std::string text = words[i].substr(eq + 1);
    if (formats) {
      if (!ParseNumber(text, 0, 255, &value)) {
        std::printf("error: bad format %s\n", words[i].c_str());
        delete p;
        return;
      }
      document.Current()->calculation->SetFormat(static_cast<uint32_t>(key), static_cast<uint32_t>(value));
    } else if (key == kFieldCash) {
      std::vector<OBCD> cash;
      if (!ParseCash(text, &cash)) {
        std::printf("error: bad list %s\n", words[i].c_str());
        delete p;
        return;
      }
      document.Current()->calculation->SetValues(kFieldCash, cash.data(), static_cast<uint32_t>(cash.size()));
      p->ShowValues();
    } else if (QVOBCDEdit* edit = p->FieldEdit(static_cast<uint32_t>(key))) {
      edit->SetText(CalcTextFromUtf8(text).c_str());
    }
  }
  const int solved = p->SolveField(static_cast<uint32_t>(solve));
  std::printf("solved=%d help=%u |", solved != 0 ? 1 : 0, host.help);
  for (const FinancialFieldRow* r = p->GetFieldTable(); r->field != kFinancialTableEnd; ++r) {
    if (r->kind == kFieldList) {
      std::printf(" %u={", r->field);
      const OBCD* values = p->GetValues(r->field);
      for (uint32_t k = 0; values != nullptr && k < p->GetValueCount(r->field); ++k) {
        char shown[64];
        FinancialPage::FormatValue(values[k], shown);
        std::printf("%s%s", k == 0 ? "" : ",", Utf8FromCalcText(shown).c_str());
      }
      std::printf("}");
      continue;
    }
    QVOBCDEdit* edit = p->FieldEdit(r->field);
    if (edit == nullptr) continue;
    std::printf(" %u=%s", r->field, Utf8FromCalcText(edit->DataGet() != nullptr ? edit->DataGet() : "").c_str());
  }
  char value[64] = "";
  if (const OBCD* v = p->GetValues(static_cast<uint32_t>(solve))) BcdToText(v, value, sizeof value);
  std::printf(" v%ld=%s\n", solve, value);
  delete p;
}

int RunFinPage(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe finpage\n");
    return 2;
  }
  McsInitArena();
  shell::StartAlgebraKernel();
  // The statistics entries the financial engine calls, as the program fills them.
  InstallStatisticsEngine();
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RunLine(line);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(finpage, "finpage", "(Financial page solves, one a line: 0 3 0=365 1=5 2=-1000, 1 7 5=10 fmt 0=1 ...)",
                RunFinPage);
