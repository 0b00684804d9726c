/*
 * Each mark is tied to its kernel-state field in one function that returns a reference, so reading
 * and setting a mark reach the same field.
 */
#include "algebra/calculus/derivatives/derivative_marks.h"

#include "algebra/core/runtime/kernel_state.h"

namespace {

uint32_t& Slot(CasDerivativeMark mark) {
  CasKernelState& s = CasState();
  switch (mark) {
    case CasDerivativeMark::kAtZero: return s.derivativeFlag;
    case CasDerivativeMark::kAtPoint: return s.signumOfZeroFlag;
    case CasDerivativeMark::kLimit: break;
  }
  return s.limitDerivativeMark;
}

}  // namespace

uint32_t CasGetDerivativeMark(CasDerivativeMark mark) { return Slot(mark); }
void CasSetDerivativeMark(CasDerivativeMark mark, uint32_t value) { Slot(mark) = value; }
