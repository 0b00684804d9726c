// The `qvprobe stat` entries of the random generator, the numeric integral
// and the extremum search. Expressions are quoted texts and the variable a
// plain name; the kernel makes expression images of them.
#include <vector>

#include "statistics/numeric/extremum_search.h"
#include "statistics/numeric/numeric_integration.h"
#include "statistics/numeric/random_numbers.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

int32_t RandomOp(StatCall& call) {
  // The slot starts as Undef(), so if the kernel call leaves it alone the output shows the
  // undefined value and not leftover bytes. It is written out whatever the code.
  OBCD value = Undef();
  int32_t code = StatRandom(&value);
  call.Out("value", value);
  return code;
}

int32_t RandomDrawOp(StatCall& call) {
  int32_t mode = 0;
  OBCD a{}, b{};
  // An argument that cannot be read ends the op before the kernel is called: it returns 0 and
  // writes no output.
  if (!call.Integer(0, &mode) || !call.Number(1, &a) || !call.Number(2, &b)) return 0;
  OBCD value = Undef();
  int32_t code = StatRandomDraw(static_cast<uint16_t>(mode), &a, &b, &value);
  call.Out("value", value);
  return code;
}

int32_t SetRandomSeedOp(StatCall& call) {
  OBCD x{};
  if (!call.Number(0, &x)) return 0;
  int32_t code = StatSetRandomSeed(&x);
  // The seed is echoed only when the call returns a non-zero code; a successful call adds no
  // output.
  if (code != 0) call.Out("x", x);
  return code;
}

int32_t RandomResetOp(StatCall&) {
  StatRandomReset();
  return 0;
}

int32_t RandomStepOp(StatCall& call) {
  OBCD seed{}, state{};
  if (!call.Number(0, &seed) || !call.Number(1, &state)) return 0;
  OBCD value = Undef();
  // The state goes in by address and is written out afterwards along with the drawn value; the
  // seed is input only.
  int32_t code = StatRandomStep(&seed, &state, &value);
  call.Out("state", state);
  call.Out("value", value);
  return code;
}

bool SetupByte(StatCall& call, size_t i, uint8_t* out) {
  int32_t v = 0;
  if (!call.Integer(i, &v)) return false;
  *out = static_cast<uint8_t>(v);
  return true;
}

int32_t IntegrateOp(StatCall& call) {
  std::vector<uint8_t> f, variable;
  OBCD a{}, b{}, tol{};
  uint8_t unit = 0, complexMode = 0;
  // Reading stops at the first argument that fails, and the kernel then never sees a half-filled
  // set.
  if (!ImageArgument(call, 0, true, &f) || !ImageArgument(call, 1, false, &variable) || !call.Number(2, &a) ||
      !call.Number(3, &b) || !call.Number(4, &tol) || !SetupByte(call, 5, &unit) || !SetupByte(call, 6, &complexMode))
    return 0;
  CBCD result{Undef(), Undef()};
  int32_t code = StatIntegrate(f.data(), variable.data(), &a, &b, &tol, unit, complexMode, &result);
  call.Out("result", result);
  return code;
}

int32_t FindExtremumOp(StatCall& call) {
  int32_t mode = 0;
  std::vector<uint8_t> f, variable;
  OBCD lo{}, hi{}, n{};
  uint8_t unit = 0, complexMode = 0;
  if (!call.Integer(0, &mode) || !ImageArgument(call, 1, true, &f) || !ImageArgument(call, 2, false, &variable) ||
      !call.Number(3, &lo) || !call.Number(4, &hi) || !call.Number(5, &n) || !SetupByte(call, 6, &unit) ||
      !SetupByte(call, 7, &complexMode))
    return 0;
  OBCD x = Undef(), y = Undef();
  int32_t code = StatFindExtremum(static_cast<uint16_t>(mode), f.data(), variable.data(), &lo, &hi, &n, unit,
                                  complexMode, &x, &y);
  call.Out("x", x);
  call.Out("y", y);
  return code;
}

// Name, number of arguments, handler. The number must stay one above the highest index the handler
// reads: IntegrateOp reads 0 to 6, hence 7.
const StatOp kRandomOps[] = {
    {"random", 0, RandomOp},
    {"randomdraw", 3, RandomDrawOp},
    {"setrandomseed", 1, SetRandomSeedOp},
    {"randomreset", 0, RandomResetOp},
    {"randomstep", 2, RandomStepOp},
    {"integrate", 7, IntegrateOp},
    {"findextremum", 8, FindExtremumOp},
};

}  // namespace

// The match is exact, including case. The pointer leads into the static table, so the caller must
// not free it; an unknown name gives nullptr.
const StatOp* FindRandomOp(const std::string& name) {
  for (const StatOp& op : kRandomOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
