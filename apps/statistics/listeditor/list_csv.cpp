#include "apps/statistics/listeditor/list_csv.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "framework/dialogs/files_screen.h"
#include "mathml/unicode_converter.h"
#include "numbers/complex_pair.h"
#include "platform/break_poll.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// The text of one element as a CSV field (before the file's conversion):
// numbers with all their digits, a text in double quotes, an expression as
// its text; empty for anything else.
std::string CsvElementText(int32_t column, uint32_t row) {
  ListCellValue value;
  if (!ListSysReadCell(column, row, &value)) return {};
  const uint8_t type = value.Type();
  if (type != kCellReal && type != kCellComplex && type != kCellText && type != kCellExpression) return {};
  const char* text = value.EditText();
  return text != nullptr ? std::string(text) : std::string();
}

// Calls fn(row, column, field) for every field of the text; stops when fn
// returns false.
template <typename Fn>
void ForEachCsvField(const CsvContext& context, const uint8_t* text, uint32_t length, Fn fn) {
  int row = 1, column = 1;
  uint32_t position = 0;
  while (position < length) {
    const int fieldRow = row, fieldColumn = column;
    int exponent = 0, end = 0;
    const std::string field = NextField(context, text, length, position, row, column, exponent, end);
    if (!fn(fieldRow, fieldColumn, field)) return;
    if (end != 0) return;
    ++position;
  }
}

// The setup's complex mode set to Complex for a scope, put back after.
class ComplexSetting {
 public:
  ComplexSetting() : saved_(CasGetComplexMode()) { CasSetComplexMode(2); }
  ~ComplexSetting() { CasSetComplexMode(saved_); }
  ComplexSetting(const ComplexSetting&) = delete;
  ComplexSetting& operator=(const ComplexSetting&) = delete;

 private:
  int saved_;
};

// The field evaluated approximately as a real or complex number. A file
// holds numbers as they are: one that the current mode refuses as not real
// (a complex number a calculator in complex mode wrote) is read in complex
// mode, as the complex number it is.
bool EvaluateCsvNumber(const std::string& text, ListCellValue* value) {
  std::vector<uint8_t> tokens(30720);
  uint32_t length = 0, errorPos = 0;
  if (TokeniseText(text.c_str(), tokens.data(), &length, &errorPos) != 0) return false;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  uint32_t kind = CasEvaluateTextToNumber(text.c_str(), &record, &image, &status, 1);
  CasHeapReset();
  if (kind == 3 && status == kCasErrNonRealInCalc) {
    const ComplexSetting complex;
    record = CasNumberRecord{};
    image = nullptr;
    kind = CasEvaluateTextToNumber(text.c_str(), &record, &image, &status, 1);
    CasHeapReset();
  }
  if (kind != 0) return false;
  const CBCD pair{record.re, record.im};
  const uint16_t real = BcdComplexIsReal(&pair);
  if (real == 240) return false;
  if (real == 2) {
    value->SetComplex(record.re, record.im);
  } else {
    value->SetReal(record.re);
  }
  return true;
}

// The calculator characters a numeric field may hold besides ASCII digits,
// '.', signs, operators and parentheses.
const std::vector<std::string>& CsvNumericCharacters() {
  static const std::vector<std::string> kCharacters = [] {
    std::vector<std::string> list{"\xEE\x03", "\xEC\xEA", "\xEC\xEB"};
    for (const char* utf8 : {"\xC3\x97", "\xC3\xB7", "\xE2\x88\x92", "\xCF\x80", "\xE2\x85\x87", "\xE2\x85\x88"})
      list.push_back(CalcTextFromUtf8(utf8));
    return list;
  }();
  return kCharacters;
}

}  // namespace

