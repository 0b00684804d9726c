// The `qvprobe stat` entries of the regression models: the polynomial fits
// with their linear-system solver, the fits through a transformed line and
// the iterative logistic and sinusoidal fits.
#include <string>

#include "statistics/regression/linear_system_solver.h"
#include "statistics/regression/logistic_regression.h"
#include "statistics/regression/polynomial_regressions.h"
#include "statistics/regression/sinusoidal_regression.h"
#include "statistics/regression/transformed_regressions.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

// X Y F|- HASF: a b, the zero slots c d e, then r and r² of the line fit.
template <uint16_t (*Fn)(StatListRef, StatListRef, StatListRef, uint16_t, StatLinearFitRecord*)>
int32_t TransformedOp(StatCall& call) {
  std::string xf, xn, yf, yn, ff, fn;
  int32_t hasFrequencies = 0;
  if (!call.Variable(0, &xf, &xn) || !call.Variable(1, &yf, &yn) || !call.Variable(2, &ff, &fn, true) ||
      !call.Integer(3, &hasFrequencies))
    return 0;
  StatLinearFitRecord record;
  for (OBCD& v : record.values) v = Undef();
  int32_t code = Fn({xf.c_str(), xn.c_str()}, {yf.c_str(), yn.c_str()}, {ff.c_str(), fn.c_str()},
                    static_cast<uint16_t>(hasFrequencies), &record);
  const char* names[7] = {"a", "b", "c", "d", "e", "r", "r2"};
  for (int i = 0; i < 7; ++i) call.Out(names[i], record.values[i]);
  return code;
}

// X Y F|- HASF DEGREE: the seven slots a b c d e f g.
int32_t PolynomialOp(StatCall& call) {
  std::string xf, xn, yf, yn, ff, fn;
  int32_t hasFrequencies = 0, degree = 0;
  if (!call.Variable(0, &xf, &xn) || !call.Variable(1, &yf, &yn) || !call.Variable(2, &ff, &fn, true) ||
      !call.Integer(3, &hasFrequencies) || !call.Integer(4, &degree))
    return 0;
  StatLinearFitRecord record;
  for (OBCD& v : record.values) v = Undef();
  int32_t code = StatPolynomialRegression({xf.c_str(), xn.c_str()}, {yf.c_str(), yn.c_str()}, {ff.c_str(), fn.c_str()},
                                          static_cast<uint16_t>(hasFrequencies), static_cast<uint16_t>(degree),
                                          &record);
  const char* names[7] = {"a", "b", "c", "d", "e", "f", "g"};
  for (int i = 0; i < 7; ++i) call.Out(names[i], record.values[i]);
  return code;
}

// N A B X, the matrices in one folder (literals all go to main): x after
// the call, `missing` when a failure deleted it.
int32_t SolveLinearSystemOp(StatCall& call) {
  int32_t n = 0;
  std::string folder[3], name[3];
  if (!call.Integer(0, &n)) return 0;
  for (size_t k = 0; k < 3; ++k)
    if (!call.Variable(k + 1, &folder[k], &name[k])) return 0;
  int32_t code = StatSolveLinearSystem(static_cast<uint16_t>(n), folder[0].c_str(), name[0].c_str(),
                                       name[1].c_str(), name[2].c_str());
  call.OutVariable("x", folder[0], name[2]);
  return code;
}

// X Y: the slots a b c of an iterative fit, and d (the sinusoidal offset).
template <uint16_t (*Fn)(StatListRef, StatListRef, StatLinearFitRecord*)>
int32_t IterativeOp(StatCall& call) {
  std::string xf, xn, yf, yn;
  if (!call.Variable(0, &xf, &xn) || !call.Variable(1, &yf, &yn)) return 0;
  StatLinearFitRecord record;
  for (OBCD& v : record.values) v = Undef();
  int32_t code = Fn({xf.c_str(), xn.c_str()}, {yf.c_str(), yn.c_str()}, &record);
  const char* names[4] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) call.Out(names[i], record.values[i]);
  return code;
}

const StatOp kRegressionOps[] = {
    {"polynomialregression", 5, PolynomialOp},
    {"solvelinearsystem", 4, SolveLinearSystemOp},
    {"logregression", 4, TransformedOp<StatLogRegression>},
    {"expregression", 4, TransformedOp<StatExpRegression>},
    {"abexpregression", 4, TransformedOp<StatAbExpRegression>},
    {"powerregression", 4, TransformedOp<StatPowerRegression>},
    {"logisticregression", 2, IterativeOp<StatLogisticRegression>},
    {"sinusoidalregression", 2, IterativeOp<StatSinusoidalRegression>},
};

}  // namespace

const StatOp* FindRegressionOp(const std::string& name) {
  for (const StatOp& op : kRegressionOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
