/*
 * Fills main memory with fixed sample content through the Mcs calls. BuildTestDataSet and
 * BuildOtherItems carry on after a failed creation and return the first nonzero code, which
 * Combine carries along. FillMainMemory and MakeBigList instead use a refusal as their signal, to
 * stop or to try a smaller size. The numbered folders have to be made before the items that go
 * into "Folder03" to "Folder08", and "main" is not created here, so it has to exist beforehand.
 */
#include "apps/storage/variables/test_data.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numbers/obcd_text.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint8_t kTestProgramType = 71;
constexpr uint8_t kTestFunctionType = 72;
constexpr uint8_t kNumberType = 1;
constexpr uint8_t kComplexType = 2;
constexpr uint32_t kNumberBytes = 12;
// Bounds the attempts, not the result: when "main" already holds one of the 88 slots, "Folder87"
// takes the last one and the 88th attempt ends the loop.
constexpr uint32_t kFolderSlots = 88;

// The data set picks these by index, so their order matters: index 2 is 12 and index 3 is 123, the
// two halves of "CBCD".
const char* const kNumberTexts[12] = {"0",      "-987654321.012345678", "12",      "123",       "1234",
                                      "12345",  "123456",               "1234567", "12345678", "123456789",
                                      "123",    "456"};

// The prepared numbers.
std::vector<OBCD> Numbers() {
  std::vector<OBCD> numbers(12);
  for (size_t i = 0; i < numbers.size(); ++i) BcdFromDecimalText(kNumberTexts[i], &numbers[i]);
  return numbers;
}

// A program or function item: source size, token size 0, kind, then the
// parameter text with its NUL, the body, 0xFF, padded to four bytes.
int32_t StoreTextItem(const char* folder, const char* name, uint8_t type, uint32_t kind, const char* params,
                      const char* body) {
  // The NUL is added as a single char because a NUL inside params would end the C string early.
  // With "a,b,c" and the 15-character body of "ProgProg" the text has 5 + 1 + 15 + 1 = 22 bytes
  // and is padded to 24, so the item takes 12 + 24 = 36.
  std::string text = std::string(params) + '\0' + body + '\xFF';
  while (text.size() % 4 != 0) text.push_back('\0');
  std::vector<uint8_t> data(12 + text.size());
  // The size word counts the padding too: 24 in the case above, not 22.
  const uint32_t words[3] = {static_cast<uint32_t>(text.size()), 0, kind};
  std::memcpy(data.data(), words, sizeof words);
  std::memcpy(data.data() + 12, text.data(), text.size());
  return McsStoreItem(folder, name, type, static_cast<uint32_t>(data.size()), data.data());
}

// The first failure wins and later codes are dropped. Both arguments are evaluated before the
// call, so a creation passed as the second one runs even after an earlier failure.
int32_t Combine(int32_t all, int32_t one) { return all != 0 ? all : one; }

std::string Numbered(const char* prefix, uint32_t value, const char* format) {
  // Room for seven characters and the NUL; the formats used here give at most four digits, as FFFF
  // does.
  char digits[8];
  std::snprintf(digits, sizeof digits, format, value);
  return std::string(prefix) + digits;
}

int32_t StoreNumber(const char* folder, const char* name, const OBCD& value) {
  return McsCreateNumberVariable(folder, name, &value);
}

// Element i gets number (offset + i) modulo the table size, so offset 5 with count 5 stores the
// numbers 5 to 9. The first failing write ends the filling and its code is returned; the list
// already made stays.
int32_t FillList(const char* folder, const char* name, const std::vector<OBCD>& numbers, uint32_t count,
                 uint32_t offset) {
  int32_t code = McsCreateList(folder, name, kNumberBytes, count, kNumberType);
  for (uint32_t i = 0; code == 0 && i < count; ++i)
    code = McsWriteListElement(folder, name, kNumberBytes, i, kNumberType, &numbers[(offset + i) % numbers.size()]);
  return code;
}

std::string TestDataFolder() {
  char name[9] = {};
  McsGetCurrentFolder(name, nullptr, nullptr);
  // The length is capped at eight, so a name that fills all eight characters is taken whole.
  return std::string(name, strnlen(name, 8));
}

}  // namespace

