// The calls `qvprobe stat` knows: one entry a function, named as the engine
// names it without a leading `Stat`, in lower case. Each entry reads its
// arguments from the call and appends its outputs, in order, as
// ` NAME=VALUE`; it answers the function's code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qvprobe/stat_values.h"

namespace statprobe {

struct StatCall {
  std::vector<StatArg> args;
  std::string outputs;  // " name=value" pieces
  std::string problem;  // set by an entry that cannot read its arguments

  // Argument readers: false (and problem set) when argument i is missing or
  // of another kind.
  bool Number(size_t i, OBCD* out);
  bool Integer(size_t i, int32_t* out);
  bool Complex(size_t i, CBCD* out);  // a number gives imaginary part 0
  // A list or matrix reference; `-` gives empty names when optional.
  bool Variable(size_t i, std::string* folder, std::string* name, bool optional = false);
  bool Text(size_t i, std::string* out);

  void Out(const char* name, const OBCD& value);
  void Out(const char* name, const CBCD& value);
  void OutVariable(const char* name, const std::string& folder, const std::string& variable);
  void OutText(const char* name, const std::string& text);
};

using StatOpFn = int32_t (*)(StatCall& call);

// The undefined value outputs start from, so that what a call leaves
// unwritten shows.
OBCD Undef();

// An entry's argument count meaning one or more arguments.
constexpr size_t kStatAnyArguments = static_cast<size_t>(-1);

struct StatOp {
  const char* name;
  size_t arguments;
  StatOpFn run;
};

// The entry of that name, or null; FindStatOp looks in every group below.
const StatOp* FindStatOp(const std::string& name);
// The entries of the gamma, beta and discrete and chi-square distribution
// functions (stat_distribution_ops.cpp).
const StatOp* FindDistributionOp(const std::string& name);
// The entries of the sample summaries, the Z and T tests and intervals
// (stat_inference_ops.cpp).
const StatOp* FindInferenceOp(const std::string& name);
// The entries of the heap sorts, quartiles and median (stat_order_ops.cpp).
const StatOp* FindOrderOp(const std::string& name);
// The entries of the chi-square tests and the analyses of variance
// (stat_anova_ops.cpp).
const StatOp* FindAnovaOp(const std::string& name);
// The entries of the numeric solvers (stat_numeric_ops.cpp).
const StatOp* FindNumericOp(const std::string& name);
// The entries of the regression models (stat_regression_ops.cpp).
const StatOp* FindRegressionOp(const std::string& name);

// The Program statistics command lines (cmd, calctable); false for any
// other line.
bool RunStatCommandLine(const std::string& line);
// The statistics graph lines of `qvprobe statapp` (interval, graphs;
// stat_graph_ops.cpp); false for a malformed one.
bool RunStatGraphLine(const std::vector<std::string>& words);
// An expression image of argument i: a quoted text (text) or a plain name.
bool ImageArgument(StatCall& call, size_t i, bool text, std::vector<uint8_t>* image);
// The entries of the random generator, the numeric integral and the
// extremum search (stat_random_ops.cpp).
const StatOp* FindRandomOp(const std::string& name);

}  // namespace statprobe
