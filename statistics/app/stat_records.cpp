#include "statistics/app/stat_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kItemRecordSize = 20;

bool FindRecord(const char* name, uint8_t* type, uint8_t** data, uint32_t* size) {
  uint8_t* record = nullptr;
  return McsFindItem(kStatSystemFolder, name, type, &record, data, size) == 0;
}

uint32_t Footprint(const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  return FindRecord(name, &type, &data, &size) ? size + kItemRecordSize : 0;
}

uint32_t ReadU32(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

// An 8-byte name field into a 9-byte buffer, always terminated.
void CopyName(char out[9], const uint8_t* field) {
  std::memcpy(out, field, 8);
  out[8] = 0;
}

void PutName(uint8_t* field, const char* name) {
  std::memset(field, 0, 8);
  std::memcpy(field, name, std::min<size_t>(std::strlen(name), 8));
}

// The entry count of "STATSYS", or -1 with *code the store's answer when the
// record is missing; a record too short for its claimed count counts as
// missing for the entries beyond its end (see EntryFits).
int32_t StatSysCount(uint8_t** data, uint32_t* size, int32_t* code) {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  *code = McsFindItem(kStatSystemFolder, kStatSysName, &type, &record, data, size);
  if (*code != 0) return -1;
  if (*size < 4) {
    *code = 48;
    return -1;
  }
  uint16_t count = 0;
  std::memcpy(&count, *data, 2);
  return count;
}

bool EntryFits(uint32_t size, uint32_t index) { return size >= 4 + kStatSysEntrySize * (index + 1); }

void PackEntry(const StatSysEntry& e, uint8_t* out) {
  std::memset(out, 0, kStatSysEntrySize);
  uint32_t on = e.on != 0 ? 1 : 0;
  std::memcpy(out, &on, 4);
  std::memcpy(out + 4, &e.graphType, 4);
  PutName(out + 8, e.xFolder);
  PutName(out + 16, e.xName);
  PutName(out + 24, e.yFolder);
  PutName(out + 32, e.yName);
  PutName(out + 40, e.fFolder);
  PutName(out + 48, e.fName);
  std::memcpy(out + 56, &e.mark, 4);
}

void CopyBuffer(char out[9], const char* in) {
  std::memset(out, 0, 9);
  if (in != nullptr) std::memcpy(out, in, std::min<size_t>(std::strlen(in), 8));
}

}  // namespace

int32_t StatAnsStore(const OBCD& value) { return McsStoreSystemNumber(kStatAnswerName, &value); }

bool StatAnsWrite(const OBCD& value) { return StatAnsStore(value) == 0; }

bool StatAnsRead(OBCD* value) {
  return McsReadItemData(kStatSystemFolder, kStatAnswerName, 0, sizeof(OBCD), value) == 0;
}

void StatAnsDelete() { McsDeleteItem(kStatSystemFolder, kStatAnswerName); }

uint32_t StatAnsFootprint() { return Footprint(kStatAnswerName); }

int32_t StatCalcStore(uint32_t type, uint32_t flags) {
  uint32_t words[2] = {type, flags};
  uint8_t itemType = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (FindRecord(kStatCalcName, &itemType, &data, &size) && itemType == kStatCalcItemType && size == sizeof words)
    return McsWriteItemData(kStatSystemFolder, kStatCalcName, 0, sizeof words, words);
  return McsStoreItem(kStatSystemFolder, kStatCalcName, kStatCalcItemType, sizeof words, words);
}

bool StatCalcWrite(uint32_t type, uint32_t flags) { return StatCalcStore(type, flags) == 0; }

static uint32_t StatCalcWord(uint32_t offset) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!FindRecord(kStatCalcName, &type, &data, &size) || size < offset + 4) return 0;
  return ReadU32(data + offset);
}

uint32_t StatCalcGetType() { return StatCalcWord(0); }
uint32_t StatCalcGetFlags() { return StatCalcWord(4); }
void StatCalcClear() { StatCalcWrite(0, 0); }
uint32_t StatCalcFootprint() { return Footprint(kStatCalcName); }

