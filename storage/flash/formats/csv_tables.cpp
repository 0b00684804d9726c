/*
 * Moves tables between CSV files on the flash drive and calculator text. The format record in main
 * memory supplies the separator and decimal mark, which the caller loads into a CsvContext before
 * splitting or producing text. ImportCsv and ExportCsv let the installed screens choose a file and
 * leave its path in that context; after ImportCsv has returned the size, ReadCsvFile opens the
 * same path. NextField then walks the bytes one field per call, while ToCsvText does the reverse
 * conversion for export.
 */
#include "storage/flash/formats/csv_tables.h"

#include <algorithm>
#include <cstring>

#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/generated/csv_char_maps.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr char kFormatFolder[] = "system";
constexpr char kFormatItem[] = "CSV_FMAT";
constexpr uint8_t kFormatItemType = 78;
constexpr int kImportKind = 19;
constexpr int kExportKind = 20;
constexpr int kStorageTitle = 2298;
constexpr int kCsvDevice = 11;

// The one shared pointer to the installed screens, null until SetCsvScreens assigns through the
// returned reference. It is not owned here, so the installed object must outlive its use or be
// replaced with null.
CsvScreens*& Screens() {
  static CsvScreens* screens = nullptr;
  return screens;
}

void ShowError(int code) {
  if (Screens() != nullptr) Screens()->ShowErrorBox(code);
}

// Three of the four pairs pass: comma with point, semicolon with point, semicolon with comma. Two
// commas would make "1,5" ambiguous between one number and two fields.
bool ValidFormat(uint8_t separator, uint8_t decimal) {
  return (separator == ',' || separator == ';') && (decimal == '.' || decimal == ',') &&
         !(separator == ',' && decimal == ',');
}

// Chooses the file and fills the context's path: the dialog's answer.
int ChooseCsvFile(CsvContext& context, int kind) {
  std::string folder, file;
  // Without screens the answer is 0, which is neither dialog's accepting answer, so callers see a
  // cancelled choice and the old path stays.
  if (Screens() == nullptr) return 0;
  int answer = Screens()->ChooseFile(kind, kStorageTitle, kCsvDevice, folder, file);
  std::u16string path = BuildStoragePath(WidenText(folder), WidenText(file));
  // Clearing the whole buffer first and copying at most 264 characters keeps a terminator at the
  // end, even for a longer path, which is cut.
  std::fill(std::begin(context.path), std::end(context.path), u'\0');
  std::copy_n(path.begin(), std::min(path.size(), std::size(context.path) - 1), context.path);
  return answer;
}

// Whether the byte is part of a name or a quoted text next to an "i".
bool JoinsName(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '"' ||
         c == '.' || c >= 128;
}

// Whether the "i" at index i of the field that starts at start is the
// imaginary unit, as the export writes it ("3+4i", "-i", "2.5i"): no letter,
// underscore or quote before it in the field, no letter, digit, underscore,
// quote or point after it.
bool IsImaginaryUnitAt(const uint8_t* text, uint32_t length, uint32_t start, uint32_t i) {
  // The look back stops at the field's start, which also keeps i = 0 from reading before the
  // buffer. In "pi" the "p" rejects the "i"; in "3i" the digit is let through.
  if (i > start) {
    const uint8_t before = text[i - 1];
    const bool digit = before >= '0' && before <= '9';
    if (!digit && before != '.' && JoinsName(before)) return false;
  }
  return i + 1 >= length || !JoinsName(text[i + 1]);
}

}  // namespace

void SetCsvScreens(CsvScreens* screens) { Screens() = screens; }

int WriteCsvFormat(const uint8_t record[4]) {
  uint8_t type = 0;
  uint8_t* itemRecord = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t result;
  // The item is patched in place only when it already holds four bytes; a missing or shorter one
  // is stored anew with the right type and size.
  if (McsFindItem(kFormatFolder, kFormatItem, &type, &itemRecord, &data, &size) == kMcsOk && size >= 4)
    result = McsWriteItemData(kFormatFolder, kFormatItem, 0, 4, record);
  else
    result = McsStoreItem(kFormatFolder, kFormatItem, kFormatItemType, 4, record);
  return result == kMcsOk ? 0 : 4;
}

