// `qvprobe fin`: runs financial engine operations, one a line, on a fresh
// main memory.
//
// A line is `OP ARG...`: OP is the operation's name without its Fin prefix,
// in lower case; dates are written `Y M D`. Number arguments are decimal
// text or inf, -inf, undef, errN; settings, codes and date parts are
// integers. Each line prints `status=S` (0 for an operation without a
// status) and then each output as ` out=TEXT` in `qvprobe bcd`'s value text
// (integers too); shiftdate prints its date only on status 0.
//
//   simpleinterest DAYS I% PV BASE        simplefuturevalue DAYS I% PV BASE
//   daybase BASE
//   compoundinterest CODE N I% PV PMT FV P/Y C/Y PAYMENT ODD
//   cashflow CODE I% CF0 CF1 ...
//   amortization CODE PM1 PM2 P/Y C/Y PAYMENT I% PV PMT
//   effectiverate APR N                   nominalrate EFF N
//   cost MRG SEL     sell CST MRG         margin CST SEL
//   actualserial Y M D   360serial Y M D  dayserial Y M D MODE
//   serialtodate SERIAL                   daysinmonth MONTH
//   daysbetween Y1 M1 D1 Y2 M2 D2 MODE
//   shiftdate CODE MODE Y1 M1 D1 Y2 M2 D2 DAYS
//   depreciation CODE N I% PV FV J YR1    (prints the three outputs)
//   bondprice RDV CPN YLD N Y1 M1 D1 Y2 M2 D2 COMP INTERVAL MODE  (PRC INT CST)
//   bondyield RDV CPN PRC N Y1 M1 D1 Y2 M2 D2 COMP INTERVAL MODE
//   bondschedule Y1 M1 D1 Y2 M2 D2 MODE SEMI   (A B D N days)
//   prevcoupondate Y1 M1 D1 Y2 M2 D2 SEMI
//   breakevenquantity / breakevensales FC PRC PRF R% VCU PM
//   breakevenprice FC PRF QBE R% SBE VCU BM PM
//   breakevenunitcost FC PRC PRF QBE R% SBE BM PM
//   breakevenfixedcost PRC PRF QBE R% SBE VCU BM PM
//   breakevenprofit / breakevenratio FC PRC QBE SBE VCU BM
//   marginofsafety SAL SBE   mossales MOS SBE   mosbreakeven SAL MOS
//   dol FC VC SAL   dolsales DOL FC VC   dolvariablecost DOL FC SAL   dolfixedcost DOL VC SAL
//   dfl ITR EIT   dflinterest DFL EIT   dflebit DFL ITR
//   dcl SAL FC ITR VC   dclinterest DCL FC VC SAL   dclfixedcost DCL ITR SAL VC
//   dclsales DCL FC ITR VC   dclvariablecost DCL FC ITR SAL
//   quantityconversion CODE A B C D E
//   powoneplus X Y   integerinrange X LO HI   setstatuserror STATUS
//   format get I (prints the byte)   format set I V (prints 1)   format reset (prints 0)
//
// A malformed line prints `error: ...` and the probe goes on.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/matrix/financial/amortization.h"
#include "algebra/matrix/financial/bonds.h"
#include "algebra/matrix/financial/break_even.h"
#include "algebra/matrix/financial/cash_flow.h"
#include "algebra/matrix/financial/day_counts.h"
#include "algebra/matrix/financial/depreciation.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/financial_format.h"
#include "algebra/matrix/financial/prices.h"
#include "algebra/matrix/financial/time_value.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

constexpr size_t kMaxFlows = 9999;

// The words of one line after the operation, read in order.
class Words {
 public:
  explicit Words(std::vector<std::string> w) : w_(std::move(w)) {}
  bool Num(OBCD* out) {
    if (at_ >= w_.size() || !BcdFromText(w_[at_], out)) return Fail("bad number");
    ++at_;
    return true;
  }
  bool Int(int32_t* out) {
    if (at_ >= w_.size()) return Fail("missing integer");
    const std::string& word = w_[at_];
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) {
      return Fail("bad integer");
    }
    *out = static_cast<int32_t>(value);
    ++at_;
    return true;
  }
  size_t Left() const { return w_.size() - at_; }
  // True when every word was used; otherwise an error is noted.
  bool Done() { return at_ == w_.size() || Fail("too many arguments"); }
  const std::string& Why() const { return why_; }

 private:
  bool Fail(const char* why) {
    if (why_.empty()) why_ = why;
    return false;
  }
  std::vector<std::string> w_;
  size_t at_ = 0;
  std::string why_;
};

std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

