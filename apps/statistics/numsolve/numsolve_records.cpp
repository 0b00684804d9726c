/*
 * Keeps the solver's equation, bounds and criterion in main memory and reads the work list of
 * variable names. Constants such as 1E-10 are written as calculator text and run through the
 * tokeniser, so a criterion and the candidates it is compared with are made in the same way.
 * Readers turn a missing or unsuitable record into an empty text or false, and the window then
 * falls back to defaults.
 */
#include "apps/statistics/numsolve/numsolve_records.h"

#include <cstring>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/number_text.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

constexpr uint8_t kTextItemType = 5;

// A decimal from calculator text whose "EE" marks the exponent (written
// as the calculator's exponent character before tokenising).
OBCD DecimalWithExponent(const char* text) {
  // "1EE-10" becomes "1", the bytes 0xEE 0x03 and "-10" before it is tokenised.
  std::string calc;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == 'E' && p[1] == 'E') {
      calc += static_cast<char>(0xEE);
      calc += static_cast<char>(0x03);
      ++p;
    } else {
      calc += *p;
    }
  }
  std::vector<uint8_t> tokens(kNumSolveTokenCapacity, 0);
  uint32_t length = 0, position = 0;
  OBCD value;
  // A text that does not tokenise returns this zero.
  BcdSetZero(&value);
  if (TokeniseText(calc.c_str(), tokens.data(), &length, &position) == 0)
    TextToObcd(reinterpret_cast<const char*>(tokens.data()), &value);
  return value;
}

}  // namespace

std::string ReadSolveEquation() {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kStatSystemFolder, kSolveEquationItem, &type, nullptr, &data, &size) != 0 || data == nullptr ||
      type != kTextItemType)
    return std::string();
  // The search stops at the item's size, so a text without its NUL is not read past the end.
  const void* end = std::memchr(data, 0, size);
  if (end == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(data), static_cast<const uint8_t*>(end) - data);
}

int32_t StoreSolveEquation(const std::string& text) {
  // Room for the NUL, rounded up to 4: 3 characters take 4 bytes, 5 take 8, and an empty text
  // still takes 4. The zeroed buffer supplies the NUL and the padding.
  const uint32_t size = static_cast<uint32_t>((text.size() + 1 + 3) & ~size_t{3});
  std::vector<char> buffer(size, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  return McsStoreItem(kStatSystemFolder, kSolveEquationItem, kTextItemType, size, buffer.data());
}

void DeleteSolveEquation() { McsDeleteItem(kStatSystemFolder, kSolveEquationItem); }

bool ReadSolveNumber(const char* item, OBCD* value) {
  return McsReadNumberVariable(kStatSystemFolder, item, value) == 0;
}

int32_t StoreSolveNumber(const char* item, const OBCD& value) { return McsStoreSystemNumber(item, &value); }

OBCD DefaultConvergence() { return ConvergenceOfExponent(10); }

OBCD ConvergenceOfExponent(int32_t n) {
  const std::string text = "1EE-" + std::to_string(n);
  return DecimalWithExponent(text.c_str());
}

// Tries the thirteen candidates in turn, with a BcdCompare result of 1 as the match. 1E-10 gives
// 10, while 2E-10 or 1E-14 match none and give 0.
int32_t ExponentOfConvergence(const OBCD& criterion) {
  for (int32_t n = 1; n <= 13; ++n) {
    OBCD candidate = ConvergenceOfExponent(n);
    if (BcdCompare(&candidate, &criterion) == 1) return n;
  }
  return 0;
}

int32_t NumSolveResetBounds() {
  const OBCD upper = DecimalWithExponent("9EE999");
  const OBCD lower = DecimalWithExponent("-9EE999");
  int32_t code = StoreSolveNumber(kSolveUpperItem, upper);
  // Runs after the upper bound is stored, so a failure here leaves the new upper bound in place
  // beside the old lower one.
  if (code == 0) code = StoreSolveNumber(kSolveLowerItem, lower);
  if (code != 0) shell::ShowErrorBox(4, 0);
  return code;
}

int32_t ReadVariableListName(uint32_t index, char name[9]) {
  std::memset(name, 0, 9);
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  const int32_t code = McsGetListElement(kNumSolveWorkFolder, kNumSolveVariableList, index, &size, &data, &type);
  if (code != 0) return code;
  // At most 8 of the 9 zeroed bytes are filled, so the name ends in a NUL even at full length.
  if (data != nullptr) std::memcpy(name, data, size < 8 ? size : 8);
  return 0;
}

int32_t VariableListCount(uint16_t* count) {
  *count = 0;
  return McsGetListSize(kNumSolveWorkFolder, kNumSolveVariableList, nullptr, nullptr, nullptr, count);
}

void DeleteVariableList() { McsDeleteItem(kNumSolveWorkFolder, kNumSolveVariableList); }

void NumSolveCurrentFolder(char folder[9]) {
  std::memset(folder, 0, 9);
  // Eight bytes hold a full-length folder name without a NUL; the ninth, zeroed byte of folder
  // ends it after the copy.
  char current[8] = {};
  if (McsGetCurrentFolder(current, nullptr, nullptr) == 0 && current[0] != 0) {
    std::memcpy(folder, current, 8);
  } else {
    std::memcpy(folder, "main", 4);
  }
}
