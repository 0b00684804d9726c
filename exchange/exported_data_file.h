// Folder exchange: the desktop program's exchange layer (above the host's
// services; it calls storage, the system shell and the GUI kit).
//
// The exported-data file (.qxz) as the desktop program opens and rewrites
// it: one main-memory variable or one storage-memory file with its folder,
// name, header block and data block. The bytes are the exchange-file record
// of storage/flash/formats/exchange_record.h; this is its reader and writer over
// host files, and the record that the import and the re-export pass on.
#pragma once

#include <cstdint>
#include <string>

#include "storage/flash/formats/exchange_record.h"

namespace exchange {

// One exported item. Constructed empty: tag 0, no names, no blocks.
struct ExportedDataRecord {
  uint32_t tag = 0;      // kExchangeTagMainMemory ('_MCS') or kExchangeTagStorage ('_FLS')
  std::string folder;    // main-memory folder, or the storage folder
  std::string name;      // variable or file name
  int32_t appIndex = 0;  // application to start after the import (0 none); set by the import
  std::string header;    // header block
  std::string data;      // data block: the item's bytes

  std::string GetFolder() const { return folder; }
  std::string GetName() const { return name; }
};

// Writes the file (replacing an old one only once every byte is written; a
// failure leaves it as it was). False for an empty header or data block, a
// folder or name of 255 bytes or more, or any failed write; hostError, when
// given, receives the host's errno value of a failed write (else 0).
// Why a write on the computer failed, from the host's errno value, as the
// boxes say it ("it is not a plain file" for EPERM, "the write failed" for 0).
std::string WriteFailureReason(int hostError);

bool WriteExportedDataFile(const std::string& path, uint32_t tag, const std::string& folder, const std::string& name,
                           const std::string& header, const std::string& data, int* hostError = nullptr);

// Reads and checks a file (at most 8 MiB) into record. True only for a
// whole record: the magic, names that end in their one 0 byte, sizes within
// the bytes left, a header long enough for its kind, for a variable the
// size at header offset 32 equal to the data's length, a data block that is
// not empty, a name that is not reserved and the checksum. Storage-memory
// names are turned into their host-safe form. On false the tag stays 0.
bool ReadExportedDataFile(ExportedDataRecord& record, const std::string& path);

// "Worksheaf" for a storage-memory file, the type name of a variable's type
// byte (header offset 36), "" for any other tag.
std::string GetRecordTypeText(const ExportedDataRecord& record);

}  // namespace exchange
