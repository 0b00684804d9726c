/*
 * Stores and checks the block that names the application and version of stored data. The
 * constructor sets the expected names, Write puts them into fixed-width zero-padded fields, and
 * Read takes the same fields in the same order, comparing the names unless the check is switched
 * off. Both sides report trouble through the file's error state, so callers test that afterwards.
 */
#include "storage/stream/qv_file_signature.h"

#include <cstring>

#include "storage/objects/calc_text.h"
#include "storage/files/compressable_file_system.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// The first n characters of a text (a two-byte character counts once).
std::string LeftChars(const char* text, size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  size_t at = 0;
  // A lead byte right before the terminator counts as one byte, so the step cannot pass the end.
  for (size_t chars = 0; p[at] != 0 && chars < n; ++chars) at += (CalcIsLead(p[at]) && p[at + 1] != 0) ? 2 : 1;
  return std::string(reinterpret_cast<const char*>(p), at);
}

}  // namespace

QVFileSignature::QVFileSignature(const char* firstName, const char* secondName, uint8_t versionA, uint8_t versionB)
    : versionA_(versionA), versionB_(versionB) {
  firstName_ = firstName != nullptr ? firstName : "";
  secondName_ = secondName != nullptr ? secondName : "";
  if (firstName_.size() > kFirstNameBytes) firstName_ = LeftChars(firstName_.c_str(), kFirstNameBytes - 1);
  if (secondName_.size() > kSecondNameBytes) secondName_ = LeftChars(secondName_.c_str(), kSecondNameBytes - 1);
}

void QVFileSignature::Write(QVWriteFile& file) const {
  // The constructor cuts by characters, not bytes: 11 two-byte characters still take 22 bytes and
  // are refused here, before any byte goes out.
  if (firstName_.size() > kFirstNameBytes || secondName_.size() > kSecondNameBytes) {
    file.SetMessageError(kStreamErrorUnknownType);
    return;
  }
  if (!file.IsOk()) return;
  // Single bytes and the two name fields as one write each: the codec's
  // loads (and so the compressed bytes) follow the writes.
  file.WriteByte(kFirstNameBytes);
  file.WriteByte(kSecondNameBytes);
  file.WriteByte(formatA_);
  file.WriteByte(formatB_);
  char first[kFirstNameBytes] = {};
  std::memcpy(first, firstName_.data(), firstName_.size());
  file.WriteBytes(first, kFirstNameBytes);
  char second[kSecondNameBytes] = {};
  std::memcpy(second, secondName_.data(), secondName_.size());
  file.WriteBytes(second, kSecondNameBytes);
  file.WriteByte(versionA_);
  file.WriteByte(versionB_);
}

void QVFileSignature::Read(QVReadFile& file) {
  if (file.ReadByte() > kFirstNameBytes) file.SetFormatError();
  if (file.ReadByte() > kSecondNameBytes) file.SetFormatError();
  if (!file.IsOk()) return;
  formatA_ = file.ReadByte();
  formatB_ = file.ReadByte();
  // One byte more than the field, so that a name filling all 12 bytes still ends in a zero for
  // strcmp.
  char first[kFirstNameBytes + 1] = {};
  file.ReadBytes(first, kFirstNameBytes);
  if (!file.IsOk()) return;
  if (check_ && std::strcmp(first, firstName_.c_str()) != 0) {
    file.SetError(kQVErrorWrongType);
    return;
  }
  // With the check off, this is where the stored name replaces the signature's own.
  firstName_ = first;
  char second[kSecondNameBytes + 1] = {};
  file.ReadBytes(second, kSecondNameBytes);
  if (!file.IsOk()) return;
  if (check_ && std::strcmp(second, secondName_.c_str()) != 0) {
    file.SetError(kQVErrorWrongType);
  } else {
    secondName_ = second;
  }
  versionA_ = file.ReadByte();
  versionB_ = file.ReadByte();
}
