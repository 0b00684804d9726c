#include "apps/program/editor/prog_editor_records.h"

#include <cstring>
#include <string>
#include <vector>

#include "apps/program/items/program_items.h"
#include "storage/memory/main_memory.h"

namespace {

// The text of a record as stored: up to its first NUL, never past its end.
std::string RecordText(const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kProgRecordFolder, name, &type, nullptr, &data, &size) != 0 || data == nullptr) return {};
  const void* nul = std::memchr(data, 0, size);
  return std::string(reinterpret_cast<const char*>(data),
                     nul != nullptr ? static_cast<const uint8_t*>(nul) - data : size);
}

// Creates a record of the text with its NUL, zero-padded to a multiple of 4.
bool StoreRecordText(const char* name, const char* text) {
  const size_t length = std::strlen(text);
  std::vector<uint8_t> bytes((length + 1 + 3) / 4 * 4, 0);
  std::memcpy(bytes.data(), text, length);
  return McsStoreItem(kProgRecordFolder, name, kProgRecordType, static_cast<uint32_t>(bytes.size()), bytes.data()) ==
         0;
}

bool EnsureRecordFolder() {
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (McsFindFolder(kProgRecordFolder, &entry, &index) == 0) return true;
  return McsCreateFolder(kProgRecordFolder, &index) == 0;
}

}  // namespace

void DeleteProgEditorRecords() {
  for (const char* name : {kProgRecordHead, kProgRecordParams, kProgRecordText}) McsDeleteItem(kProgRecordFolder, name);
}

bool WriteProgEditorRecords(uint8_t typeByte, const char* folder, const char* name, const char* params,
                            const char* text) {
  DeleteProgEditorRecords();
  uint8_t head[kProgRecordHeadSize] = {};
  head[0] = typeByte;
  std::strncpy(reinterpret_cast<char*>(head + 1), folder != nullptr ? folder : "", 8);
  std::strncpy(reinterpret_cast<char*>(head + 10), name != nullptr ? name : "", 8);
  bool ok = EnsureRecordFolder() &&
            McsStoreItem(kProgRecordFolder, kProgRecordHead, kProgRecordType, kProgRecordHeadSize, head) == 0;
  if (ok && params != nullptr && params[0] != 0) ok = StoreRecordText(kProgRecordParams, params);
  if (ok && text != nullptr && text[0] != 0) ok = StoreRecordText(kProgRecordText, text);
  if (!ok) DeleteProgEditorRecords();
  return ok;
}

int32_t RecoverProgEditorRecords() {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kProgRecordFolder, kProgRecordHead, &type, nullptr, &data, &size) != 0 || data == nullptr) return -1;
  // The record comes from memory that state files restore: the folder and
  // name end at their ninth byte whatever it holds, and a type the editor
  // does not know is read as a normal program.
  uint8_t head[kProgRecordHeadSize] = {};
  std::memcpy(head, data, size < kProgRecordHeadSize ? size : kProgRecordHeadSize);
  char folder[9] = {};
  char name[9] = {};
  std::memcpy(folder, head + 1, 8);
  std::memcpy(name, head + 10, 8);
  const uint8_t typeByte = head[0] <= 5 ? head[0] : 0;
  const std::string params = RecordText(kProgRecordParams);
  const std::string text = RecordText(kProgRecordText);
  auto store = [&](uint32_t storeType) {
    uint32_t errorPos = 0;
    return StoreProgItem(folder, name, storeType, text.c_str(), params.c_str(), static_cast<uint32_t>(text.size()) + 1,
                         static_cast<uint32_t>(params.size()) + 1, &errorPos);
  };
  int32_t code = store(typeByte);
  // A text that no longer stores as written (a syntax error) is kept as a
  // text program, as the editor keeps it when it closes.
  if (code != 0 && typeByte != 2) code = store(2);
  if (code == 0) DeleteProgEditorRecords();
  return code;
}
