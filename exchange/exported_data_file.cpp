/*
 * Turns one exported item into a checked file and back. Writing sends the magic, tag, names,
 * header and data through one CheckedStream and closes with its check byte; reading loads the
 * whole file, lets CheckExchangeRecord judge it and then copies the parts into the record. The tag
 * is the sign of success: it is cleared first and set last.
 */
#include "exchange/exported_data_file.h"

#include <cerrno>
#include <cstring>

#include "exchange/memory_type_names.h"
#include "platform/files/files.h"
#include "storage/files/checked_stream.h"
#include "storage/flash/flash_text.h"

namespace exchange {
namespace {

constexpr size_t kMaxNameBytes = 254;  // the length byte holds the name and its 0 byte

// The caller must make sure that four bytes exist from at on. Bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

std::string WriteFailureReason(int hostError) {
  if (hostError == EPERM) return "it is not a plain file";
  return hostError != 0 ? std::strerror(hostError) : "the write failed";
}

bool WriteExportedDataFile(const std::string& path, uint32_t tag, const std::string& folder, const std::string& name,
                           const std::string& header, const std::string& data, int* hostError) {
  if (hostError != nullptr) *hostError = 0;
  if (folder.size() > kMaxNameBytes || name.size() > kMaxNameBytes) return false;
  if (header.empty() || data.empty() || header.size() > UINT32_MAX || data.size() > UINT32_MAX) return false;
  CheckedStream stream(path, true);
  stream.WriteRaw(kExchangeMagic, kExchangeMagicBytes);
  stream.WriteU32(tag);
  // The stored length counts the ending 0 byte, so "main" is written as 5 and then five bytes. The
  // 254 limit keeps this sum within one byte.
  stream.WriteU8(static_cast<uint8_t>(folder.size() + 1));
  stream.WriteRaw(folder.c_str(), static_cast<uint32_t>(folder.size() + 1));
  stream.WriteU8(static_cast<uint8_t>(name.size() + 1));
  stream.WriteRaw(name.c_str(), static_cast<uint32_t>(name.size() + 1));
  stream.WriteU32(static_cast<uint32_t>(header.size()));
  stream.WriteRaw(header.data(), static_cast<uint32_t>(header.size()));
  stream.WriteU32(static_cast<uint32_t>(data.size()));
  stream.WriteRaw(data.data(), static_cast<uint32_t>(data.size()));
  // Finish runs before its result is written, so the check byte covers what came before it and not
  // itself.
  stream.WriteU8(stream.Finish());
  stream.Close();
  // Asked after Close, so that a failure while closing counts too.
  if (hostError != nullptr) *hostError = stream.HostError();
  return stream.IsGood();
}

bool ReadExportedDataFile(ExportedDataRecord& record, const std::string& path) {
  // The other fields keep their old values on failure, so callers must go by the answer or the
  // tag.
  record.tag = 0;
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, kExchangeMaxFileBytes)) return false;
  ExchangeRecord checked;
  if (CheckExchangeRecord(bytes, checked) != 0) return false;
  if (checked.dataLength == 0) return false;
  if (!checked.storageFile && BigEndian32(checked.header, 32) != checked.dataLength) return false;
  record.folder = checked.storageFile ? TransliterateNameForHost(checked.folder) : checked.folder;
  record.name = checked.storageFile ? TransliterateNameForHost(checked.item) : checked.item;
  record.header = checked.header;
  record.data = bytes.substr(checked.dataPosition, checked.dataLength);
  record.tag = checked.storageFile ? kExchangeTagStorage : kExchangeTagMainMemory;
  return true;
}

std::string GetRecordTypeText(const ExportedDataRecord& record) {
  if (record.tag == kExchangeTagStorage) return "Worksheaf";
  // The length is tested before byte 36 is read.
  if (record.tag != kExchangeTagMainMemory || record.header.size() < kMainMemoryHeaderBytes) return "";
  return MemoryTypeName(static_cast<uint8_t>(record.header[36]));
}

}  // namespace exchange
