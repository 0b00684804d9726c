// CSV tables on the flash drive: the format setting "CSV_FMAT" (field
// separator and decimal mark) and its dialog's rules, choosing the file,
// reading and writing its bytes, splitting text into fields and turning
// calculator text into CSV text, with the map between the PC's 8-bit
// characters and the calculator's two-byte characters.
#pragma once

#include <cstdint>
#include <string>

struct CsvContext {
  char16_t path[265] = {};
  uint8_t separator = ',';
  uint8_t decimalMark = '.';
};

// Error boxes of the CSV services.
constexpr int kCsvErrorLocked = 47;         // "Locked or Protected"
constexpr int kCsvErrorNoStorage = 143;     // "Insufficient Storage Memory"
constexpr int kCsvErrorDataSize = 155;      // "Invalid Data Size."
constexpr int kCsvErrorSameMarks = 157;     // separator and decimal mark both ','
constexpr int kCsvDialogOk = 1002;          // the import dialog's answer
constexpr int kCsvDialogExport = 1006;      // the export dialog's answer

// What the CSV services need from the screens: the storage file dialog and
// the system error box. The GUI installs its own; without one nothing is
// chosen and no box is shown.
class CsvScreens {
 public:
  virtual ~CsvScreens() = default;
  // Runs the storage file dialog; returns its answer and the chosen folder
  // (empty for the root) and file name in calculator text.
  virtual int ChooseFile(int storageKind, int titleMessage, int device, std::string& folder, std::string& file) = 0;
  virtual void ShowErrorBox(int code) = 0;
};
void SetCsvScreens(CsvScreens* screens);

// Reads "CSV_FMAT" into the context; a missing or unreadable record gives
// ',' and '.' and is written as the default.
void GetCsvFormat(CsvContext& context);
// Stores the 4-byte record: 0, or 4 when it could not be written.
int WriteCsvFormat(const uint8_t record[4]);

// The format dialog's rules: the initial selections (0 or 1 each) and the
// OK button: 0 stored, 157 both marks ',' (the dialog stays open), 4 not
// stored.
struct CsvFormatChoice {
  int separatorIndex = 0;  // 0 ',', 1 ';'
  int decimalIndex = 0;    // 0 '.', 1 ','
};
CsvFormatChoice CsvFormatDialogInitial();
int CsvFormatDialogOk(const CsvFormatChoice& choice);

// The size of the chosen file (0 when cancelled, missing or empty; an empty
// file shows box 155); the context's path names it.
uint32_t ImportCsv(CsvContext& context);
// Reads size bytes of the context's file from position 0: the bytes read,
// or a negative flash code.
int32_t ReadCsvFile(const CsvContext& context, uint8_t* buffer, uint32_t size);
// Writes the bytes to the chosen file so that a failed write leaves any old
// file whole: 0 written, 1 cancelled, or the error box's code (143, 47) or
// a flash code.
int ExportCsv(CsvContext& context, const uint8_t* bytes, uint32_t size);

// One field from position on (see the .cpp); the caller advances past the
// separator or line end at position before the next call. An "i" that
// stands as a number's imaginary unit ("3+4i", "-i", not "pi" or "i2")
// reads as the calculator's imaginary unit, as the export writes it.
std::string NextField(const CsvContext& context, const uint8_t* text, uint32_t length, uint32_t& position,
                      int& row, int& column, int& exponent, int& end);
// NextField ends the reading at a NUL byte as at the end of the file: true
// when the text holds one, so that an import that read it can tell the user
// (kCsvReadInPartText) the file was read only up to there.
bool CsvTextHasNul(const uint8_t* text, uint32_t length);
// This program's own message (the calculator's message table has none for
// it).
inline constexpr const char* kCsvReadInPartText = "The file was read only up to a NUL character.";
// The title of its box: the command's own name, "Open CSV" (message 2818).
inline constexpr int32_t kCsvOpenTitleMessage = 2818;
// Calculator text to CSV text: the separator becomes a space, '.' the
// decimal mark, two-byte characters one PC byte.
std::string ToCsvText(const CsvContext& context, const uint8_t* text, uint32_t count);

// 0 when the main-memory variable exists, else 4.
int VariableMissing(const char* folder, const char* name);
