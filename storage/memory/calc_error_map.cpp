#include "storage/memory/calc_error_map.h"

namespace {

struct CodePair {
  int32_t storage;
  int32_t calculator;
};

constexpr CodePair kMap[] = {
    {0, 0},    {48, 65}, {50, 47}, {52, 47}, {53, 47},  {71, 47},  {73, 47}, {51, 32}, {96, 32},
    {63, 35},  {70, 35}, {79, 35}, {64, 111}, {65, 38}, {67, 91},  {68, 104}, {69, 59}, {72, 67},
    {98, 8},   {99, 16}, {112, 6},
};

constexpr int32_t kOtherStorageError = 4;

}  // namespace

int32_t McsErrorToCalcError(int32_t storageCode) {
  for (const CodePair& pair : kMap)
    if (pair.storage == storageCode) return pair.calculator;
  return kOtherStorageError;
}
