// What the statistics wizard does apart from its windows: which arguments
// and results an input mode shows, the command text its argument fields
// make, running that text and collecting the results, and the result rows
// (label and value text) built from a collected record. The panels and the
// probe share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statistics/commands/app_services.h"
#include "statistics/commands/calc_table.h"

// Input modes: wizard text indexes.
inline constexpr int kWizardInputList = 44;
inline constexpr int kWizardInputVariable = 45;
inline constexpr int kWizardInputCell = 61;

// Argument kinds of the calculation table.
inline constexpr uint32_t kArgPlain = 1;
inline constexpr uint32_t kArgNumber = 2;
inline constexpr uint32_t kArgList = 3;
inline constexpr uint32_t kArgFrequency = 4;
inline constexpr uint32_t kArgInteger = 5;
inline constexpr uint32_t kArgCondition = 6;
inline constexpr uint32_t kArgOnOff = 7;
inline constexpr uint32_t kArgListOrOff = 8;
inline constexpr uint32_t kArgTail = 9;

// The wizard text of an index (the message table's own text, which lives
// as long as the program), "" for one outside the table.
const char* WizardTextOrEmpty(int index);

// The calculation record of index calc (0 to 56), null outside.
const StatCalcRecord* WizardRecord(int calc);

// Whether an argument of this group has a field in the input mode (List
// hides Summary-only, Variable hides List-only, group 3 never shows; any
// other mode shows both groups).
bool WizardShowsArgument(uint32_t group, int inputMode);
// Whether a kind is entered through a drop-down (not from a spreadsheet).
bool WizardArgumentIsDropDown(uint32_t kind);
// The drop-down items of a condition, On/Off or tail argument.
std::vector<std::string> WizardChoiceItems(uint32_t kind);
// The text a text field of argument position starts with.
std::string WizardDefaultText(int calc, const StatCalcEntry& argument);

// One argument field's content: the selected item (drop-downs, negative:
// none) and the text (typed, or the selected item's text).
struct WizardArgValue {
  int selected = -1;
  std::string text;
};

// The argument list (entries separated by ","), in the command form
// (display false) or the display form; values are indexed by argument
// position (hidden arguments' entries are ignored). lastChoice gets the
// last condition index or tail text index written, when one is.
std::string WizardArgumentList(int calc, int inputMode, const std::vector<WizardArgValue>& values, bool display,
                               int* lastChoice);
// "NAME ARGS" and "NAMEf(ARGS)".
std::string WizardCommandText(int calc, int inputMode, const std::vector<WizardArgValue>& values, int* lastChoice);
std::string WizardDisplayText(int calc, int inputMode, const std::vector<WizardArgValue>& values);

// Executes the command text and collects its results into out: 0 or the
// first error code.
int32_t RunWizardCommand(const std::string& command, StatCalcSetup* out);

// One result row as the result panel shows it.
struct WizardResultRow {
  int id = 0;  // descriptor index + 1
  uint32_t kind = 0;
  uint32_t group = 0;
  uint32_t help = 0;
  std::string label;
  std::string value;
  bool hidden = false;  // built but not shown (the rounding rows)
};

// Whether a result of this group has a row (flag: pooled, two-sided
// InvNormCD, or the two-way ANOVA's type 111).
bool WizardShowsResult(uint32_t group, int inputMode, bool flag);
// The descriptor index of display position i (the ANOVAs reorder their rows).
uint32_t ResultRowOrder(int calc, uint32_t i);
// The rows of a collected record, in display order. echo gives argument
// echo rows their value: the field texts by argument position.
std::vector<WizardResultRow> WizardResultRows(int calc, int inputMode, const StatCalcSetup& record, bool flag,
                                              const std::vector<WizardArgValue>& arguments);
// The flag the result panel is built with for a run of calc.
bool WizardResultFlag(int calc, const StatCalcSetup& record, const std::vector<WizardArgValue>& arguments,
                      int inputMode);
// The display text of a variable's approximate value (the matrix and list
// rows); the expression's own text when it cannot be evaluated.
std::string WizardMatrixText(const std::string& variable);
// A result number in the result dialog's Normal 1 / Normal 2 form.
std::string FormatWizardNumber(const OBCD& value);
