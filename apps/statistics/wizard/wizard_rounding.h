// The check the inverse binomial, Poisson, geometric and hypergeometric
// results make: would the inverse value change if the probability were
// one unit smaller in its last shown digit? The command runs again with
// the reduced probability; the system variable xInv is the same after the
// check as before it, whatever happened.
#pragma once

#include <string>
#include <vector>

#include "apps/statistics/wizard/wizard_calculation.h"

// Whether a calculation's results end with the rounding rows.
bool WizardHasRoundingRows(int calc);

struct WizardRoundingCheck {
  bool differs = false;   // the extra rows show
  std::string stepText;   // the step ("0.01" for a probability 0.35)
  std::string otherText;  // xInv for the reduced probability
};

// The step of a probability shown as text: every digit of the mantissa
// 0 but its last, which is 1 ("1" itself: 0.1).
std::string WizardProbabilityStep(const std::string& shown);

// Runs command (the "NAME prob,…" command text) with the probability
// probText and with it reduced by its step.
WizardRoundingCheck CheckInverseRounding(const std::string& command, const std::string& probText);

// Sets the separator, "prob-" and "*xInv" rows from the check: hidden, or
// shown with the step in the label and the other inverse as the value.
void ApplyRoundingRows(const WizardRoundingCheck& check, std::vector<WizardResultRow>* rows);