int32_t StatSysEntry::Load(uint32_t index) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t code = 0;
  int32_t count = StatSysCount(&data, &size, &code);
  if (count < 0) return code;
  if (index >= static_cast<uint32_t>(count)) {
    *this = StatSysEntry{};
    return -1;
  }
  // A record shorter than its count claims counts as missing.
  if (!EntryFits(size, index)) return 48;
  const uint8_t* p = data + 4 + kStatSysEntrySize * index;
  on = ReadU32(p) != 0 ? 1 : 0;
  graphType = ReadU32(p + 4);
  CopyName(xFolder, p + 8);
  CopyName(xName, p + 16);
  CopyName(yFolder, p + 24);
  CopyName(yName, p + 32);
  CopyName(fFolder, p + 40);
  CopyName(fName, p + 48);
  mark = ReadU32(p + 56);
  return 0;
}

int32_t StatSysEntry::Save(uint32_t index) const {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t code = 0;
  int32_t count = StatSysCount(&data, &size, &code);
  if (count < 0) return code;
  if (index >= static_cast<uint32_t>(count)) return -1;
  if (!EntryFits(size, index)) return 48;
  uint8_t bytes[kStatSysEntrySize];
  PackEntry(*this, bytes);
  return McsWriteItemData(kStatSystemFolder, kStatSysName, 4 + kStatSysEntrySize * index, kStatSysEntrySize, bytes);
}

int32_t StatSysEntry::CreateRecord(uint16_t count) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t code = 0;
  const uint32_t wanted = 4 + kStatSysEntrySize * count;
  if (StatSysCount(&data, &size, &code) == count && size == wanted) return 0;
  std::vector<uint8_t> bytes(wanted, 0);
  std::memcpy(bytes.data(), &count, 2);
  for (uint32_t i = 0; i < count; ++i) {
    StatSysEntry entry;
    if (i == 0) entry.graphType = 0;
    entry.on = i == 1 ? 1 : 0;
    PackEntry(entry, bytes.data() + 4 + kStatSysEntrySize * i);
  }
  return McsStoreItem(kStatSystemFolder, kStatSysName, kStatRecordItemType, wanted, bytes.data());
}

int32_t StatSysEntry::ResetRecord(uint16_t count) {
  McsDeleteItem(kStatSystemFolder, kStatSysName);
  return CreateRecord(count);
}

bool StatSysGetGraphSwitch() {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t code = 0;
  if (StatSysCount(&data, &size, &code) < 0) return false;
  uint16_t value = 0;
  std::memcpy(&value, data + 2, 2);
  return value != 0;
}

bool StatSysSetGraphSwitch(bool on) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t code = 0;
  if (StatSysCount(&data, &size, &code) < 0) return false;
  uint16_t value = on ? 1 : 0;
  return McsWriteItemData(kStatSystemFolder, kStatSysName, 2, 2, &value) == 0;
}

uint32_t CalcTypeToGraphType(uint32_t type) {
  if (type >= 3 && type <= 13) return type + 6;
  return type == 14 ? 23 : 0;
}

void StatSysClearCalcGraph() {
  StatSysEntry entry;
  entry.Load(0);
  entry.on = 0;
  entry.Save(0);
}

void StatSysSetCalcGraph(uint32_t type, const StatListNames& lists) {
  if (type == 1 || type == 2) return;
  StatSysEntry entry;
  entry.Load(0);
  uint32_t graph = CalcTypeToGraphType(type);
  if (graph != 0) {
    entry.on = 1;
    entry.graphType = graph;
    CopyBuffer(entry.xFolder, lists.xFolder);
    CopyBuffer(entry.xName, lists.xName);
    CopyBuffer(entry.yFolder, lists.yFolder);
    CopyBuffer(entry.yName, lists.yName);
    CopyBuffer(entry.fFolder, lists.fFolder);
    CopyBuffer(entry.fName, lists.fName);
  } else {
    entry.on = 0;
  }
  entry.Save(0);
}
