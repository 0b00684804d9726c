/*
 * Links the wizard's fields to the statistics commands and turns the collected results back into
 * text. An argument's group and the input mode decide which fields count; WizardArgumentList joins
 * their values, WizardCommandText puts the command name in front, and RunWizardCommand executes
 * the line and collects the record. WizardResultRows then walks the calculation's result
 * descriptors, finds each value in the record's byte area and formats it by kind. Arguments and
 * results are both addressed by their position in the calculation table, so hidden entries still
 * keep their place.
 */
#include "apps/statistics/wizard/wizard_calculation.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/number_text.h"
#include "numbers/obcd.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/commands/wizard_text.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kSWResultChar = 0;
constexpr uint32_t kSWResultNumber = 1;
constexpr uint32_t kSWResultHypothesis = 2;
constexpr uint32_t kSWResultTwoSampleHypothesis = 3;
constexpr uint32_t kSWResultSlopeHypothesis = 4;
constexpr uint32_t kSWResultTitle = 6;
// The Group constants are compared with an entry's group, the ones above with its kind. The value
// 3 occurs in both sets, so the two must not be mixed.
constexpr uint32_t kSWResultGroupOption = 3;
constexpr uint32_t kSWResultGroupFilled = 5;
constexpr uint32_t kSWResultGroupEcho = 6;

// The texts of the operator codes the result data holds.
const char* const kSWResultOperatorTexts[] = {"=",   "\xee\x11", ">",   "<",  "",         "\"C\"", "\"L\"",
                                            "\"R\"", "0",      "-1", "1", "\xee\x8f", " "};

const char* SWOperatorText(uint32_t code) {
  // The code is the position in the table, so the order of the texts must not change; a code past
  // the end gives an empty text.
  return code < sizeof kSWResultOperatorTexts / sizeof kSWResultOperatorTexts[0] ? kSWResultOperatorTexts[code] : "";
}

uint32_t SWReadU32(const uint8_t* at) {
  uint32_t value = 0;
  // Copying the bytes avoids reading through a cast pointer, as a value may start at an offset
  // that is not aligned for its type.
  std::memcpy(&value, at, sizeof value);
  return value;
}

OBCD SWReadNumber(const uint8_t* at) {
  OBCD value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

uint32_t SWResultSize(const StatCalcEntry& entry) {
  // Filled results take no bytes in the data area, so they must count as 0 or the offsets of later
  // values would shift. The kind is checked here before it indexes the size table.
  if (entry.group == kSWResultGroupFilled || entry.kind >= 8) return 0;
  return kStatCalcResultSizes[entry.kind];
}

// The label of a two-sample hypothesis: "μ1 ≠ μ2" from the label "μ1".
std::string SWTwoSampleLabel(const std::string& label, const char* op) {
  std::string second = label;
  const size_t n = second.size();
  // A label ending in the bytes EC F1 gets EC F2, and one ending in a plain 1 gets a 2: "x1" with
  // "<" gives "x1<x2". Other labels are repeated unchanged.
  if (n >= 2 && static_cast<uint8_t>(second[n - 2]) == 0xEC && static_cast<uint8_t>(second[n - 1]) == 0xF1) {
    second[n - 1] = static_cast<char>(0xF2);
  } else if (n >= 1 && second[n - 1] == '1') {
    second[n - 1] = '2';
  }
  return label + op + second;
}

// Fills label and value from the data of one descriptor.
void SWFormatResultValue(uint32_t kind, const uint8_t* data, std::string* label, std::string* value) {
  switch (kind) {
    case kSWResultChar: {
      const uint32_t code = SWReadU32(data);
      // A code above 0xFF is written as two bytes, high byte first: 0xEE11 gives EE, then 11. A
      // smaller code gives one byte.
      if (code > 0xFF) *value += static_cast<char>(code >> 8);
      *value += static_cast<char>(code & 0xFF);
      break;
    }
    case kSWResultNumber: *value = FormatWizardNumber(SWReadNumber(data)); break;
    case kSWResultHypothesis: {
      *label += SWOperatorText(SWReadU32(data));
      // The number follows the four bytes of the operator code. The operator goes to the label and
      // only the number becomes the value.
      QVString text = QVString::FromNumber(SWReadNumber(data + 4));
      *value = text.Text();
      break;
    }
    case kSWResultTwoSampleHypothesis: *label = SWTwoSampleLabel(*label, SWOperatorText(SWReadU32(data))); break;
    case kSWResultSlopeHypothesis: {
      const char* op = SWOperatorText(SWReadU32(data));
      char text[128];
      // The label itself serves as the format, with the operator text supplied for two places in
      // it.
      std::snprintf(text, sizeof text, label->c_str(), op, op);
      *label = text;
      break;
    }
    case kSWResultTitle: value->clear(); break;
    default: break;
  }
}

constexpr uint32_t kSWResultMatrix = 5;
constexpr uint32_t kSWObservedMessage = 2068;
constexpr uint32_t kSWExpectedMessage = 2069;

// The variable a matrix or list row shows: the chi-squared test's
// Observed and Expected, the goodness-of-fit test's Contrib.
std::string SWMatrixVariable(const StatCalcEntry& entry) {
  // These two rows are recognised by their message number, not by their label, because the
  // variable's name differs from what the row shows; for other rows the label is the variable's
  // name.
  if (entry.labelMessage == kSWObservedMessage) return "Observed";
  if (entry.labelMessage == kSWExpectedMessage) return "Expected";
  return StatCalcEntryLabel(entry);
}

}  // namespace

