/*
 * Finds out whether an inverse distribution result depends on the last shown digit of its
 * probability. The command is run as given and again with the probability lowered by one step, and
 * the two xInv values are compared. Both runs write the system variable xInv, so its earlier state
 * is saved first and put back at the end. The outcome travels in a WizardRoundingCheck, from which
 * ApplyRoundingRows fills or hides the extra rows.
 */
#include "apps/statistics/wizard/wizard_rounding.h"

#include <cstring>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "statistics/app/stat_variables.h"
#include "storage/objects/qv_string.h"

namespace {

constexpr uint16_t kXInvToken = 0xE4DE;
constexpr uint32_t kRoundingSeparatorKind = 7;
constexpr uint8_t kExponentLead = 0xEE;
constexpr uint8_t kExponentTrail = 0x03;

// Runs the command text and reads xInv.
bool RunForXInv(const std::string& command, OBCD* xInv) {
  int32_t status = 0;
  uint32_t errorPos = 0;
  { QVExpression expression(QVString(command.c_str()), &status, 1 | kQVExpressionOwnCalculation, &errorPos, 1); }
  return status == 0 && StatVarRead(kXInvToken, xInv);
}

// The command with its first argument replaced.
std::string WithFirstArgument(const std::string& command, const std::string& argument) {
  // The first argument lies between the first blank and the next comma: "NAME 0.35,10" with "0.34"
  // becomes "NAME 0.34,10". Without a comma everything after the blank is replaced, and without a
  // blank the command stays as it is.
  const size_t blank = command.find(' ');
  if (blank == std::string::npos) return command;
  const size_t comma = command.find(',', blank);
  return command.substr(0, blank + 1) + argument + (comma == std::string::npos ? "" : command.substr(comma));
}

}  // namespace

bool WizardHasRoundingRows(int calc) { return calc == 35 || calc == 36 || calc == 37 || calc == 55; }

std::string WizardProbabilityStep(const std::string& shown) {
  // The digit rule below would turn "1" into a step of 1 and reduce the probability to 0.
  if (shown == "1") return "0.1";
  std::string step = shown;
  size_t end = step.size();
  // The two-byte exponent mark ends the mantissa, so the digits of the exponent keep their values
  // and the step has the same scale as the number.
  for (size_t i = 0; i + 1 < step.size(); ++i) {
    if (static_cast<uint8_t>(step[i]) == kExponentLead && static_cast<uint8_t>(step[i + 1]) == kExponentTrail) {
      end = i;
      break;
    }
  }
  size_t last = std::string::npos;
  for (size_t i = 0; i < end; ++i) {
    // Only digits change, so the decimal point stays in place: "0.35" becomes "0.00", then the
    // last digit is set and gives "0.01".
    if (step[i] >= '0' && step[i] <= '9') {
      step[i] = '0';
      last = i;
    }
  }
  if (last != std::string::npos) step[last] = '1';
  return step;
}

WizardRoundingCheck CheckInverseRounding(const std::string& command, const std::string& probText) {
  WizardRoundingCheck check;
  OBCD saved;
  // Must come before the first run, which overwrites xInv; had remembers whether the variable
  // existed at all.
  const bool had = StatVarRead(kXInvToken, &saved);
  OBCD prob, x1, x2, step;
  const bool probOk = EvaluateInputText(probText.c_str(), &prob, 1) == 0;
  const bool firstOk = RunForXInv(command, &x1);
  // A probability of zero is not reduced: the check then keeps its defaults and the extra rows
  // stay hidden.
  if (probOk && BcdTestZero(&prob) != kBcdRelEqual) {
    // The step comes from the evaluated number, not from the typed text, so an input such as 7/20
    // works like 0.35. There the step is 0.01 and the second run uses 0.34.
    check.stepText = WizardProbabilityStep(QVString::FromNumber(prob).Text());
    OBCD reduced = prob;
    if (EvaluateInputText(check.stepText.c_str(), &step, 1) == 0 && BcdSubtract(&reduced, &step) == 0) {
      const bool secondOk = RunForXInv(WithFirstArgument(command, QVString::FromNumber(reduced).Text()), &x2);
      if (firstOk && secondOk && BcdCompare(&x2, &x1) != kBcdRelEqual) {
        check.differs = true;
        check.otherText = FormatWizardNumber(x2);
      }
    }
  }
  // xInv as it was: the value back, or no variable when there was none.
  if (had) {
    StatVarWrite(kXInvToken, saved);
  } else {
    StatVarDelete(kXInvToken);
  }
  return check;
}

void ApplyRoundingRows(const WizardRoundingCheck& check, std::vector<WizardResultRow>* rows) {
  bool after = false;
  for (WizardResultRow& row : *rows) {
    // The flag is set before it is tested, so the separator row is shown or hidden together with
    // the rows after it; earlier rows are untouched.
    if (row.kind == kRoundingSeparatorKind) after = true;
    if (!after) continue;
    // Assigned in both directions, so a row hidden before is shown again when the values differ.
    row.hidden = !check.differs;
    if (row.label.rfind("prob-", 0) == 0) {
      row.label = "prob-" + check.stepText;
      row.value = row.label;
    } else if (row.label == "*xInv") {
      row.value = check.otherText;
    }
  }
}
