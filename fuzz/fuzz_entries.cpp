#include "fuzz/fuzz_entries.h"

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "storage/flash_file_system.h"
#include "storage/memory_images.h"
#include "storage/state_file.h"
#include "testing/temp_folder.h"

namespace {

const qvtesting::TempFolder& Folder() {
  static qvtesting::TempFolder folder;
  return folder;
}

std::string WriteInput(const uint8_t* data, size_t size) {
  std::string path = Folder().Path("input");
  if (!platform::WriteWholeFile(path, data, size)) std::abort();
  return path;
}

}  // namespace

int FuzzStateFile(const uint8_t* data, size_t size) {
  std::string path = WriteInput(data, size);
  FlashFileSystem fs;
  if (LoadStateFile(fs, path) != 1) return 0;
  // What loaded must save and load again.
  std::string copy = Folder().Path("copy.qvz");
  if (SaveStateFile(fs, copy) != 1) std::abort();
  FlashFileSystem again;
  if (LoadStateFile(again, copy) != 1) std::abort();
  return 0;
}

int FuzzMemoryImage(const uint8_t* data, size_t size) {
  std::string path = WriteInput(data, size);
  FlashFileSystem fs;
  NewCalculatorState(fs);
  if (ReadMemoryImageFile(fs, path) != 1) return 0;
  std::string copy = Folder().Path("copy.qvz");
  if (SaveStateFile(fs, copy) != 1) std::abort();
  FlashFileSystem again;
  if (LoadStateFile(again, copy) != 1) std::abort();
  return 0;
}