std::string WizardMatrixText(const std::string& variable) {
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression expression(QVString(("approx(" + variable + ")").c_str()), &status, 1 | kQVExpressionOwnCalculation, &errorPos, 1);
  QVString text;
  int32_t textStatus = 0;
  expression.GetText(&text, &textStatus);
  return text.Text();
}

const char* WizardTextOrEmpty(int index) {
  const char* text = WizardText(index);
  return text != nullptr ? text : "";
}

const StatCalcRecord* WizardRecord(int calc) {
  if (calc < 0 || calc >= static_cast<int>(kStatCalcRecordCount)) return nullptr;
  const StatCalcRecord& record = kStatCalcTable[calc];
  // An entry without a name counts as no calculation, so callers need just the one null test.
  return record.name != nullptr ? &record : nullptr;
}

bool WizardShowsArgument(uint32_t group, int inputMode) {
  if (group == kStatArgNever) return false;
  if (inputMode == kWizardInputList && group == kStatArgSummaryOnly) return false;
  if (inputMode == kWizardInputVariable && group == kStatArgListOnly) return false;
  return true;
}

bool WizardArgumentIsDropDown(uint32_t kind) {
  return kind == kArgList || kind == kArgFrequency || kind == kArgCondition || kind == kArgOnOff ||
         kind == kArgListOrOff || kind == kArgTail;
}

std::vector<std::string> WizardChoiceItems(uint32_t kind) {
  auto text = WizardTextOrEmpty;
  // The order of the items is a contract with WizardArgumentList, which turns the selected
  // position back into command text: item 0 of On/Off is written as Off, and the tail items follow
  // the same 53, 52, 54 order as kChoices there.
  if (kind == kArgCondition) return {"\xee\x11", "<", ">"};
  if (kind == kArgOnOff) return {text(56), text(55)};
  if (kind == kArgTail) return {text(53), text(52), text(54)};
  return {};
}

std::string WizardDefaultText(int calc, const StatCalcEntry& argument) {
  const std::string label = StatCalcEntryLabel(argument);
  // Calculations 17 to 19 start two of their fields with 1 and 0; the fields are found by label,
  // not by position.
  if (calc >= 17 && calc <= 19) {
    if (label == "\xedx") return "1";
    if (label == "\xedr") return "0";
  }
  if (calc == 6) {
    // A temporary entry is built from the message number so that both labels come from the same
    // lookup and can be compared.
    const StatCalcEntry freq{2076, nullptr, 0, 0, 0};
    if (label == StatCalcEntryLabel(freq)) return "1";
  }
  return std::string();
}

