// The Numeric Solver's two dialogs: NumsolvePopup asks the convergence
// criterion 1E-n as n (1 to 13); NumSolvePopup1 shows an unconverged
// result and asks whether to continue (Yes 1006, No 1007).
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

class PegString;

constexpr uint16_t kConvergenceFieldId = 800;
constexpr uint16_t kContinueYesId = 1006;
constexpr uint16_t kContinueNoId = 1007;

class NumsolvePopup : public QVDialog {
 public:
  explicit NumsolvePopup(OBCD convergence);
  int32_t HandleMessage(const PegMessage& message) override;
  // The typed exponent as 1E-n: 0, the parse error, or 16 for n outside 1
  // to 13. An empty field leaves *out as it was.
  int32_t ReadConvergence(OBCD* out);

 private:
  PegString* field_ = nullptr;
};

class NumSolvePopup1 : public QVDialog {
 public:
  NumSolvePopup1(const char* title, const char* line1, const char* line2, const char* question);
};

// Runs the criterion dialog until it is cancelled or read without error
// (an error is shown and the dialog opens again): true with *criterion the
// new value after OK.
bool RunConvergenceDialog(OBCD* criterion);
// Runs the continue question: true when answered Yes.
bool RunContinueDialog(const char* title, const char* line1, const char* line2);