void GetCsvFormat(CsvContext& context) {
  uint8_t record[4] = {};
  if (McsReadItemData(kFormatFolder, kFormatItem, 0, 4, record) == kMcsOk && ValidFormat(record[0], record[1])) {
    context.separator = record[0];
    context.decimalMark = record[1];
    return;
  }
  // Also reached when the record is readable but holds a refused pair. The context gets the
  // defaults whether or not storing them succeeds.
  context.separator = ',';
  context.decimalMark = '.';
  const uint8_t fallback[4] = {',', '.', 0, 0};
  WriteCsvFormat(fallback);
}

CsvFormatChoice CsvFormatDialogInitial() {
  CsvFormatChoice choice;
  uint8_t record[4] = {};
  // Each mark is judged alone and nothing is written back, so a missing record just leaves both
  // selections at 0.
  if (McsReadItemData(kFormatFolder, kFormatItem, 0, 4, record) == kMcsOk) {
    if (record[0] == ';') choice.separatorIndex = 1;
    if (record[1] == ',') choice.decimalIndex = 1;
  }
  return choice;
}

int CsvFormatDialogOk(const CsvFormatChoice& choice) {
  uint8_t record[4] = {static_cast<uint8_t>(choice.separatorIndex > 0 ? ';' : ','),
                       static_cast<uint8_t>(choice.decimalIndex == 0 ? '.' : ','), 0, 0};
  // Selections 0 and 1 give two commas: the box is shown and the stored record stays as it was.
  if (record[0] == ',' && record[1] == ',') {
    ShowError(kCsvErrorSameMarks);
    return kCsvErrorSameMarks;
  }
  return WriteCsvFormat(record);
}

uint32_t ImportCsv(CsvContext& context) {
  if (ChooseCsvFile(context, kImportKind) != kCsvDialogOk) return 0;
  FlashPath flash;
  FlashEntryInfo info;
  if (flash.GetEntryInfo(context.path, &info) != 0) return 0;
  if (info.size == 0) ShowError(kCsvErrorDataSize);
  return info.size;
}

int32_t ReadCsvFile(const CsvContext& context, uint8_t* buffer, uint32_t size) {
  if (buffer == nullptr) return kFlashBadHandle;
  FlashPath flash;
  int32_t handle = flash.OpenFile(context.path, 1);
  // A handle of 0 is turned into an error code too, so a caller can take 0 bytes as an empty read
  // and a negative result as failure.
  if (handle <= 0) return handle < 0 ? handle : kFlashBadHandle;
  int32_t got = flash.ReadFile(handle, buffer, static_cast<int32_t>(std::min<uint32_t>(size, 0x7FFFFFFF)), 0);
  flash.CloseFile(handle);
  return got;
}

int ExportCsv(CsvContext& context, const uint8_t* bytes, uint32_t size) {
  if (ChooseCsvFile(context, kExportKind) != kCsvDialogExport) return 1;
  FlashPath flash;
  FlashEntryInfo info;
  uint64_t present = flash.GetEntryInfo(context.path, &info) == 0 ? info.size : 0;
  uint32_t free = 0;
  if (FlashPath::GetFreeSpace(u"fls0", &free) != 0) free = 0;
  // The old file's bytes count as available, and more than 4096 bytes must remain beyond the new
  // size. With no old file, 10000 bytes need at least 14097 free; the sum is taken in 64 bits so
  // it cannot wrap.
  if (uint64_t{size} + 4096 >= present + free) {
    ShowError(kCsvErrorNoStorage);
    return kCsvErrorNoStorage;
  }
  // The new contents replace the old file only once they are all written.
  int result = flash.WriteWholeFile(context.path, bytes, size);
  if (result == kFlashAccessDenied) {
    ShowError(kCsvErrorLocked);
    return kCsvErrorLocked;
  }
  return result;
}

