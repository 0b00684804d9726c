// Entries whose attempts used to fail slowly, typed and printed as `qvprobe
// cas` runs them: each must end (solved, left unevaluated, or with its
// error) within 50 ms rather than spend its attempt limits on work that
// cannot succeed. The label shows the printed result.
#include <benchmark/benchmark.h>

#include <string>

#include "algebra/core/entries/entry_text.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "mathml/unicode_converter.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"

namespace {

// The kernel as the calculator starts it, with the statistics engine (the
// numeric integral) and the interpreter installed.
bool KernelStarted() {
  static const bool started = [] {
    McsInitArena();
    if (!shell::StartAlgebraKernel()) return false;
    InstallStatisticsEngine();
    prog::InstallProgramInterpreter();
    return true;
  }();
  return started;
}

void BM_FailingAttempt(benchmark::State& state, const char* typed) {
  if (!KernelStarted()) return state.SkipWithError("the kernel did not start");
  const std::string entry = CalcTextFromUtf8(typed);
  std::string text;
  for (auto _ : state) {
    CasRunEntryToText(entry.c_str(), &text);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(Utf8FromCalcText(text.c_str()));
}
BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralSinOverX, "∫(sin(x)/x,x,0,∞)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralCosOverSquare, "∫(cos(x)/(x^2+1),x,-∞,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, DSolveSinOverX, "dSolve(x^2*y'+3x*y=sin(x)/x,x,y,x=1,y=1)")
    ->Unit(benchmark::kMillisecond);
// e a plain variable: left unevaluated, as any integrand with another symbol.
BENCHMARK_CAPTURE(BM_FailingAttempt, IntegralWithFreeSymbol, "∫(sin(x)*e^(-x^2),x,0,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, LimitPowerOfPower, "lim((((1+1/x)^(x^2))+1)^(1/x),x,∞)")
    ->Unit(benchmark::kMillisecond);
// A polynomial against the tower (1+2/x)^(x^2): 40–55 s through the
// quotient rule before the tower was read as e^(x^2·ln(1+2/x)).
BENCHMARK_CAPTURE(BM_FailingAttempt, LimitPolynomialOverTower, "lim(x/(1+2/x)^(x^2),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FailingAttempt, LimitRootOfPolynomialPlusTower, "lim((x+(1+2/x)^(x^2))^(1/x),x,∞)")
    ->Unit(benchmark::kMillisecond);

}  // namespace
