// Runs each fuzz entry point for a short fixed count of inputs mutated from a
// valid file, so that the test suite keeps the readers honest without the
// fuzzer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "platform/files.h"
#include "storage/flash_file_system.h"
#include "storage/memory_images.h"
#include "storage/state_file.h"
#include "testing/sample_state.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kRuns = 150;

std::string Mutate(const std::string& seed, std::mt19937& random, size_t hotBytes) {
  std::string input = seed;
  auto pick = [&](size_t limit) { return std::uniform_int_distribution<size_t>(0, limit - 1)(random); };
  int changes = 1 + static_cast<int>(pick(3));
  for (int i = 0; i < changes && !input.empty(); ++i) {
    // Most changes go to the structured front of the file.
    size_t at = pick(4) != 0 ? pick(std::min(hotBytes, input.size())) : pick(input.size());
    switch (pick(5)) {
      case 0: input[at] = static_cast<char>(pick(256)); break;
      case 1: input[at] = "0123456789abcdef"[pick(16)]; break;
      case 2: input.resize(at); break;
      case 3: input.insert(at, std::string(1 + pick(8), static_cast<char>(pick(256)))); break;
      default: input[at] = static_cast<char>(input[at] ^ (1 << pick(8))); break;
    }
  }
  return input;
}

void RunMutated(int (*entry)(const uint8_t*, size_t), const std::string& seed, size_t hotBytes, unsigned salt) {
  std::mt19937 random(salt);
  entry(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  for (int i = 0; i < kRuns; ++i) {
    std::string input = Mutate(seed, random, hotBytes);
    entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

TEST(FuzzRuns, StateFileReader) {
  qvtesting::TempFolder folder;
  FlashFileSystem fs;
  qvtesting::FillSampleState(fs);
  std::string path = folder.Path("seed.qvz");
  ASSERT_EQ(SaveStateFile(fs, path), 1);
  std::string seed;
  ASSERT_TRUE(platform::ReadWholeFile(path, seed));
  RunMutated(FuzzStateFile, seed, seed.find("03", seed.find("ro.txt")) + 40, 1);
  // A version-1 seed (storage memory only).
  std::string v1 = "000100010100056a.SHF00010200016f0100000000027879";
  RunMutated(FuzzStateFile, v1, v1.size(), 2);
}

TEST(FuzzRuns, MemoryImageReader) {
  FlashFileSystem fs;
  qvtesting::FillSampleState(fs);
  McsBlock block = fs.Memory().Block();
  std::string seed(kMcsImageMagic, 16);
  const uint32_t version = 0;
  seed.append(reinterpret_cast<const char*>(&version), 4);
  seed.append(reinterpret_cast<const char*>(&block.base), 4);
  seed.append(reinterpret_cast<const char*>(block.bytes), kMcsBlockSize);
  uint32_t usedEnd = McsLoad32(block.bytes) - block.base;
  RunMutated(FuzzMemoryImage, seed, kMcsImageHeaderSize + usedEnd, 3);
}

}  // namespace
