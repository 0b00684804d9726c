// The three marks of the derivative, globals of the kernel state (cleared by
// the kernel reset): the at-zero mark (a first derivative is taken for
// evaluation at zero), the at-point mark (the derivative is being evaluated
// at its point; signum(0) then stays unevaluated) and the limit mark (the
// derivative is taken for a limit; abs then always differentiates to
// signum). A CasMarkScope sets a mark for one call and restores its former
// value on every exit, a raise included.
#pragma once

#include <cstdint>

enum class CasDerivativeMark { kAtZero, kAtPoint, kLimit };

uint32_t CasGetDerivativeMark(CasDerivativeMark mark);
void CasSetDerivativeMark(CasDerivativeMark mark, uint32_t value);

inline bool CasAtPointMark() { return CasGetDerivativeMark(CasDerivativeMark::kAtPoint) != 0; }

class CasMarkScope {
 public:
  CasMarkScope(CasDerivativeMark mark, uint32_t value) : mark_(mark), saved_(CasGetDerivativeMark(mark)) {
    CasSetDerivativeMark(mark, value);
  }
  ~CasMarkScope() { CasSetDerivativeMark(mark_, saved_); }
  CasMarkScope(const CasMarkScope&) = delete;
  CasMarkScope& operator=(const CasMarkScope&) = delete;

 private:
  CasDerivativeMark mark_;
  uint32_t saved_;
};
