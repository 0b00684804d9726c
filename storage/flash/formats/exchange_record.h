// The exchange-file record (.qxz): one main-memory item or one storage-memory
// file with its names, item header and data, hexadecimal length fields and
// an 8-bit checksum. Building the bytes and the import check over them.
#pragma once

#include <cstdint>
#include <string>

constexpr char kExchangeMagic[] = "QVZ.XDATA";  // written with its 0 byte
constexpr size_t kExchangeMagicBytes = 10;
constexpr uint32_t kExchangeTagMainMemory = 0x5f4d4353;  // "_MCS"
constexpr uint32_t kExchangeTagStorage = 0x5f464c53;     // "_FLS"
constexpr size_t kMainMemoryHeaderBytes = 49;
constexpr size_t kStorageHeaderFixedBytes = 8;
// Larger files cannot hold anything the calculator could take in.
constexpr size_t kExchangeMaxFileBytes = 8u << 20;

// Calculator error codes of exports and imports.
constexpr int32_t kExchangeBreak = 1;
constexpr int32_t kExchangeNoMemory = 4;
constexpr int32_t kExchangeExists = 24;
constexpr int32_t kExchangeBadData = 32;
constexpr int32_t kExchangeBadName = 38;
constexpr int32_t kExchangeLocked = 47;
constexpr int32_t kExchangeTooManyFiles = 114;
constexpr int32_t kExchangeNoStorage = 143;
constexpr int32_t kExchangeInvalidSelection = 144;
constexpr int32_t kExchangeNameTooLong = 146;
// A write the flash drive refused (a folder that may not be written, a
// symbolic link leading out of the home folder). Its box says "Locked or
// Protected", the code it shows; unlike a locked item, which an export or
// import skips without a word, it is always reported.
constexpr int32_t kExchangeWriteDenied = -kExchangeLocked;

// The calculator error code whose message a box shows for an export's or
// import's code.
inline int32_t ExchangeErrorToShow(int32_t code) { return code == kExchangeWriteDenied ? kExchangeLocked : code; }

struct ExchangeRecord {
  bool storageFile = false;  // kind tag "_FLS" rather than "_MCS"
  std::string folder;        // names without their 0 byte
  std::string item;
  std::string header;
  uint32_t dataPosition = 0;  // where the data starts in the file
  uint32_t dataLength = 0;
};

// The 49-byte item header of a main-memory item.
std::string MainMemoryItemHeader(const std::string& folder, const std::string& item, uint32_t size, uint8_t type,
                                 bool locked);
// The item header of a storage-memory file (8 bytes and the storage path of
// at most 255 bytes).
std::string StorageFileHeader(uint32_t size, bool locked, const std::string& storagePath);

// The whole record.
std::string BuildExchangeRecord(bool storageFile, const std::string& folder, const std::string& item,
                                const std::string& header, const uint8_t* data, uint32_t dataLength);

// The import check over a file's bytes: 0 when the record is whole (and
// record is filled), else 32. Every length is checked against the bytes
// that remain before it is used; names must end with their one 0 byte; the
// item header must be long enough for its kind; reserved item names fail.
int32_t CheckExchangeRecord(const std::string& bytes, ExchangeRecord& record);

// One of the 77 names of built-in functions and commands that an import
// must not overwrite (exact comparison).
bool IsReservedItemName(const std::string& name);

// Header fields.
inline uint8_t MainMemoryHeaderType(const ExchangeRecord& record) { return static_cast<uint8_t>(record.header[36]); }
inline bool MainMemoryHeaderLocked(const ExchangeRecord& record) { return record.header[37] == 'L'; }
inline bool StorageHeaderLocked(const ExchangeRecord& record) { return record.header[5] == 'R'; }