std::string IntText(int32_t v) {
  OBCD x;
  BcdFromInt32(v, &x);
  return Text(x);
}

void Print(long status, const std::vector<std::string>& outs) {
  std::printf("status=%ld", status);
  for (const std::string& out : outs) std::printf(" out=%s", out.c_str());
  std::printf("\n");
}

// The closed forms of break-even, margin of safety and leverage: numbers,
// then integer settings, one result.
struct ClosedForm {
  const char* name;
  int numbers;
  int settings;
  uint16_t (*run)(OBCD* out, const OBCD* x, const int32_t* k);
};

const ClosedForm kClosedForms[] = {
    {"breakevenquantity", 5, 1, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenQuantity(o, x[0], x[1], x[2], x[3], x[4], k[0]); }},
    {"breakevensales", 5, 1, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenSales(o, x[0], x[1], x[2], x[3], x[4], k[0]); }},
    {"breakevenprice", 6, 2, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenPrice(o, x[0], x[1], x[2], x[3], x[4], x[5], k[0], k[1]); }},
    {"breakevenunitcost", 6, 2, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenUnitCost(o, x[0], x[1], x[2], x[3], x[4], x[5], k[0], k[1]); }},
    {"breakevenfixedcost", 6, 2, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenFixedCost(o, x[0], x[1], x[2], x[3], x[4], x[5], k[0], k[1]); }},
    {"breakevenprofit", 5, 1, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenProfit(o, x[0], x[1], x[2], x[3], x[4], k[0]); }},
    {"breakevenratio", 5, 1, [](OBCD* o, const OBCD* x, const int32_t* k) { return FinBreakEvenRatio(o, x[0], x[1], x[2], x[3], x[4], k[0]); }},
    {"marginofsafety", 2, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinMarginOfSafety(o, x[0], x[1]); }},
    {"mossales", 2, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinMosSales(o, x[0], x[1]); }},
    {"mosbreakeven", 2, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinMosBreakEven(o, x[0], x[1]); }},
    {"dol", 3, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDol(o, x[0], x[1], x[2]); }},
    {"dolsales", 3, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDolSales(o, x[0], x[1], x[2]); }},
    {"dolvariablecost", 3, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDolVariableCost(o, x[0], x[1], x[2]); }},
    {"dolfixedcost", 3, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDolFixedCost(o, x[0], x[1], x[2]); }},
    {"dfl", 2, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDfl(o, x[0], x[1]); }},
    {"dflinterest", 2, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDflInterest(o, x[0], x[1]); }},
    {"dflebit", 2, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDflEbit(o, x[0], x[1]); }},
    {"dcl", 4, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDcl(o, x[0], x[1], x[2], x[3]); }},
    {"dclinterest", 4, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDclInterest(o, x[0], x[1], x[2], x[3]); }},
    {"dclfixedcost", 4, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDclFixedCost(o, x[0], x[1], x[2], x[3]); }},
    {"dclsales", 4, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDclSales(o, x[0], x[1], x[2], x[3]); }},
    {"dclvariablecost", 4, 0, [](OBCD* o, const OBCD* x, const int32_t*) { return FinDclVariableCost(o, x[0], x[1], x[2], x[3]); }},
};

