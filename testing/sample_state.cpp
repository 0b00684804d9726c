#include "testing/sample_state.h"

#include <cstring>

#include "storage/files/flash_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_images.h"

namespace qvtesting {

namespace {

void Put16(std::vector<uint8_t>& data, size_t at, uint16_t v) { std::memcpy(data.data() + at, &v, 2); }
void Put32(std::vector<uint8_t>& data, size_t at, uint32_t v) { std::memcpy(data.data() + at, &v, 4); }

// A 12-byte real with recognisable mantissa bytes and an exponent word.
void PutReal(std::vector<uint8_t>& data, size_t at, uint8_t seed, uint16_t exponent) {
  for (int i = 0; i < 10; ++i) data[at + i] = static_cast<uint8_t>(seed + i);
  Put16(data, at + 10, exponent);
}

void Store(const char* folder, const char* name, uint8_t type, const std::vector<uint8_t>& data) {
  McsStoreItem(folder, name, type, static_cast<uint32_t>(data.size()), data.data());
}

void AddFile(FlashFileSystem& fs, const std::string& path, const std::string& contents, uint8_t attributes) {
  fs.CreateFile(path, false);
  int handle = fs.Open(path, 1);
  if (!contents.empty()) fs.Write(handle, contents.data(), static_cast<uint32_t>(contents.size()), 0);
  fs.Close(handle);
  fs.SetFileAttributes(path, attributes);
}

}  // namespace

void FillSampleState(FlashFileSystem& fs) {
  DiscardAll(fs);
  NewCalculatorState(fs);
  MakeMemoryCurrent(fs);

  std::vector<uint8_t> real(12);
  PutReal(real, 0, 0x10, 0x1234);
  Store("main", "x", 1, real);

  std::vector<uint8_t> list(4 + 3 * 4 + 3 * 12);
  Put16(list, 0, 3);
  for (uint32_t i = 0; i < 3; ++i) {
    Put32(list, 4 + 4 * i, (1u << 24) | (12 * i));
    PutReal(list, 16 + 12 * i, static_cast<uint8_t>(0x20 + 16 * i), static_cast<uint16_t>(0x0100 + i));
  }
  Store("main", "list1", 10, list);

  std::vector<uint8_t> program(20);
  Put32(program, 0, 0x01020304);
  Put32(program, 4, 0x05060708);
  Put32(program, 8, 4);
  Put16(program, 12, 0x0A0B);
  Put16(program, 16, 0x0C0D);
  Store("main", "prog", 72, program);

  std::vector<uint8_t> composite(1188 + 20 + 12);
  for (uint32_t i = 0; i < 16; ++i) PutReal(composite, 80 + 12 * i, static_cast<uint8_t>(i), static_cast<uint16_t>(i));
  for (uint32_t i = 0; i < 4; ++i) Put32(composite, 272 + 4 * i, 0x11111111 * (i + 1));
  Put32(composite, 288 + 1, 20);  // entry 0: a record of 20 bytes, then one of 12
  Put32(composite, 288 + 5, 12);
  Put32(composite, 1188 + 8, 4);
  Put32(composite, 1188 + 20 + 8, 5);
  Store("main", "comp", 80, composite);

  std::vector<uint8_t> stats(4 + 60);
  Put16(stats, 0, 1);
  Put32(stats, 4, 0xAABBCCDD);
  Store("system", "STATSYS", 78, stats);
  std::vector<uint8_t> summary(8, 0x5A);
  Put32(summary, 0, 0x01000000);
  Store("system", "summary", 1, summary);

  std::vector<uint8_t> other(8);
  Put32(other, 0, 0xDEADBEEF);
  McsCreateFolder("work", nullptr);
  Store("work", "blob", 200, other);

  AddFile(fs, "main.SHF\\notes", std::string("line one\nline two\0binary\xff", 26), 0);
  fs.CreateFolder("docs.SHF");
  AddFile(fs, "docs.SHF\\empty", "", 0);
  AddFile(fs, "docs.SHF\\ro.txt", "read only", 1);
}

std::vector<std::string> DescribeState(FlashFileSystem& fs) {
  std::vector<std::string> lines;
  McsBlock block = fs.Memory().Block();
  if (block.bytes != nullptr) {
    McsBlock previous = McsSetCurrentBlock(block);
    for (uint32_t index = kMcsFolderCount; index >= 1; --index) {
      const uint8_t* entry = block.bytes + McsFolderEntryOffset(index);
      uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
      const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
      std::string folder(reinterpret_cast<const char*>(entry), strnlen(reinterpret_cast<const char*>(entry), 8));
      for (uint32_t i = 0; records != nullptr && i < count; ++i) {
        const uint8_t* r = records + i * kMcsRecordSize;
        std::string name(reinterpret_cast<const char*>(r), strnlen(reinterpret_cast<const char*>(r), 8));
        lines.push_back(folder + "/" + name + " " + std::to_string(r[McsItemRecord::kType]) + " " +
                        std::to_string(McsLoad32(r + McsItemRecord::kDataSize)));
      }
    }
    McsSetCurrentBlock(previous);
  }
  for (const auto& folder : fs.Folders()) {
    for (const auto& file : folder->files) {
      uint32_t sum = 0;
      for (uint8_t b : file->data) sum = sum * 31 + b;
      lines.push_back(folder->Name() + "\\" + file->Name() + " " + std::to_string(file->type) + " " +
                      std::to_string(file->attributes) + " " + std::to_string(file->Size()) + " " +
                      std::to_string(sum));
    }
    if (folder->files.empty()) lines.push_back(folder->Name() + "\\");
  }
  return lines;
}

std::string ItemBytes(FlashFileSystem& fs, const char* folder, const char* name) {
  McsBlock previous = McsSetCurrentBlock(fs.Memory().Block());
  uint8_t* data = nullptr;
  uint32_t size = 0;
  std::string bytes;
  if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) == 0)
    bytes.assign(reinterpret_cast<const char*>(data), size);
  McsSetCurrentBlock(previous);
  return bytes;
}

}  // namespace qvtesting
