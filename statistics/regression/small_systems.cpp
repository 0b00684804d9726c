/*
 * Solves the square system a·x = b by copying it into named matrices in a work area, running the
 * general solver there and reading the result column back. The item names are fixed, so calls must
 * not overlap.
 */
#include "statistics/regression/small_systems.h"

#include "statistics/core/stat_numbers.h"
#include "statistics/regression/linear_system_solver.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWork = "@APLWORK";

struct SystemWork {
  // Runs on every return path, so a failed call leaves none of the three matrices behind.
  ~SystemWork() {
    for (const char* name : {"sim_mata", "sim_matb", "sim_rslt"}) McsDeleteItem(kWork, name);
  }
};

bool Write(const char* name, int r, int c, const OBCD& value) {
  return McsWriteMatrixElement(kWork, name, sizeof value, static_cast<uint32_t>(r), static_cast<uint32_t>(c),
                               kElementReal, &value) == 0;
}

}  // namespace

uint16_t StatSolveSmallSystem(int n, const OBCD* a, const OBCD* b, OBCD* x) {
  SystemWork work;
  const uint32_t size = static_cast<uint32_t>(n);
  // Clears leftovers of the same names before the matrices are created.
  for (const char* name : {"sim_mata", "sim_matb", "sim_rslt"}) McsDeleteItem(kWork, name);
  if (McsCreateMatrix(kWork, "sim_mata", sizeof(OBCD), size, size, kElementReal) != 0 ||
      McsCreateMatrix(kWork, "sim_matb", sizeof(OBCD), size, 1, kElementReal) != 0 ||
      McsCreateMatrix(kWork, "sim_rslt", sizeof(OBCD), size, 1, kElementReal) != 0)
    return kStatMemory;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c)
      if (!Write("sim_mata", r, c, a[r * n + c])) return kStatMemory;
    if (!Write("sim_matb", r, 0, b[r])) return kStatMemory;
  }
  uint16_t solved = StatSolveLinearSystem(static_cast<uint16_t>(n), kWork, "sim_mata", "sim_matb", "sim_rslt");
  // These three solver codes become one calculation error; other failures reach the caller
  // unchanged.
  if (solved == kStatIncorrectArgument || solved == kStatNoSolution || solved == 27) return kStatCalculation;
  if (solved != 0) return solved;
  for (int k = 0; k < n; ++k) {
    uint32_t esize = 0;
    uint8_t type = 0;
    if (McsGetMatrixElement(kWork, "sim_rslt", static_cast<uint32_t>(k), 0, &esize, nullptr, &type) != 0 ||
        McsReadMatrixElement(kWork, "sim_rslt", sizeof(OBCD), static_cast<uint32_t>(k), 0, nullptr, &x[k]) != 0)
      return kStatMemory;
    // x is filled as the loop runs, so after a failure it may be partly overwritten.
    if (type != kElementReal || StatIsError(x[k])) return kStatCalculation;
  }
  return kStatOk;
}
