#include "apps/statistics/wizard/wizard_probe.h"

#include <cstdio>
#include <cstdlib>

#include "apps/statistics/wizard/wizard_calculation.h"
#include "mathml/unicode_converter.h"

namespace {

bool ParseWizardInt(const std::string& word, int* out) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || value < 0 || value > 1000) return false;
  *out = static_cast<int>(value);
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
    if (!WizardShowsArgument(argument.group, input)) continue;
    if (next >= words.size()) break;
    values[i].text = CalcTextFromUtf8(words[next++]);
    const std::vector<std::string> items = WizardChoiceItems(argument.kind);
    for (size_t k = 0; k < items.size(); ++k) {
      if (items[k] == values[i].text) values[i].selected = static_cast<int>(k);
    }
  }
  StatCalcSetup out;
  const int32_t code = RunWizardCommand(WizardCommandText(calc, input, values, nullptr), &out);
  std::printf("code=%d\n", code);
  if (code != 0) return true;
  const bool flag = WizardResultFlag(calc, out, values, input);
  for (const WizardResultRow& row : WizardResultRows(calc, input, out, flag, values)) {
    std::printf("row %d %s %s\n", row.id, Utf8FromCalcText(row.label.c_str()).c_str(),
                Utf8FromCalcText(row.value.c_str()).c_str());
  }
  return true;
}
