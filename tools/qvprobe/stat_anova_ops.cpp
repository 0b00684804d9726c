// `qvprobe stat` calls of the chi-square tests and the one- and two-way
// analyses of variance. The goodness-of-fit test writes its contributions
// to main\Contrib and the independence test works on a copy of its table in
// main\Expected, as the Program commands hand the kernels variables of
// their own; both are printed (`missing` when absent) and deleted after the
// call.
#include <initializer_list>
#include <string>
#include <utility>

#include "numbers/obcd.h"
#include "statistics/hypothesis/chi_square_tests.h"
#include "statistics/hypothesis/one_way_anova.h"
#include "statistics/hypothesis/two_way_anova.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

StatListRef Ref(const std::string& folder, const std::string& name) { return {folder.c_str(), name.c_str()}; }

void Preset(std::initializer_list<OBCD*> results) {
  for (OBCD* r : results) *r = Undef();
}

// The results of a chi-square test and the variable the kernel wrote
// (printed, then deleted).
void OutChiSquare(StatCall& call, const OBCD& chiSquare, const OBCD& p, const OBCD& df, const char* label,
                  const char* variable) {
  call.Out("chi", chiSquare);
  call.Out("p", p);
  call.Out("df", df);
  call.OutVariable(label, "main", variable);
  McsDeleteItem("main", variable);
}

// chigoftest O E DF
int32_t ChiGofTestOp(StatCall& call) {
  StatChiGOFTestRecord r;
  Preset({&r.chiSquare, &r.p, &r.df});
  std::string of, on, ef, en;
  if (!call.Variable(0, &of, &on) || !call.Variable(1, &ef, &en) || !call.Number(2, &r.dfIn)) return 0;
  McsDeleteItem("main", "Contrib");
  r.observed = Ref(of, on);
  r.expected = Ref(ef, en);
  r.contributions = {"main", "Contrib"};
  int32_t code = StatChiGOFTest(0, &r);
  OutChiSquare(call, r.chiSquare, r.p, r.df, "contrib", "Contrib");
  return code;
}

// chitest M
int32_t ChiTestOp(StatCall& call) {
  StatChiTestRecord r;
  Preset({&r.chiSquare, &r.p, &r.df});
  std::string mf, mn;
  if (!call.Variable(0, &mf, &mn)) return 0;
  McsDeleteItem("main", "Expected");
  // A table that cannot be copied leaves no copy: the kernel answers for
  // the missing variable.
  McsCopyItem(mf.c_str(), mn.c_str(), "main", "Expected");
  r.matrix = {"main", "Expected"};
  int32_t code = StatChiTest(0, &r);
  OutChiSquare(call, r.chiSquare, r.p, r.df, "expected", "Expected");
  return code;
}

// onewayanova FACTOR DATA
int32_t OneWayAnovaOp(StatCall& call) {
  StatOneWayAnovaRecord r;
  Preset({&r.aDf, &r.aSs, &r.aMs, &r.aF, &r.aP, &r.errDf, &r.errSs, &r.errMs});
  std::string ff, fn, df, dn;
  if (!call.Variable(0, &ff, &fn) || !call.Variable(1, &df, &dn)) return 0;
  r.factor = Ref(ff, fn);
  r.data = Ref(df, dn);
  int32_t code = StatOneWayANOVA(0, &r);
  const std::pair<const char*, const OBCD*> outs[] = {
      {"adf", &r.aDf},     {"ass", &r.aSs},     {"ams", &r.aMs},     {"af", &r.aF},
      {"ap", &r.aP},       {"errdf", &r.errDf}, {"errss", &r.errSs}, {"errms", &r.errMs}};
  for (const auto& [name, value] : outs) call.Out(name, *value);
  return code;
}

// twowayanova A B DATA
int32_t TwoWayAnovaOp(StatCall& call) {
  StatTwoWayAnovaRecord r;
  r.noRepetition = 9;  // shows when the kernel leaves the flag unwritten
  Preset({&r.aDf, &r.aSs, &r.aMs, &r.aF, &r.aP, &r.bDf, &r.bSs, &r.bMs, &r.bF, &r.bP, &r.abDf, &r.abSs, &r.abMs,
          &r.abF, &r.abP, &r.errDf, &r.errSs, &r.errMs});
  std::string af, an, bf, bn, df, dn;
  if (!call.Variable(0, &af, &an) || !call.Variable(1, &bf, &bn) || !call.Variable(2, &df, &dn)) return 0;
  r.factorA = Ref(af, an);
  r.factorB = Ref(bf, bn);
  r.data = Ref(df, dn);
  int32_t code = StatTwoWayANOVA(0, &r);
  call.OutText("norep", std::to_string(r.noRepetition));
  const std::pair<const char*, const OBCD*> outs[] = {
      {"adf", &r.aDf},     {"ass", &r.aSs},     {"ams", &r.aMs},     {"af", &r.aF},       {"ap", &r.aP},
      {"bdf", &r.bDf},     {"bss", &r.bSs},     {"bms", &r.bMs},     {"bf", &r.bF},       {"bp", &r.bP},
      {"abdf", &r.abDf},   {"abss", &r.abSs},   {"abms", &r.abMs},   {"abf", &r.abF},     {"abp", &r.abP},
      {"errdf", &r.errDf}, {"errss", &r.errSs}, {"errms", &r.errMs}};
  for (const auto& [name, value] : outs) call.Out(name, *value);
  return code;
}

const StatOp kAnovaOps[] = {
    {"chigoftest", 3, ChiGofTestOp},
    {"chitest", 1, ChiTestOp},
    {"onewayanova", 2, OneWayAnovaOp},
    {"twowayanova", 3, TwoWayAnovaOp},
};

}  // namespace

const StatOp* FindAnovaOp(const std::string& name) {
  for (const StatOp& op : kAnovaOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
