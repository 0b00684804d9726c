// The financial format settings: nine bytes that choose the conventions of
// the financial calculations, kept in the main-memory item "FinaForm" of
// folder "system" (item type 78) behind the signature ("Financial",
// "Format", 1, 0), a count byte and the bytes.
//
//   0 payment date      0 end of period, 1 beginning            default 0
//   1 days in year      0 365 days, 1 360 days                          0
//   2 odd period        0 compound, 1 simple, 2 none                    2
//   3 bond compounding  0 annual, 1 semi-annual                         0
//   4 bond interval     0 dates, 1 term                                 1
//   5 break-even profit 0 amount, 1 ratio                               0
//   6 break-even value  0 quantity, 1 sales                             0
//   7 date format       0 mdy, 1 dmy, 2 ymd                             0
//   8 application flag  0 or 1                                          1
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"
#include "storage/stream/qv_file_signature.h"

class QVReadFile;
class QVWriteFile;

inline constexpr int kFinancialFormatBytes = 9;
inline constexpr uint8_t kFinancialFormatItemType = 78;

class FinancialFormat {
 public:
  FinancialFormat() { SetDefaults(); }
  FinancialFormat(const FinancialFormat& other) = default;
  FinancialFormat& operator=(const FinancialFormat& other);
  virtual ~FinancialFormat() = default;

  // The byte, or -1 for an index outside 0..8.
  int Get(int index) const;
  // Stores the byte for an index in 0..8; nothing otherwise.
  void Set(int index, uint8_t value);
  void SetDefaults();
  // A signed count byte c, then one byte for each index below min(c, 9),
  // each only while the file reports no error; a negative count reads
  // nothing. Bytes not read keep their values.
  void Read(QVReadFile& file);
  // The count 9 and the nine bytes.
  void Write(QVWriteFile& file) const;
  static QVFileSignature Signature();

  // The format dialogs show some bytes in the opposite order to the stored
  // values; these translate (indexes 2, 7 and 8 pass unchanged).
  static int ToUiValue(int index, int stored);
  static int FromUiValue(int index, int dialog);

 private:
  uint8_t bytes_[kFinancialFormatBytes];
};

// Reads the record of an item (by default "system"/"FinaForm") into format
// without storing anything back: a missing item, a wrong type or signature
// leaves the defaults.
void ReadFinancialFormatItem(FinancialFormat& format, const char* item = "FinaForm", const char* folder = "system");

// The dialog side's view of a record it does not own.
class FinancialFormatUiAccess {
 public:
  void Attach(FinancialFormat* format) { format_ = format; }
  // ToUiValue of the byte (of -1 above index 8).
  int GetUiValue(int index) const;
  // Stores FromUiValue in the byte for an index in 0..8.
  void SetUiValue(int index, int dialog);

 private:
  FinancialFormat* format_ = nullptr;
};

// A record bound to its main-memory item: constructing loads it (a missing
// item, a wrong type or signature leaves the defaults), destroying stores
// it (a failing store, memory full for one, leaves the item as it was).
class FinancialFormatSettings : public FinancialFormat {
 public:
  FinancialFormatSettings();
  ~FinancialFormatSettings() override;
  FinancialFormatSettings(const FinancialFormatSettings&) = delete;
  FinancialFormatSettings& operator=(const FinancialFormatSettings&) = delete;

 private:
  void Load();
  void Store() const;

  QVString itemName_;
  QVString folderName_;
};

// Each access loads and stores the record once.
int FinancialFormatGet(int index);
int FinancialFormatSet(int index, uint8_t value);
void FinancialFormatReset();
