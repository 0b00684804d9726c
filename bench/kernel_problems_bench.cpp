// The ten problems of a peer computer algebra system's own regression suite
// that took the kernel longest against that system (radians, as the peer
// works), typed and printed as `qvprobe cas` runs them. The label shows the
// printed result.
#include "bench/kernel_entry_bench.h"

namespace {

void BM_KernelProblem(benchmark::State& state, const char* typed) { RunKernelEntry(state, typed, BenchAngle::kRadian); }

BENCHMARK_CAPTURE(BM_KernelProblem, LimitSinDifferenceTimesExp, "lim(ⅇ^x*(sin(1/x+ⅇ^(-x))-sin(1/x+ⅇ^(-x^2))),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, DSolveLinear, "dSolve(x^2*y'+3x*y=sin(x)/x,x,y)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, DSolveLinearInitial, "dSolve(x^2*y'+3x*y=sin(x)/x,x,y,x=1,y=1)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, IntegralLogSquaredOverSquare, "∫(ln(x)^2/(x^2+1),x,0,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, FactorDegree20,
                  "factor(y^20-7y^19+11y^18-8y^17+59y^16-461y^15+1694y^14+198y^13-3541y^12+2818y^11-33327y^10-"
                  "11272y^9-56656y^8-12672y^7+433664y^6+472064y^5+241664y^4+131072y^3+720896y^2+1835008y+1048576)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, LimitRootOverLog, "lim((x/ln(x))*(x^(1/x)-1),x,∞)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, LimitPowersOfTwoAndX, "lim((2^(2x+1)+(2^x*x^100)^(3/2))/(4^x-100*2^x),x,∞)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, LimitRootsSumLeft, "lim((3^(1/x)+5^(1/x))^x,x,0,-1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, LimitRootsSum, "lim((3^(1/x)+5^(1/x))^x,x,0)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KernelProblem, FactorX12PlusOne, "factor(x^12+1)")->Unit(benchmark::kMillisecond);

}  // namespace
