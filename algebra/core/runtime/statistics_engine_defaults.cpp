// The kernel-only defaults of the statistics engine's entries, for programs
// and tests that run the kernel without the engine; InstallStatisticsEngine
// replaces them at start. Every entry leaves its outputs alone and
// answers 4 "Insufficient Memory" (the kernel's code for a failed numeric
// step), except the fraction search, which answers 18 "not found" so that
// toFrac keeps its decimal, and the root finders, which answer 27 "Can't
// Solve!" so that solve says so or keeps the equation.
#include "algebra/core/runtime/statistics_engine.h"

namespace {

constexpr uint32_t kUnavailable = 4;
constexpr uint32_t kFractionNotFound = 18;
constexpr uint32_t kCantSolve = 27;

// One default for every signature: takes any arguments, answers the code.
template <uint32_t Code, typename... Args>
uint32_t Answer(Args...) {
  return Code;
}

template <typename Fn>
struct DefaultOf;
template <typename... Args>
struct DefaultOf<uint32_t (*)(Args...)> {
  static constexpr uint32_t (*value)(Args...) = &Answer<kUnavailable, Args...>;
};

}  // namespace

const StatisticsEngineHooks& StatEngineDefaults() {
  static const StatisticsEngineHooks defaults = [] {
    StatisticsEngineHooks s{};
#define QV_DEFAULT(entry) s.entry = DefaultOf<decltype(s.entry)>::value;
    QV_STATISTICS_ENGINE_ENTRIES(QV_DEFAULT)
#undef QV_DEFAULT
    s.bcdToFraction = &Answer<kFractionNotFound, OBCD*, OBCD*, OBCD*, uint32_t>;
    s.polynomialRoots = &Answer<kCantSolve, uint32_t, const char*, const char*, const char*, const char*>;
    s.solveEquation = &Answer<kCantSolve, const uint8_t*, const uint8_t*, const uint8_t*, const OBCD*, const OBCD*,
                              uint32_t, uint32_t, const OBCD*, OBCD*, uint32_t*, const OBCD*, uint32_t>;
    s.solveEquationForSolver =
        &Answer<kCantSolve, uint32_t, const uint8_t*, const uint8_t*, const uint8_t*, const OBCD*, const OBCD*,
                uint32_t, uint32_t, const OBCD*, OBCD*, OBCD*, OBCD*, const OBCD*>;
    return s;
  }();
  return defaults;
}