// Runs one operation; false (with the reason in the words) for a bad line.
bool RunOp(const std::string& op, Words& a) {
  OBCD x[10];
  int32_t k[10];
  if (op == "simpleinterest" || op == "simplefuturevalue") {
    if (!(a.Num(&x[1]) && a.Num(&x[2]) && a.Num(&x[3]) && a.Int(&k[0]) && a.Done())) return false;
    const auto fn = op == "simpleinterest" ? FinSimpleInterest : FinSimpleFutureValue;
    const uint16_t s = fn(&x[0], x[1], x[2], x[3], k[0]);
    Print(s, {Text(x[0])});
  } else if (op == "daybase") {
    if (!(a.Int(&k[0]) && a.Done())) return false;
    FinDayBase(&x[0], k[0]);
    Print(0, {Text(x[0])});
  } else if (op == "compoundinterest") {
    if (!a.Int(&k[0])) return false;
    for (int j = 1; j <= 7; ++j)
      if (!a.Num(&x[j])) return false;
    if (!(a.Int(&k[1]) && a.Int(&k[2]) && a.Done())) return false;
    const uint16_t s = FinCompoundInterest(static_cast<uint8_t>(k[0]), &x[0], x[1], x[2], x[3], x[4], x[5], x[6],
                                           x[7], k[1], k[2]);
    Print(s, {Text(x[0])});
  } else if (op == "cashflow") {
    if (!(a.Int(&k[0]) && a.Num(&x[1]))) return false;
    if (a.Left() > kMaxFlows) return a.Done() && false;
    std::vector<OBCD> flows(a.Left());
    for (OBCD& f : flows)
      if (!a.Num(&f)) return false;
    const uint16_t s = FinCashFlow(static_cast<uint8_t>(k[0]), &x[0], x[1], static_cast<uint16_t>(flows.size()),
                                   flows.data());
    Print(s, {Text(x[0])});
  } else if (op == "amortization") {
    if (!(a.Int(&k[0]) && a.Num(&x[1]) && a.Num(&x[2]) && a.Num(&x[3]) && a.Num(&x[4]) && a.Int(&k[1]) &&
          a.Num(&x[5]) && a.Num(&x[6]) && a.Num(&x[7]) && a.Done()))
      return false;
    const uint16_t s =
        FinAmortization(static_cast<uint8_t>(k[0]), &x[0], x[1], x[2], x[3], x[4], k[1], x[5], x[6], x[7]);
    Print(s, {Text(x[0])});
  } else if (op == "effectiverate" || op == "nominalrate" || op == "cost" || op == "sell" || op == "margin" ||
             op == "powoneplus") {
    if (!(a.Num(&x[1]) && a.Num(&x[2]) && a.Done())) return false;
    uint16_t s = 0;
    if (op == "effectiverate") s = FinEffectiveRate(&x[0], x[1], x[2]);
    if (op == "nominalrate") s = FinNominalRate(&x[0], x[1], x[2]);
    if (op == "cost") s = FinCost(&x[0], x[1], x[2]);
    if (op == "sell") s = FinSell(&x[0], x[1], x[2]);
    if (op == "margin") s = FinMargin(&x[0], x[1], x[2]);
    if (op == "powoneplus") s = FinPowOnePlus(x[1], x[2], &x[0]);
    Print(s, {Text(x[0])});
  } else if (op == "actualserial" || op == "360serial") {
    if (!(a.Int(&k[0]) && a.Int(&k[1]) && a.Int(&k[2]) && a.Done())) return false;
    (op == "actualserial" ? FinActualSerial : Fin360Serial)(k[0], k[1], k[2], &k[3]);
    Print(0, {IntText(k[3])});
  } else if (op == "dayserial") {
    if (!(a.Int(&k[0]) && a.Int(&k[1]) && a.Int(&k[2]) && a.Int(&k[4]) && a.Done())) return false;
    FinDaySerial(k[0], k[1], k[2], &k[3], k[4]);
    Print(0, {IntText(k[3])});
  } else if (op == "serialtodate") {
    if (!(a.Int(&k[0]) && a.Done())) return false;
    FinSerialToDate(&k[1], &k[2], &k[3], k[0]);
    Print(0, {IntText(k[1]), IntText(k[2]), IntText(k[3])});
  } else if (op == "daysinmonth") {
    if (!(a.Int(&k[0]) && a.Done())) return false;
    FinDaysInMonth(k[0], &k[1]);
    Print(0, {IntText(k[1])});
  } else if (op == "daysbetween") {
    for (int j = 0; j < 7; ++j)
      if (!a.Int(&k[j])) return false;
    if (!a.Done()) return false;
    FinDaysBetween(&x[0], k[0], k[1], k[2], k[3], k[4], k[5], k[6]);
    Print(0, {Text(x[0])});
  } else if (op == "shiftdate") {
    for (int j = 0; j < 8; ++j)
      if (!a.Int(&k[j])) return false;
    if (!(a.Num(&x[0]) && a.Done())) return false;
    const uint16_t s =
        FinShiftDate(static_cast<uint8_t>(k[0]), k[1], &k[2], &k[3], &k[4], &k[5], &k[6], &k[7], x[0]);
    if (s != 0) {
      Print(s, {});
    } else if (k[0] == kFinShiftForward) {
      Print(s, {IntText(k[5]), IntText(k[6]), IntText(k[7])});
    } else {
      Print(s, {IntText(k[2]), IntText(k[3]), IntText(k[4])});
    }
  } else if (op == "depreciation") {
    if (!a.Int(&k[0])) return false;
    for (int j = 3; j <= 8; ++j)
      if (!a.Num(&x[j])) return false;
    if (!a.Done()) return false;
    const uint16_t s =
        FinDepreciation(static_cast<uint8_t>(k[0]), &x[0], &x[1], &x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
    Print(s, {Text(x[0]), Text(x[1]), Text(x[2])});
  } else if (op == "bondprice" || op == "bondyield") {
    for (int j = 3; j <= 6; ++j)
      if (!a.Num(&x[j])) return false;
    for (int j = 0; j < 9; ++j)
      if (!a.Int(&k[j])) return false;
    if (!a.Done()) return false;
    if (op == "bondprice") {
      const uint16_t s = FinBondPrice(&x[0], &x[1], &x[2], x[3], x[4], x[5], x[6], k[0], k[1], k[2], k[3], k[4], k[5],
                                      k[6], k[7], k[8]);
      Print(s, {Text(x[0]), Text(x[1]), Text(x[2])});
    } else {
      const uint16_t s =
          FinBondYield(&x[0], x[3], x[4], x[5], x[6], k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8]);
      Print(s, {Text(x[0])});
    }
  } else if (op == "bondschedule") {
    for (int j = 0; j < 8; ++j)
      if (!a.Int(&k[j])) return false;
    if (!a.Done()) return false;
    int32_t v[5] = {};
    const uint16_t s = FinBondSchedule(&v[0], &v[1], &v[2], &v[3], &v[4], k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    if (s != 0) {
      Print(s, {});
    } else {
      Print(s, {IntText(v[0]), IntText(v[1]), IntText(v[2]), IntText(v[3]), IntText(v[4])});
    }
  } else if (op == "prevcoupondate") {
    for (int j = 0; j < 7; ++j)
      if (!a.Int(&k[j])) return false;
    if (!a.Done()) return false;
    int32_t v[3] = {};
    FinPrevCouponDate(&v[0], &v[1], &v[2], k[0], k[1], k[2], k[3], k[4], k[5], k[6]);
    Print(0, {IntText(v[0]), IntText(v[1]), IntText(v[2])});
  } else if (op == "quantityconversion") {
    if (!a.Int(&k[0])) return false;
    for (int j = 1; j <= 5; ++j)
      if (!a.Num(&x[j])) return false;
    if (!a.Done()) return false;
    const uint16_t s = FinQuantityConversion(static_cast<uint8_t>(k[0]), &x[0], x[1], x[2], x[3], x[4], x[5]);
    Print(s, {Text(x[0])});
  } else if (op == "integerinrange") {
    if (!(a.Num(&x[1]) && a.Int(&k[0]) && a.Int(&k[1]) && a.Done())) return false;
    k[2] = 0;
    const uint16_t s = FinIntegerInRange(x[1], k[0], k[1], &k[2]);
    Print(s, {IntText(k[2])});
  } else if (op == "setstatuserror") {
    if (!(a.Int(&k[0]) && a.Done())) return false;
    if (k[0] < 0 || k[0] > UINT16_MAX) return a.Done() && false;
    const uint16_t code = FinSetStatusError(&x[0], static_cast<uint16_t>(k[0]));
    Print(code, {Text(x[0])});
  } else {
    for (const ClosedForm& f : kClosedForms) {
      if (op != f.name) continue;
      for (int j = 1; j <= f.numbers; ++j)
        if (!a.Num(&x[j])) return false;
      for (int j = 0; j < f.settings; ++j)
        if (!a.Int(&k[j])) return false;
      if (!a.Done()) return false;
      const uint16_t s = f.run(&x[0], &x[1], k);
      Print(s, {Text(x[0])});
      return true;
    }
    return false;
  }
  return true;
}

void RunLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) return;
  const std::string op = w[0];
  if (op == "format") {
    const std::string sub = w.size() > 1 ? w[1] : "";
    Words a(std::vector<std::string>(w.begin() + std::min<size_t>(2, w.size()), w.end()));
    int32_t index = 0, value = 0;
    if (sub == "get" && a.Int(&index) && a.Done()) {
      std::printf("%d\n", FinancialFormatGet(index));
    } else if (sub == "set" && a.Int(&index) && a.Int(&value) && a.Done() && value >= 0 && value <= 255) {
      std::printf("%d\n", FinancialFormatSet(index, static_cast<uint8_t>(value)));
    } else if (sub == "reset" && a.Done()) {
      FinancialFormatReset();
      std::printf("0\n");
    } else {
      std::printf("error: bad format line\n");
    }
    return;
  }
  Words a(std::vector<std::string>(w.begin() + 1, w.end()));
  if (!RunOp(op, a)) {
    std::printf("error: %s\n", a.Why().empty() ? "unknown operation or bad value" : a.Why().c_str());
  }
}

int RunFin(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe fin\n");
    return 2;
  }
  McsInitArena();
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

QVPROBE_COMMAND(fin, "fin", "(financial engine operations, one a line: margin 75 100, daysbetween 2024 1 15 2024 2 14 0, format get 2 ...)", RunFin);