std::string WizardArgumentList(int calc, int inputMode, const std::vector<WizardArgValue>& values, bool display,
                               int* lastChoice) {
  const StatCalcRecord* record = WizardRecord(calc);
  std::string out;
  if (record == nullptr) return out;
  bool first = true;
  // i counts hidden arguments too, because values is indexed by table position. If argument 0 is
  // hidden and 1 and 2 hold "A" and "5", the result is "A,5".
  for (uint32_t i = 0; i < record->argumentCount; ++i) {
    const StatCalcEntry& argument = record->arguments[i];
    if (!WizardShowsArgument(argument.group, inputMode)) continue;
    if (!first) out += ",";
    first = false;
    const WizardArgValue empty;
    // A missing value acts as no selection and empty text. Its comma is still written, so the
    // later arguments keep their places.
    const WizardArgValue& value = i < values.size() ? values[i] : empty;
    const int selected = value.selected;
    switch (argument.kind) {
      case kArgCondition: {
        static const char* const kConditions[] = {"\"\xee\x11\"", "\"<\"", "\">\""};
        if (selected >= 0 && selected < 3) {
          out += kConditions[selected];
          // Here the position 0 to 2 is reported, while a tail reports its text index 52 to 54. A
          // later argument overwrites an earlier one, and On/Off leaves it alone.
          if (lastChoice != nullptr) *lastChoice = selected;
        }
        break;
      }
      case kArgOnOff:
        if (selected == 0) out += "Off";
        if (selected == 1) out += "On";
        break;
      case kArgTail: {
        static const char* const kCommand[] = {"\"C\"", "\"L\"", "\"R\""};
        static const char* const kDisplay[] = {"0", "-1", "1"};
        static const int kChoices[] = {53, 52, 54};
        if (selected >= 0 && selected < 3) {
          // Selection 1 is written as "L" in quotes in the command and as -1 in the display form,
          // and reports 52 in either case.
          out += display ? kDisplay[selected] : kCommand[selected];
          if (lastChoice != nullptr) *lastChoice = kChoices[selected];
        }
        break;
      }
      default: out += value.text; break;
    }
  }
  return out;
}

std::string WizardCommandText(int calc, int inputMode, const std::vector<WizardArgValue>& values, int* lastChoice) {
  const StatCalcRecord* record = WizardRecord(calc);
  if (record == nullptr) return std::string();
  return std::string(record->name) + " " + WizardArgumentList(calc, inputMode, values, false, lastChoice);
}

std::string WizardDisplayText(int calc, int inputMode, const std::vector<WizardArgValue>& values) {
  const StatCalcRecord* record = WizardRecord(calc);
  if (record == nullptr) return std::string();
  return std::string(record->name) + "f(" + WizardArgumentList(calc, inputMode, values, true, nullptr) + ")";
}

int32_t RunWizardCommand(const std::string& command, StatCalcSetup* out) {
  // Constructing the expression executes the command and fills status. The inner block ends the
  // expression's life before the results are collected.
  int32_t status = 0;
  uint32_t errorPos = 0;
  {
    // The wizard's own command: it runs in landscape as in portrait (the
    // refusal of program commands there is for the lines a user runs).
    QVExpression expression(QVString(command.c_str()), &status, 1 | kQVExpressionOwnCalculation, &errorPos, 1);
  }
  // After a failed command nothing is collected, so out is left as the caller passed it.
  if (status != 0) return status;
  return CollectStatResults(out);
}

bool WizardShowsResult(uint32_t group, int inputMode, bool flag) {
  if (inputMode == kWizardInputList && group == kStatArgSummaryOnly) return false;
  if (inputMode == kWizardInputVariable && group == kStatArgListOnly) return false;
  // Group 3 hides an argument for good, but a result of group 3 depends on the flag.
  if (!flag && group == kSWResultGroupOption) return false;
  return true;
}

uint32_t ResultRowOrder(int calc, uint32_t i) {
  // Each table holds every index once, so no row is lost or doubled. For calculation 9, display
  // position 1 shows descriptor 4.
  static const uint8_t kOneWay[] = {0, 4, 2, 6, 7, 1, 5, 3};
  static const uint8_t kTwoWay[] = {0, 8, 4, 12, 15, 1, 9, 5, 13, 16, 2, 10, 6, 14, 17, 3, 11, 7};
  if (calc == 9 && i < sizeof kOneWay) return kOneWay[i];
  if (calc == 10 && i < sizeof kTwoWay) return kTwoWay[i];
  return i;
}