// Returns the field converted to calculator text, with position left on the byte that ended it.
// With ';' and ',' as marks, "1,5;2" gives "1.5" with end 0 and position 3; called again from 4 it
// gives "2" with end 1. Rows and columns are counted on from the caller's values, with column 1 as
// the first of a line.
std::string NextField(const CsvContext& context, const uint8_t* text, uint32_t length, uint32_t& position,
                      int& row, int& column, int& exponent, int& end) {
  std::string field;
  exponent = 0;
  end = 1;
  if (text == nullptr || position >= length) return field;
  const uint32_t start = position;
  for (uint32_t i = position; i < length; ++i) {
    uint8_t c = text[i];
    // A NUL leaves position at the field's start and end at 1, so the caller must stop on end and
    // not on position.
    if (c == 0) return field;
    if (c == context.separator) {
      end = 0;
      ++column;
      position = i;
      return field;
    }
    if (c == 13 || c == 10) {
      end = 0;
      ++row;
      column = 1;
      // For a CR LF pair position rests on the LF, so the caller's single step passes both and no
      // empty row appears.
      position = (c == 13 && i + 1 < length && text[i + 1] == 10) ? i + 1 : i;
      return field;
    }
    if (c == context.decimalMark) {
      field += '.';
    } else if (c >= 128) {
      const uint8_t* mapped = kCsvImportMap[c - 128];
      field += static_cast<char>(mapped[0]);
      if (mapped[1] != 0) field += static_cast<char>(mapped[1]);
    } else if (c == 'E' && i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9' && i + 1 < length &&
               (text[i + 1] == '+' || text[i + 1] == '-')) {
      // Only an "E" between a digit and a sign is an exponent: "2E+5" sets the flag, while "2E5"
      // keeps its plain letter.
      field += '\xEE';
      field += '\x03';
      exponent = 1;
    } else if (c == 'i' && IsImaginaryUnitAt(text, length, start, i)) {
      field += '\xEE';
      field += '\x01';
    } else if (c != 9) {
      field += static_cast<char>(c);
    }
    if (i + 1 == length) position = i;
  }
  return field;
}

bool CsvTextHasNul(const uint8_t* text, uint32_t length) {
  return text != nullptr && length > 0 && std::memchr(text, 0, length) != nullptr;
}

std::string ToCsvText(const CsvContext& context, const uint8_t* text, uint32_t count) {
  std::string out;
  if (text == nullptr) return out;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t c = text[i];
    if (c < 0xEC || c > 0xEE) {
      if ((c == ',' && context.separator == ',') || (c == ';' && context.separator == ';'))
        out += ' ';
      else if (c == '.')
        out += static_cast<char>(context.decimalMark);
      else
        out += static_cast<char>(c);
      continue;
    }
    // A lead byte with no trail byte after it becomes a space.
    if (i + 1 >= count) {
      out += ' ';
      break;
    }
    // The trail byte is consumed here so that one equal to ',' or '.' is not taken for a mark on
    // the next pass. Each lead byte has 96 entries in the map: lead 0xED with trail 5 reads entry
    // 96 + 5 = 101.
    uint8_t trail = text[++i];
    if (trail < 96)
      out += static_cast<char>(kCsvExportMap[(c - 0xEC) * 96 + trail]);
    else if (c == 0xEC && trail == 0xEA)
      out += '+';
    else if (c == 0xEC && trail == 0xEB)
      out += '-';
    else if (c == 0xEE && trail == 0x92)
      out += '\x95';
    else
      out += ' ';
  }
  return out;
}

int VariableMissing(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  return McsFindItem(folder, name, &type, &record, &data, &size) == kMcsOk ? 0 : 4;
}
