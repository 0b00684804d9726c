/*
 * Runs one wizard calculation from a line of words and prints the outcome. The words become the
 * values the argument fields would hold; calculations 9 and 10 read them as lists and run as
 * ANOVAs, the others are turned into command text. The returned bool speaks only for the line: a
 * calculation that fails still gives true, with its code printed.
 */
#include "apps/statistics/wizard/wizard_probe.h"

#include <cstdio>
#include <cstdlib>

#include "apps/statistics/wizard/wizard_anova.h"
#include "apps/statistics/wizard/wizard_calculation.h"
#include "apps/statistics/wizard/wizard_rounding.h"
#include "mathml/unicode_converter.h"

namespace {

// Accepts a whole decimal word from 0 to 1000. For "12x" the parse stops at the x and the word is
// refused, and out is written only on success.
bool ParseWizardInt(const std::string& word, int* out) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || value < 0 || value > 1000) return false;
  *out = static_cast<int>(value);
  return true;
}

// The ANOVAs' lists: one-way LIST… (up to six, "Off" for none), two-way
// A B and a list per table cell row by row ("-" for none). False for a
// malformed line.
bool ParseWizardAnova(int calc, const std::vector<std::string>& words, std::vector<WizardAnovaList>* lists) {
  size_t next = 3;
  int a = 0, b = 0;
  if (calc == 10) {
    if (words.size() < 5 || !ParseWizardInt(words[3], &a) || !ParseWizardInt(words[4], &b)) return false;
    next = 5;
  }
  // The index i counts skipped words too, so a "-" still uses up its table cell.
  for (int i = 0; next < words.size(); ++i, ++next) {
    const std::string text = CalcTextFromUtf8(words[next]);
    if (text == "Off" || text == "-") continue;
    WizardAnovaList list;
    if (!WizardListFromText(text, &list.folder, &list.name)) return false;
    if (calc == 10) {
      // Testing b first keeps the divisions below from dividing by zero. With a = 2 and b = 3, i =
      // 4 gives level A 2 and level B 2, while i = 6 is refused.
      if (b <= 0 || i >= a * b) return false;
      list.levelA = i / b + 1;
      list.levelB = i % b + 1;
    } else {
      if (i >= 6) return false;
      // One-way levels number the lists actually given, not their positions: "Off" followed by a
      // list gives that list level 1.
      list.levelA = static_cast<int>(lists->size()) + 1;
    }
    lists->push_back(list);
  }
  return true;
}

}  // namespace

bool RunWizardProbeLine(const std::vector<std::string>& words) {
  int calc = 0, input = 0;
  if (words.size() < 3 || !ParseWizardInt(words[1], &calc) || !ParseWizardInt(words[2], &input)) return false;
  const StatCalcRecord* record = WizardRecord(calc);
  if (record == nullptr) return false;
  std::vector<WizardArgValue> values(record->argumentCount);
  size_t next = 3;
  for (uint32_t i = 0; i < record->argumentCount; ++i) {
    const StatCalcEntry& argument = record->arguments[i];
    // A hidden argument consumes no word but keeps its slot, so values stays in step with the
    // record's arguments.
    if (!WizardShowsArgument(argument.group, input)) continue;
    // A short line is accepted; the fields left over keep their default values.
    if (next >= words.size()) break;
    values[i].text = CalcTextFromUtf8(words[next++]);
    const std::vector<std::string> items = WizardChoiceItems(argument.kind);
    for (size_t k = 0; k < items.size(); ++k) {
      // For a choice field the text must equal an item exactly to set the index; otherwise
      // selected stays at its default.
      if (items[k] == values[i].text) values[i].selected = static_cast<int>(k);
    }
  }
  StatCalcSetup out;
  int32_t code = 0;
  if (calc == 9 || calc == 10) {
    std::vector<WizardAnovaList> lists;
    // The ANOVA parser starts again at the fourth word, whatever the field loop above has
    // consumed.
    if (!ParseWizardAnova(calc, words, &lists)) return false;
    code = RunWizardAnova(lists, calc == 10, &out);
  } else {
    code = RunWizardCommand(WizardCommandText(calc, input, values, nullptr), &out);
  }
  std::printf("code=%d\n", code);
  if (code != 0) return true;
  const bool flag = WizardResultFlag(calc, out, values, input);
  std::vector<WizardResultRow> rows = WizardResultRows(calc, input, out, flag, values);
  if (WizardHasRoundingRows(calc)) {
    // The rounding check runs the command again, with the first field as the probability. It must
    // come before the printing because it decides which rows are hidden.
    ApplyRoundingRows(CheckInverseRounding(WizardCommandText(calc, input, values, nullptr), values[0].text), &rows);
  }
  for (const WizardResultRow& row : rows) {
    if (row.hidden) continue;
    std::printf("row %d %s %s\n", row.id, Utf8FromCalcText(row.label.c_str()).c_str(),
                Utf8FromCalcText(row.value.c_str()).c_str());
  }
  return true;
}
