// The Numeric Solver's work a user waits for, against the 60 Hz frame (16.7
// ms): EXE on an equation of 20 variables (the list rebuilt and drawn), and
// Execute's solve of a transcendental equation over the whole default
// range.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/statistics/numsolve/numsolve_records.h"
#include "apps/statistics/numsolve/numsolve_solve.h"
#include "apps/statistics/numsolve/numsolve_window.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

// Both benchmarks construct this fixture outside their timed loops, so memory, shell, kernel and
// window setup stay out of the figures. The list benchmark works on the fixture's window and its
// stored equation, while the solve benchmark passes its own equation straight to RunNumericSolve
// and uses the fixture only for the environment.
struct SolverBench {
  SolverBench() {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    McsCreateFolder("@APLWORK", &index);
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
    std::string equation;
    // Only terms after the first get a plus sign, giving v1+v2+...+v20, so the list has 20
    // distinct names.
    for (int k = 1; k <= 20; ++k) equation += (k > 1 ? "+v" : "v") + std::to_string(k);
    StoreSolveEquation(equation + "=0");
    window = new NumSolveWindow(PegRect::Make(0, 69, 319, 495), nullptr);
    kit.manager().AddChild(window, false);
    kit.DrawAll();
  }
  ~SolverBench() {
    // The window leaves the manager before it is deleted, so the manager holds no dangling child;
    // kit, a member, is destroyed only after this body.
    kit.manager().RemoveChild(window, false);
    delete window;
  }
  qvtest::KitRun kit;
  NumSolveWindow* window = nullptr;
};

void BM_NumSolveListOf20(benchmark::State& state) {
  SolverBench bench;
  for (auto _ : state) {
    bench.window->BuildVariableList(false, false);
    bench.window->Invalidate();
    bench.window->Draw();
  }
}
BENCHMARK(BM_NumSolveListOf20)->Unit(benchmark::kMillisecond);

void BM_NumSolveExecute(benchmark::State& state) {
  SolverBench bench;
  // U+2147 is the exponential e, so the root lies near x = 3.06, where about 21.3 + 28.7 makes 50.
  const std::string equation = CalcTextFromUtf8("\u2147^(x)+x^3=50");
  const OBCD lower = qvtest::Num("-9E999"), upper = qvtest::Num("9E999"), start = qvtest::Num("0");
  const OBCD convergence = DefaultConvergence();
  for (auto _ : state) {
    const NumSolveOutcome out = RunNumericSolve(equation, "x", lower, upper, start, convergence, 1, 1);
    benchmark::DoNotOptimize(out.x);
  }
}
BENCHMARK(BM_NumSolveExecute)->Unit(benchmark::kMillisecond);

}  // namespace
