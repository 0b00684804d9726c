#include "tools/qvprobe/stat_ops.h"

#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "storage/calc_error_map.h"

namespace statprobe {

namespace {

int32_t McsErrorToCalcErrorOp(StatCall& call) {
  int32_t code = 0;
  if (!call.Integer(0, &code)) return 0;
  return McsErrorToCalcError(code);
}

// Each issue that builds engine functions adds their entries here.
const StatOp kOps[] = {
    {"mcserrortocalcerror", 1, McsErrorToCalcErrorOp},
};

}  // namespace

bool StatCall::Number(size_t i, OBCD* out) {
  if (i >= args.size() || args[i].kind != StatArg::kNumber) {
    problem = "argument " + std::to_string(i + 1) + " is no number";
    return false;
  }
  *out = args[i].value.re;
  return true;
}

bool StatCall::Integer(size_t i, int32_t* out) {
  OBCD x{};
  if (!Number(i, &x)) return false;
  OBCD whole = x;
  BcdIntPart(&whole);
  if (BcdCompareEqual(&whole, &x) != 1 || BcdToInt32(&x, out) != 0) {
    problem = "argument " + std::to_string(i + 1) + " is no 32-bit integer";
    return false;
  }
  return true;
}

bool StatCall::Complex(size_t i, CBCD* out) {
  if (i >= args.size() || (args[i].kind != StatArg::kNumber && args[i].kind != StatArg::kComplex)) {
    problem = "argument " + std::to_string(i + 1) + " is no number";
    return false;
  }
  *out = args[i].value;
  if (args[i].kind == StatArg::kNumber) out->im = OBCD{};
  return true;
}

bool StatCall::Variable(size_t i, std::string* folder, std::string* name, bool optional) {
  if (i < args.size() && optional && args[i].kind == StatArg::kNone) {
    folder->clear();
    name->clear();
    return true;
  }
  if (i >= args.size() || args[i].kind != StatArg::kVariable) {
    problem = "argument " + std::to_string(i + 1) + " is no variable";
    return false;
  }
  *folder = args[i].folder;
  *name = args[i].name;
  return true;
}

bool StatCall::Text(size_t i, std::string* out) {
  if (i >= args.size() || args[i].kind != StatArg::kText) {
    problem = "argument " + std::to_string(i + 1) + " is no text";
    return false;
  }
  *out = args[i].text;
  return true;
}

void StatCall::Out(const char* name, const OBCD& value) { OutText(name, NumberText(value)); }

void StatCall::Out(const char* name, const CBCD& value) { OutText(name, ComplexText(value)); }

void StatCall::OutVariable(const char* name, const std::string& folder, const std::string& variable) {
  int32_t code = 0;
  std::string text = VariableText(folder, variable, &code);
  OutText(name, code == 0 ? text : "missing");
}

void StatCall::OutText(const char* name, const std::string& text) {
  outputs += " ";
  outputs += name;
  outputs += "=";
  outputs += text;
}

const StatOp* FindStatOp(const std::string& name) {
  for (const StatOp& op : kOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
