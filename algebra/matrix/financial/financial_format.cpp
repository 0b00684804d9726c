/*
 * Keeps nine setting bytes in memory and in a stored item, and translates some of them for the
 * dialogs. FinancialFormatSettings ties the two together: its constructor loads the item and its
 * destructor stores it, so the free functions at the end only create one, touch a byte and let it
 * go out of scope. Reading starts from the defaults, so whatever the item does not supply keeps a
 * valid value.
 */
#include "algebra/matrix/financial/financial_format.h"

#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint8_t kDefaults[kFinancialFormatBytes] = {0, 0, 2, 0, 1, 0, 0, 0, 1};

// (dialog value, stored value) pairs of the translated indexes; -1 where
// the index passes unchanged.
constexpr int kUiPairs[kFinancialFormatBytes][2] = {{0, 1}, {0, 1}, {-1, -1}, {0, 0}, {0, 1},
                                                    {0, 0}, {0, 0}, {-1, -1}, {-1, -1}};

// The -1 pairs mark indexes whose value is not swapped; an index outside the table is also passed
// through unchanged.
bool Translated(int index) { return index >= 0 && index < kFinancialFormatBytes && kUiPairs[index][0] >= 0; }

void WriteRecord(QVWriteFile& file, const FinancialFormat& format) {
  FinancialFormat::Signature().Write(file);
  format.Write(file);
}

}  // namespace

FinancialFormat& FinancialFormat::operator=(const FinancialFormat& other) {
  // Only the bytes are copied.
  if (this != &other) {
    for (int k = 0; k < kFinancialFormatBytes; ++k) bytes_[k] = other.bytes_[k];
  }
  return *this;
}

int FinancialFormat::Get(int index) const {
  return index >= 0 && index < kFinancialFormatBytes ? bytes_[index] : -1;
}

void FinancialFormat::Set(int index, uint8_t value) {
  if (index >= 0 && index < kFinancialFormatBytes) bytes_[index] = value;
}

void FinancialFormat::SetDefaults() {
  for (int k = 0; k < kFinancialFormatBytes; ++k) bytes_[k] = kDefaults[k];
}

void FinancialFormat::Read(QVReadFile& file) {
  // The count is signed: a stored 0xFF becomes -1 and the loop does not run. A count above nine is
  // cut to nine so that bytes_ is not overrun.
  const int count = static_cast<int8_t>(file.ReadByte());
  const int n = count < kFinancialFormatBytes ? count : kFinancialFormatBytes;
  for (int k = 0; k < n; ++k) {
    if (!file.IsOk()) return;
    const uint8_t value = file.ReadByte();
    // The second check keeps a byte from a failed read out of the record.
    if (!file.IsOk()) return;
    bytes_[k] = value;
  }
}

void FinancialFormat::Write(QVWriteFile& file) const {
  file.WriteByte(kFinancialFormatBytes);
  file.WriteBytes(bytes_, kFinancialFormatBytes);
}

QVFileSignature FinancialFormat::Signature() { return QVFileSignature("Financial", "Format", 1, 0); }

int FinancialFormat::ToUiValue(int index, int stored) {
  if (!Translated(index)) return stored;
  // Each translated byte has two states, so one pair defines both directions. Index 0 has the pair
  // (0, 1): stored 1 shows as 0, and any other stored value shows as 1.
  return stored == kUiPairs[index][1] ? kUiPairs[index][0] : 1 - kUiPairs[index][0];
}

int FinancialFormat::FromUiValue(int index, int dialog) {
  if (!Translated(index)) return dialog;
  // The inverse of ToUiValue for 0 and 1: at index 0, dialog 0 is stored as 1 and dialog 1 as 0.
  return dialog == kUiPairs[index][0] ? kUiPairs[index][1] : 1 - kUiPairs[index][1];
}

int FinancialFormatUiAccess::GetUiValue(int index) const {
  if (format_ == nullptr) return -1;
  return FinancialFormat::ToUiValue(index, format_->Get(index));
}

void FinancialFormatUiAccess::SetUiValue(int index, int dialog) {
  if (format_ == nullptr || index < 0 || index >= kFinancialFormatBytes) return;
  format_->Set(index, static_cast<uint8_t>(FinancialFormat::FromUiValue(index, dialog)));
}

FinancialFormatSettings::FinancialFormatSettings() : itemName_("FinaForm"), folderName_("system") { Load(); }

FinancialFormatSettings::~FinancialFormatSettings() {
  // A destructor must not throw: a host allocation failure inside the
  // writer leaves the item as it was.
  try {
    Store();
  } catch (...) {
  }
}

void FinancialFormatSettings::Load() { ReadFinancialFormatItem(*this, itemName_.Text(), folderName_.Text()); }

void ReadFinancialFormatItem(FinancialFormat& format, const char* item, const char* folder) {
  // The defaults must come first, because a failed open or signature check skips Read and a short
  // record fills only the leading bytes.
  format.SetDefaults();
  QVReadMCSFile file(item, folder, kFinancialFormatItemType);
  QVFileSignature signature = FinancialFormat::Signature();
  signature.Read(file);
  if (file.IsOk()) format.Read(file);
}

void FinancialFormatSettings::Store() const {
  QVWriteMCSFile file(itemName_.Text(), folderName_.Text(), kFinancialFormatItemType);
  // The same record is written before and after Open; both passes go through WriteRecord so that
  // they produce identical bytes.
  WriteRecord(file, *this);
  file.Open();
  WriteRecord(file, *this);
  file.CloseItem();
}

int FinancialFormatGet(int index) {
  FinancialFormatSettings settings;
  return settings.Get(index);
}

// The store happens when settings is destroyed at the return. The result is 1 even for an index
// that Set ignores.
int FinancialFormatSet(int index, uint8_t value) {
  FinancialFormatSettings settings;
  settings.Set(index, value);
  return 1;
}

void FinancialFormatReset() {
  FinancialFormatSettings settings;
  settings.SetDefaults();
}
