/*
 * Stores the table turned on its side: a table column is a matrix row, and a table row takes two
 * neighbouring matrix columns, text first and number second. Writers count cells from 0 and
 * readers from 1, so the readers shift their indexes before they reach the matrix.
 */
#include "apps/graphtable/summary/summary_record.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "apps/graphtable/summary/summary_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_value_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint32_t kNumberSize = 12;

}  // namespace

// Three columns and five rows make a 3 by 10 matrix. Zero rows give the same code as a failed
// creation.
int32_t CreateSummaryRecord(uint32_t columns, uint32_t rows) {
  if (rows == 0 || McsCreateMatrix(kSummaryFolder, kSummaryRecord, 4, columns, 2 * rows, kElementImage) != 0)
    return kSummaryNoMemory;
  return 0;
}

void DeleteSummaryRecord() { McsDeleteItem(kSummaryFolder, kSummaryRecord); }

// Matrix rows come back as table columns, and the matrix columns are halved. Both outputs are left
// untouched on failure.
bool SummaryTableSize(uint32_t* columns, uint32_t* rows) {
  uint16_t matrixRows = 0, matrixColumns = 0;
  if (McsGetMatrixSize(kSummaryFolder, kSummaryRecord, nullptr, nullptr, nullptr, &matrixRows, &matrixColumns) != 0)
    return false;
  *columns = matrixRows;
  *rows = matrixColumns / 2u;
  return true;
}

bool SummaryRecordExists() {
  uint32_t columns = 0, rows = 0;
  return SummaryTableSize(&columns, &rows);
}

// The slot is filled with zeros, so the copy needs no terminator of its own: 3 characters take 4
// bytes, 4 characters take 8. When the number's write fails, the text is already stored.
int32_t WriteSummaryCell(uint32_t c, uint32_t r, const std::string& text, const OBCD* value) {
  // The text with its terminating zero, in (length + 4) rounded down to 4.
  std::vector<char> slot((text.size() + 4) & ~size_t{3}, 0);
  std::memcpy(slot.data(), text.data(), text.size());
  if (McsWriteMatrixElement(kSummaryFolder, kSummaryRecord, static_cast<uint32_t>(slot.size()), c, 2 * r,
                            kElementImage, slot.data()) != 0)
    return kSummaryNoMemory;
  OBCD number{};
  if (value != nullptr) number = *value;
  else BcdSetError(kSummaryNoValue, &number);
  if (McsWriteMatrixElement(kSummaryFolder, kSummaryRecord, kNumberSize, c, 2 * r + 1, kElementReal, number.b) != 0)
    return kSummaryNoMemory;
  return 0;
}

// Cell (2, 3) has its text at matrix position (1, 4) and its number at (1, 5). A zero index is
// refused first, because the unsigned subtraction would wrap.
std::string ReadSummaryText(uint32_t t, uint32_t r, bool asNumber, uint32_t cellChars) {
  if (t == 0 || r == 0) return "";
  if (!asNumber) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    if (McsGetMatrixElement(kSummaryFolder, kSummaryRecord, t - 1, 2 * r - 2, &size, &data, &type) != 0 ||
        data == nullptr)
      return "";
    const char* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, size));
  }
  OBCD value{};
  uint8_t type = 0;
  if (McsReadMatrixElement(kSummaryFolder, kSummaryRecord, kNumberSize, t - 1, 2 * r - 1, &type, value.b) != 0)
    return "";
  if (BcdClassify(&value) == kBcdClassError) return "Error";
  const uint8_t format = shell::GetSetupFlag(0), digits = shell::GetSetupFlag(1);
  char text[128] = {};
  const uint16_t width = static_cast<uint16_t>(cellChars);
  // The digits are capped at two less than the cell's width: 9 digits in a 6-character cell become
  // 4.
  if (format == 1)
    FormatNumberToWidth(value, text, width, 0, std::min<uint32_t>(digits, cellChars > 2 ? cellChars - 2 : 0));
  else if (format == 2)
    FormatNumberToWidth(value, text, width, 1, digits);
  else
    FormatNumberToWidth(value, text, width, digits == 1 ? 2 : 3, digits);
  return text;
}

OBCD ReadSummaryValue(uint32_t t, uint32_t r) {
  OBCD value{};
  uint8_t type = 0;
  if (t == 0 || r == 0 ||
      McsReadMatrixElement(kSummaryFolder, kSummaryRecord, kNumberSize, t - 1, 2 * r - 1, &type, value.b) != 0)
    BcdSetError(kSummaryNoValue, &value);
  return value;
}

}  // namespace graphtable