std::string ListsCsvText(const CsvContext& context) {
  ListSysEnsure();
  const int32_t count = static_cast<int32_t>(ListSysCount());
  uint32_t rows = 0;
  int32_t last = 0;
  for (int32_t column = 1; column <= count; ++column) {
    const uint32_t length = ListSysColumnLength(column);
    if (length == 0) continue;
    rows = std::max(rows, length);
    last = column;
  }
  std::string out;
  if (rows == 0) return out;
  out.reserve(1000);
  for (uint32_t row = 1; row <= rows; ++row) {
    for (int32_t column = 1; column <= last; ++column) {
      std::string field;
      if (row <= ListSysColumnLength(column)) {
        const std::string text = CsvElementText(column, row);
        field = ToCsvText(context, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
        if (field == "Undefined") field.clear();
      }
      out += field;
      if (column < last) out += static_cast<char>(context.separator);
    }
    out += "\r\n";
  }
  return out;
}

int32_t SaveLists() {
  CsvContext context;
  GetCsvFormat(context);
  const std::string text = ListsCsvText(context);
  if (text.empty()) return 0;
  return ExportCsv(context, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
}

bool CsvFieldIsNumeric(const std::string& field) {
  if (field.empty()) return false;
  const std::vector<std::string>& extra = CsvNumericCharacters();
  for (size_t i = 0; i < field.size();) {
    const char c = field[i];
    if ((c >= '0' && c <= '9') || std::strchr(".+-*/^()ie", c) != nullptr) {
      ++i;
      continue;
    }
    bool matched = false;
    for (const std::string& mark : extra) {
      if (!mark.empty() && field.compare(i, mark.size(), mark) == 0) {
        i += mark.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

int32_t CheckCsvTable(const CsvContext& context, const uint8_t* text, uint32_t length) {
  int32_t code = 0;
  ForEachCsvField(context, text, length, [&](int row, int column, const std::string&) {
    if (row > kCsvMaxRow || column > kCsvMaxColumn) code = kCsvErrorDataSize;
    return code == 0;
  });
  return code;
}

int32_t ImportCsvFields(const CsvContext& context, const uint8_t* text, uint32_t length) {
  ListSysEnsure();
  int32_t code = 0;
  std::vector<bool> read(kCsvMaxColumn + 1, false);
  ForEachCsvField(context, text, length, [&](int row, int column, const std::string& field) {
    if (platform::PollCalculationBreak() != 0) {
      code = -1;
      return false;
    }
    if (row > kCsvMaxRow || column > kCsvMaxColumn) {
      code = kCsvErrorDataSize;
      return false;
    }
    // A column of the file replaces its list whole: the list starts empty,
    // so that a file shorter than the list keeps none of its tail.
    char folder[9] = {}, name[9] = {};
    const bool named = ListSysGetColumn(column, folder, name) && name[0] != 0;
    if (!read[static_cast<size_t>(column)] && (named || !field.empty())) {
      read[static_cast<size_t>(column)] = true;
      if (named) {
        // The list the column names (list1 to list6 of "system" among them).
        ListSysCreateColumnList(column);
      } else {
        // A new list "list" and the column's number, in the column's
        // folder, else in "main" (no list is created in "system").
        if (folder[0] == 0 || std::strcmp(folder, "system") == 0) std::strcpy(folder, "main");
        const std::string created = "list" + std::to_string(column);
        if (ListCreateEmpty(folder, created.c_str())) ListSysSetColumn(column, folder, created.c_str());
      }
    }
    if (field.empty()) return true;
    // Only plain numbers are evaluated: anything else (a variable, an
    // assignment, a program call) is read as "0", as a field that is no
    // number.
    ListCellValue value;
    if (!(CsvFieldIsNumeric(field) && EvaluateCsvNumber(field, &value)) && !EvaluateCsvNumber("0", &value)) return true;
    if (!ListSysWriteCell(column, static_cast<uint32_t>(row), value)) {
      code = 4;
      return false;
    }
    return true;
  });
  return code;
}

int32_t LoadLists(const std::function<void()>& reset) {
  CsvContext context;
  GetCsvFormat(context);
  const uint32_t size = ImportCsv(context);
  if (size == 0) return 1;
  std::vector<uint8_t> buffer;
  try {
    buffer.assign(size + 1, 0);
  } catch (const std::bad_alloc&) {
    shell::ShowErrorBox(4, 0);
    return 4;
  }
  const int32_t read = ReadCsvFile(context, buffer.data(), size);
  if (read < 0 || static_cast<uint32_t>(read) != size) {
    shell::ShowErrorBox(kCsvErrorDataSize, 0);
    return kCsvErrorDataSize;
  }
  // The whole file is checked first, so that a file that cannot be
  // imported leaves the lists and settings as they were.
  int32_t code = CheckCsvTable(context, buffer.data(), size);
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return code;
  }
  if (reset) reset();
  shell::BusyBegin();
  code = ImportCsvFields(context, buffer.data(), size);
  shell::IdleNotify();
  if (code > 0) {
    shell::ShowErrorBox(code, 0);
  } else if (CsvTextHasNul(buffer.data(), size)) {
    // Read as the reading of fields has it, up to the NUL byte; the user is
    // told that the rest of the file was not.
    shell::ShowMessageBox(shell::MessageTextOr(kCsvOpenTitleMessage, "Open CSV"), kCsvReadInPartText,
                          shell::kBoxStyleError);
  }
  return code;
}

namespace {

class ListCsvScreens : public CsvScreens {
 public:
  // The storage file dialog of the flash drive through the framework's
  // service; the chosen folder and file come back in calculator text.
  int ChooseFile(int kind, int titleMessage, int device, std::string& folder, std::string& file) override {
    QVString item(file.c_str());
    QVString where(folder.c_str());
    const int answer = RunFlashFilesScreen(item, where, kind, device, static_cast<uint16_t>(titleMessage));
    folder = where.Text();
    file = item.Text();
    return answer;
  }
  void ShowErrorBox(int code) override { shell::ShowErrorBox(code, 0); }
};

}  // namespace

void InstallListCsvScreens() {
  static ListCsvScreens screens;
  SetCsvScreens(&screens);
}