int32_t BuildTestDataSet() {
  const std::vector<OBCD> numbers = Numbers();
  int32_t result = 0;
  // Programs (kinds program, text, executable) and functions in "main".
  const struct {
    const char* name;
    uint8_t type;
    uint32_t kind;
    const char* body;
  } texts[] = {{"ProgProg", kTestProgramType, 0, "P+r+o+g+P+r+o+g"}, {"ProgText", kTestProgramType, 2, "P+r+o+g+T+e+x+t"},
               {"ProgExe", kTestProgramType, 1, "P+r+o+g+E+x+e"},    {"FuncFunc", kTestFunctionType, 0, "F+u+n+c+F+u+n+c"},
               {"FuncMac", kTestFunctionType, 0, "F+u+n+c+M+a+c+r+o"}};
  for (const auto& t : texts) result = Combine(result, StoreTextItem("main", t.name, t.type, t.kind, "a,b,c", t.body));
  // "Folder01" to "Folder09", then "Folder10", ... until the folder slots are used.
  for (uint32_t i = 1; i <= kFolderSlots; ++i) {
    const int32_t code = McsCreateFolder(Numbered("Folder", i, "%02u").c_str(), nullptr);
    // A full folder table is the expected end and not an error, so the code does not reach result.
    if (code == kMcsNoFolderSlot) break;
    // A folder left from an earlier run counts as made, so building the set again does not fail
    // here.
    if (code != kMcsFolderExists) result = Combine(result, code);
  }
  // "a" to "z" and "CBCD" in "main" and "Folder04".
  for (const char* folder : {"main", "Folder04"}) {
    for (char c = 'a'; c <= 'z'; ++c) {
      const char name[2] = {c, 0};
      // The 26 letters wrap round the 12 numbers: "a" and "m" both get number 0, and "z" gets 25 %
      // 12 = 1.
      result = Combine(result, StoreNumber(folder, name, numbers[static_cast<size_t>(c - 'a') % numbers.size()]));
    }
    // Two 12-byte numbers back to back, 12 and then 123.
    uint8_t complex[24] = {};
    std::memcpy(complex, &numbers[2], kNumberBytes);
    std::memcpy(complex + kNumberBytes, &numbers[3], kNumberBytes);
    result = Combine(result, McsStoreItem(folder, "CBCD", kComplexType, sizeof complex, complex));
  }
  // Matrices and lists in "Folder03".
  for (const char* name : {"MatData", "MatData1", "MatData2"}) {
    int32_t code = McsCreateMatrix("Folder03", name, kNumberBytes, 3, 3, kNumberType);
    // The nine elements go in row by row: i = 5 writes row 1, column 2 with number 5, which is
    // 12345. A failure in creating the matrix skips the writes.
    for (uint32_t i = 0; code == 0 && i < 9; ++i)
      code = McsWriteMatrixElement("Folder03", name, kNumberBytes, i / 3, i % 3, kNumberType, &numbers[i]);
    result = Combine(result, code);
  }
  result = Combine(result, FillList("Folder03", "ListDat1", numbers, 5, 0));
  result = Combine(result, FillList("Folder03", "ListDat2", numbers, 5, 5));
  {
    // Elements of 20 bytes: 19 equal digits, '1' for the first element up to '5' for the last, and
    // a zero byte left from the initialiser as the terminator.
    constexpr uint32_t kTextBytes = 20;
    int32_t code = McsCreateList("Folder03", "ListDat3", kTextBytes, 5, 5);
    for (uint32_t i = 0; code == 0 && i < 5; ++i) {
      uint8_t element[kTextBytes] = {};
      std::memset(element, '1' + static_cast<int>(i), 19);
      code = McsWriteListElement("Folder03", "ListDat3", kTextBytes, i, 5, element);
    }
    result = Combine(result, code);
  }
  result = Combine(result, FillList("Folder03", "x", numbers, 5, 2));
  // "Use01" to "Use04" in "Folder05", each marked in use.
  for (uint32_t i = 1; i <= 4; ++i) {
    const std::string name = Numbered("Use", i, "%02u");
    result = Combine(result, StoreNumber("Folder05", name.c_str(), numbers[i]));
    uint8_t flags = 0;
    // The flags are read first so that the bits already set survive when the pinned bit is added.
    result = Combine(result, McsGetItemFlags("Folder05", name.c_str(), &flags));
    result = Combine(result, McsSetItemFlags("Folder05", name.c_str(), static_cast<uint8_t>(flags | kMcsItemPinned)));
  }
  for (const char* name : {"a", "b", "c"}) result = Combine(result, StoreNumber("Folder06", name, numbers[1]));
  for (const char* name : {"d", "e", "f"}) result = Combine(result, StoreNumber("Folder07", name, numbers[2]));
  // "Val_0001" to "Val_012C" in "Folder08".
  for (uint32_t i = 1; i <= 300; ++i)
    result = Combine(result, StoreNumber("Folder08", Numbered("Val_", i, "%04X").c_str(), numbers[i % numbers.size()]));
  return result;
}

int32_t BuildOtherItems() {
  const std::string folder = TestDataFolder();
  int32_t result = 0;
  const uint8_t twelve[12] = {};
  for (const char* name : {"Mem1", "Mem2", "Mem3"})
    result = Combine(result, McsStoreItem(folder.c_str(), name, 78, sizeof twelve, twelve));
  // The zero fill ends the text, since only the six letters are copied without their NUL.
  uint8_t text[100] = {};
  std::memcpy(text, "String", 6);
  result = Combine(result, McsStoreItem(folder.c_str(), "String", 5, sizeof text, text));
  result = Combine(result, McsStoreItem(folder.c_str(), "OA", 32, sizeof twelve, twelve));
  result = Combine(result, McsStoreItem(folder.c_str(), "OB", 96, sizeof twelve, twelve));
  return result;
}

uint32_t FillMainMemory() {
  const std::string folder = TestDataFolder();
  uint32_t made = 0;
  // The counter includes FFFF, so at most 65536 lists are made and the name never needs a fifth
  // digit. Any nonzero code ends the loop, not just a lack of room.
  for (uint32_t counter = 0; counter <= 0xFFFF; ++counter) {
    if (McsCreateList(folder.c_str(), Numbered("Full", counter, "%04X").c_str(), kNumberBytes, 500, kNumberType) != 0)
      break;
    ++made;
  }
  return made;
}

// Counting down means that the first success is the largest count that main memory accepts at that
// moment.
uint32_t MakeBigList() {
  for (uint32_t count = 10999; count > 0; --count)
    if (McsCreateList("main", "BigVal", 60, count, 5) == 0) return count;
  return 0;
}
