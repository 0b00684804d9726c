// The attempts that used to run for seconds or minutes, or end with
// "Insufficient Memory", each run as a user runs it: one entry typed into a
// fresh `qvprobe cas --angle rad` (Real, radians). In one run, side by side
// and in alternation, the same entry goes to this build's probe, to the
// previous code's probe (QV_PREVIOUS_QVPROBE, the path of another build's
// qvprobe; left out when unset) and, where the entry has a form for it, to
// maxima (left out when `maxima` is not installed). Each time is the CPU
// time of the process (one core), start-up included; a process still
// running after kCapSeconds is stopped and counted as the cap. The label
// shows this build's printed result; the counters the other two's times in
// seconds (-1 when not run) and the probe's and maxima's start-up
// (`1+1`), so that the work itself can be read off.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCapSeconds = 90;

struct Run {
  double seconds = -1;  // CPU time of the process; -1 when it could not start
  bool capped = false;
  std::string lastLine;  // the last non-empty line it printed
};

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs argv with input on its standard input; stops it after kCapSeconds of
// wall time.
Run RunProcess(const std::vector<std::string>& argv, const std::string& input) {
  Run run;
  int in[2];
  int out[2];
  if (pipe(in) != 0) return run;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return run;
  }
  const double before = ChildrenCpuSeconds();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    close(in[1]);
    close(out[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    alarm(kCapSeconds);  // survives exec: the process is stopped at the cap
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    return run;
  }
  for (size_t done = 0; done < input.size();) {
    const ssize_t n = write(in[1], input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(in[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = ChildrenCpuSeconds() - before;
  run.capped = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
  if (run.capped) run.seconds = kCapSeconds;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) run.seconds = -1;
  size_t end = printed.find_last_not_of("\n\r ");
  if (end != std::string::npos) {
    size_t start = printed.find_last_of('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    run.lastLine = printed.substr(start, end + 1 - start);
  }
  return run;
}

Run RunProbe(const std::string& probe, const char* typed, const char* angle = "rad") {
  return RunProcess({probe, "cas", "--angle", angle}, std::string(typed) + "\n");
}

Run RunMaxima(const char* form) {
  return RunProcess({"maxima", "--very-quiet", "--batch-string", std::string("display2d:false$ ") + form + ";"}, "");
}

const char* Previous() { return std::getenv("QV_PREVIOUS_QVPROBE"); }

void BM_AttemptSideBySideIn(benchmark::State& state, const char* angle, const char* typed, const char* maximaForm) {
  const std::string probe = QV_QVPROBE_PATH;
  Run current;
  Run previous;
  Run maxima;
  for (auto _ : state) {
    current = RunProbe(probe, typed, angle);
    if (Previous() != nullptr) previous = RunProbe(Previous(), typed, angle);
    if (maximaForm != nullptr) maxima = RunMaxima(maximaForm);
    state.SetIterationTime(current.seconds);
  }
  if (current.seconds < 0) return state.SkipWithError("this build's qvprobe did not start");
  state.counters["previous_s"] = previous.seconds;
  state.counters["maxima_s"] = maxima.seconds;
  std::string label = current.capped ? "past the cap" : current.lastLine;
  if (previous.seconds >= 0) label += previous.capped ? " | previous: past the cap" : " | previous: " + previous.lastLine;
  if (maxima.seconds >= 0) label += maxima.capped ? " | maxima: past the cap" : " | maxima: " + maxima.lastLine;
  state.SetLabel(label.substr(0, 240));
}

void BM_AttemptSideBySide(benchmark::State& state, const char* typed, const char* maximaForm) {
  BM_AttemptSideBySideIn(state, "rad", typed, maximaForm);
}
// The same in degrees (maxima's form converts the angle itself).
void BM_AttemptSideBySideDegrees(benchmark::State& state, const char* typed, const char* maximaForm) {
  BM_AttemptSideBySideIn(state, "deg", typed, maximaForm);
}
#define ATTEMPT(name, typed, maximaForm)                                                            \
  BENCHMARK_CAPTURE(BM_AttemptSideBySide, name, typed, maximaForm)->UseManualTime()->Iterations(1) \
      ->Unit(benchmark::kMillisecond)
#define ATTEMPT_DEGREES(name, typed, maximaForm)                                                           \
  BENCHMARK_CAPTURE(BM_AttemptSideBySideDegrees, name, typed, maximaForm)->UseManualTime()->Iterations(1) \
      ->Unit(benchmark::kMillisecond)

// Start-up alone, to read the work off the times below.
ATTEMPT(StartUp, "1+1", "1+1");
// Seconds to minutes before: by parts and the transcendental methods give
// up at degree 20, the arcsine form simplified ⅇ^x·(1-x^402)^(1/2).
ATTEMPT(IntegralX110TimesExp, "∫(x^110*ⅇ^x,x)", "integrate(x^110*exp(x),x)");
ATTEMPT(IntegralX200TimesExp, "∫(x^200*ⅇ^x,x)", "integrate(x^200*exp(x),x)");
ATTEMPT(IntegralX1000TimesExp, "∫(x^1000*ⅇ^x,x)", "integrate(x^1000*exp(x),x)");
// The gcd of x^1000-1 and x-1 on term lists read degree by degree.
ATTEMPT(LimitQuotientOfPowers, "lim((x^1000-1)/(x-1),x,1)", "limit((x^1000-1)/(x-1),x,1)");
// Series to an order near the exponent (at 1000 the exponential's series
// passes the exact rationals and gives up).
ATTEMPT(LimitTowerOver100, "lim((1+1/x)^(x^100)/ⅇ^(x^99),x,∞)", "limit((1+1/x)^(x^100)/exp(x^99),x,inf)");
ATTEMPT(LimitTowerOver1000, "lim((1+1/x)^(x^1000)/ⅇ^(x^999),x,∞)", "limit((1+1/x)^(x^1000)/exp(x^999),x,inf)");
// The residue method's resultant.
ATTEMPT(IntegralOverDegree20, "∫(1/(x^20+x+1),x)", "integrate(1/(x^20+x+1),x)");
// "Insufficient Memory" before.
ATTEMPT(IntegralOverDegree50, "∫(1/(x^50+x+1),x)", "integrate(1/(x^50+x+1),x)");
ATTEMPT(IntegralLogSineRoot, "∫(ln(sin(x))*√(x)/(1+x^5),x)", "integrate(log(sin(x))*sqrt(x)/(1+x^5),x)");
ATTEMPT(LimitBinomialRest, "lim((x+1)^300-x^300-300*x^299,x,∞)", "limit((x+1)^300-x^300-300*x^299,x,inf)");
ATTEMPT(IntegralOverDegree70, "∫(1/(1+x^70),x,0,10)", nullptr);
// "Overflow" before: the numeric value.
ATTEMPT(IntegralOverDegree100, "∫(1/(1+x^100),x,0,1/2)", nullptr);
// x^n times sin·cos or ⅇ^x·sin: the arcsine form simplified a quotient no
// root could cancel.
ATTEMPT(IntegralX200SinCos, "∫(x^200*sin(x)*cos(x),x)", "integrate(x^200*sin(x)*cos(x),x)");
ATTEMPT(IntegralX300ExpSin, "∫(x^300*ⅇ^x*sin(x),x)", "integrate(x^300*exp(x)*sin(x),x)");
// 1/(1+x^n): the resultant over cyclotomic factors, and the same factors
// factored again at each partial-fraction split.
ATTEMPT(IntegralOverOnePlusX84, "∫(1/(1+x^84),x)", "integrate(1/(1+x^84),x)");
ATTEMPT(IntegralOverOnePlusX98, "∫(1/(1+x^98),x)", "integrate(1/(1+x^98),x)");
ATTEMPT(IntegralOverOnePlusX126, "∫(1/(1+x^126),x)", "integrate(1/(1+x^126),x)");
ATTEMPT(DefiniteOverOnePlusX90, "∫(1/(1+x^90),x,0,2)", nullptr);
// Taylor polynomials in degrees ran out of memory in the series method.
ATTEMPT_DEGREES(TaylorSinSinDegrees, "taylor(sin(sin(x)),x,20)", "taylor(sin(sin(%pi*x/180)),x,0,20)");
ATTEMPT_DEGREES(TaylorSinTanDegrees, "taylor(sin(tan(x)),x,25)", "taylor(sin(tan(%pi*x/180)),x,0,25)");
// Polynomial work on trees.
ATTEMPT(FactorX402MinusOne, "factor(x^402-1)", "factor(x^402-1)");
ATTEMPT(IntegralOverDegree30, "∫((x^29+1)/(x^30+x+1),x)", "integrate((x^29+1)/(x^30+x+1),x)");

}  // namespace
