// The `qvprobe stat` entries of the numeric solvers: polynomial roots, the
// bounded solver, the scanning root finder and the solver's used mark.
// Expressions are quoted texts and the variable a plain name; the kernel
// makes expression images of them.
#include <cstring>
#include <vector>

#include "statistics/core/shell_services.h"
#include "statistics/numeric/bounded_solver.h"
#include "statistics/numeric/polynomial_roots.h"
#include "statistics/numeric/scan_root_finder.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

// Scratch folder of polyrootssolve; its three lists there exist only for the length of one call.
constexpr const char* kWork = "@APLWORK";

// The coefficient list copied into "@APLWORK" as "pol_coef", with the
// root and multiplicity lists the kernel makes beside it; the roots and
// multiplicities shown, then the three lists deleted.
int32_t PolyRootsSolveOp(StatCall& call) {
  std::string folder, name;
  if (!call.Variable(0, &folder, &name)) return 0;
  uint16_t n = 0;
  // One coefficient would be a constant without roots and would make m 0, so at least two are
  // asked for. Nothing has been created yet, and returning here needs no cleanup.
  if (McsGetListSize(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, &n) != 0 || n < 2) {
    call.problem = "argument 1 needs at least two coefficients";
    return 0;
  }
  // The degree, which is also the length of both result lists: 4 coefficients give 3 roots and 3
  // multiplicities.
  uint16_t m = static_cast<uint16_t>(n - 1);
  int32_t made = McsCreateList(kWork, "pol_coef", sizeof(CBCD), n, kElementComplex);
  // made holds the first failure and blocks every later step, so the code finally returned is that
  // of the step that went wrong.
  for (uint16_t i = 0; made == 0 && i < n; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    made = McsGetListElement(folder.c_str(), name.c_str(), i, &size, &data, &type);
    // Size and type are passed on as read from the source element, not forced to the complex type
    // the list was created with.
    if (made == 0) made = McsWriteListElement(kWork, "pol_coef", size, i, type, data);
  }
  if (made == 0) made = McsCreateList(kWork, "pol_rslt", sizeof(CBCD), m, kElementComplex);
  if (made == 0) made = McsCreateList(kWork, "pol_mult", sizeof(uint32_t), m, kElementInteger);
  // The solver runs only when all three lists are ready; otherwise the storage error becomes the
  // result.
  int32_t code = made != 0 ? made : PolyRootsSolve(m, kWork, "pol_coef", "pol_rslt", "pol_mult");
  if (code == 0) {
    call.OutVariable("roots", kWork, "pol_rslt");
    call.OutVariable("mult", kWork, "pol_mult");
  }
  // Runs on failure too, so a partly built set is cleared as well. It has to follow OutVariable,
  // which shows the lists by name.
  for (const char* list : {"pol_coef", "pol_rslt", "pol_mult"}) McsDeleteItem(kWork, list);
  return code;
}

int32_t NumSolveBoundedOp(StatCall& call) {
  int32_t mode = 0;
  std::vector<uint8_t> left, right, variable;
  OBCD lower{}, upper{}, start{}, tolerance{};
  // Both sides of the equation are texts (true), the unknown is a variable name (false).
  if (!call.Integer(0, &mode) || !ImageArgument(call, 1, true, &left) || !ImageArgument(call, 2, true, &right) ||
      !ImageArgument(call, 3, false, &variable) || !call.Number(4, &lower) || !call.Number(5, &upper) ||
      !call.Number(6, &start) || !call.Number(7, &tolerance))
    return 0;
  OBCD x = Undef(), leftValue = Undef(), rightValue = Undef();
  // Angle unit and complex mode come from the current setup, not from the line, so the same
  // arguments can give another answer after a setup change.
  int32_t code = NumSolveBounded(static_cast<uint16_t>(mode), left.data(), right.data(), variable.data(), &lower,
                                 &upper, GetSetupFlag(kSetupAngleUnit), GetSetupFlag(kSetupComplexMode), &start, &x,
                                 &leftValue, &rightValue, &tolerance);
  call.Out("x", x);
  call.Out("left", leftValue);
  call.Out("right", rightValue);
  return code;
}

// The right side is 0, as the kernel passes it.
int32_t NumSolveScanOp(StatCall& call) {
  std::vector<uint8_t> f, right, variable;
  OBCD lower{}, upper{}, start{}, tolerance{};
  int32_t kind = 0;
  std::string problem;
  if (!ImageArgument(call, 0, true, &f) || !ImageArgument(call, 1, false, &variable) || !call.Number(2, &lower) ||
      !call.Number(3, &upper) || !call.Number(4, &start) || !call.Number(5, &tolerance) || !call.Integer(6, &kind))
    return 0;
  // Made after the typed arguments have been read; a failure is reported through call.problem like
  // theirs.
  if (!MakeImage("0", &right, &call.problem)) return 0;
  OBCD results[kNumSolveMaxRoots];
  for (OBCD& r : results) r = Undef();
  uint32_t count = 0;
  int32_t code = NumSolveScan(f.data(), right.data(), variable.data(), &lower, &upper, GetSetupFlag(kSetupAngleUnit),
                              GetSetupFlag(kSetupComplexMode), &start, results, &count, &tolerance,
                              static_cast<uint16_t>(kind));
  std::string list = "{";
  // Bounded by the array as well as by count, so no element past the end is read. Two roots print
  // as `{r0,r1}`, none as `{}`; count itself is shown as returned.
  for (uint32_t i = 0; i < count && i < kNumSolveMaxRoots; ++i) list += (i ? "," : "") + NumberText(results[i]);
  call.OutText("count", std::to_string(count));
  call.OutText("roots", list + "}");
  return code;
}

// Shows the kernel's mark as a number; the 0 returned is fixed and says nothing about the mark.
int32_t NumSolveWasUsedOp(StatCall& call) {
  call.OutText("used", std::to_string(NumSolveWasUsed()));
  return 0;
}

int32_t NumSolveResetUsedOp(StatCall&) {
  NumSolveResetUsed();
  return 0;
}

const StatOp kNumericOps[] = {
    {"polyrootssolve", 1, PolyRootsSolveOp},
    {"numsolvebounded", 8, NumSolveBoundedOp},
    {"numsolvescan", 7, NumSolveScanOp},
    {"numsolvewasused", 0, NumSolveWasUsedOp},
    {"numsolveresetused", 0, NumSolveResetUsedOp},
};

}  // namespace

// With text true the argument is a quoted expression, otherwise a variable of which only the name
// is used and the folder dropped. Callers pass image->data() to the kernel, so the vector must
// outlive that call.
bool ImageArgument(StatCall& call, size_t i, bool text, std::vector<uint8_t>* image) {
  std::string source, folder;
  if (text ? !call.Text(i, &source) : !call.Variable(i, &folder, &source)) return false;
  return MakeImage(source, image, &call.problem);
}

// Same contract as FindInferenceOp: exact name, null when absent.
const StatOp* FindNumericOp(const std::string& name) {
  for (const StatOp& op : kNumericOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