std::vector<WizardResultRow> WizardResultRows(int calc, int inputMode, const StatCalcSetup& record, bool flag,
                                              const std::vector<WizardArgValue>& arguments) {
  std::vector<WizardResultRow> rows;
  const StatCalcRecord* info = WizardRecord(calc);
  if (info == nullptr) return rows;
  const uint8_t* base = record.area + info->resultOffset;
  for (uint32_t i = 0; i < info->resultCount; ++i) {
    const uint32_t r = ResultRowOrder(calc, i);
    // This skips an order entry that points past the descriptors the calculation has.
    if (r >= info->resultCount) continue;
    const StatCalcEntry& entry = info->results[r];
    if (!WizardShowsResult(entry.group, inputMode, flag)) continue;
    uint32_t offset = 0;
    // The data lies in descriptor order, not display order, so the offset is summed anew for each
    // row. Descriptor 4 starts after the sizes of 0 to 3, including those that are not shown.
    for (uint32_t k = 0; k < r; ++k) offset += SWResultSize(info->results[k]);
    WizardResultRow row;
    // The id follows the descriptor and not the display position, so reordering the rows does not
    // change it.
    row.id = static_cast<int>(r) + 1;
    row.kind = entry.kind;
    row.group = entry.group;
    row.help = entry.helpMessage;
    row.label = StatCalcEntryLabel(entry);
    // An echo row takes its value from the field whose label matches, not from the record. The
    // first match ends the search, so if that argument is hidden the value stays empty.
    if (entry.group == kSWResultGroupEcho) {
      for (uint32_t a = 0; a < info->argumentCount; ++a) {
        if (row.label != StatCalcEntryLabel(info->arguments[a])) continue;
        if (WizardShowsArgument(info->arguments[a].group, inputMode) && a < arguments.size()) {
          row.value = arguments[a].text;
        }
        break;
      }
    } else if (entry.group == kSWResultGroupFilled && entry.kind == kSWResultMatrix) {
      row.value = WizardMatrixText(SWMatrixVariable(entry));
    } else if (entry.group != kSWResultGroupFilled && offset + SWResultSize(entry) <= sizeof record.area - info->resultOffset) {
      // The value is read only if it lies wholly inside the area; otherwise the row is still
      // added, with its label and an empty value.
      SWFormatResultValue(entry.kind, base + offset, &row.label, &row.value);
    }
    // For these kinds the text to show is the label. The copy must come after the formatting,
    // which builds the finished label for the two hypothesis kinds.
    if (entry.kind == kSWResultTwoSampleHypothesis || entry.kind == kSWResultSlopeHypothesis || entry.kind == kSWResultTitle) {
      row.value = row.label;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool WizardResultFlag(int calc, const StatCalcSetup& record, const std::vector<WizardArgValue>& arguments,
                      int inputMode) {
  // Calculations 10 and 19 take the flag from the collected record, so it must be filled before
  // this call; the others use the field contents.
  if (calc == 10) return record.type == 111;
  if (calc == 19) return record.area[0] == 0;
  const StatCalcRecord* info = WizardRecord(calc);
  if (info == nullptr) return false;
  for (uint32_t a = 0; a < info->argumentCount; ++a) {
    // The first On/Off argument that is shown decides, and position 1 means On. Without such an
    // argument the flag is false.
    if (info->arguments[a].kind != kArgOnOff || !WizardShowsArgument(info->arguments[a].group, inputMode)) continue;
    return a < arguments.size() && arguments[a].selected == 1;
  }
  return false;
}

std::string FormatWizardNumber(const OBCD& value) {
  // A number that carries an error code is shown as an empty text and is not formatted.
  if (BcdErrorCode(&value) != 0) return std::string();
  constexpr uint16_t kWidth = 9;
  char text[2 * kWidth + 1 + 8] = {};
  const uint8_t digits = shell::GetSetupFlag(1);
  // The setup flag is used twice: it is passed on as it is, and it selects 2 when it equals 1 and
  // 3 otherwise.
  ObcdToTextFormatted(&value, text, kWidth, static_cast<uint16_t>(digits == 1 ? 2 : 3), digits);
  return std::string(text);
}
