// Work variables of the chi-square tests and the analyses of variance.
#include "statistics/hypothesis/work_variables.h"

#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

uint16_t StatListCount(StatListRef list, uint16_t* count) {
  return McsGetListSize(list.folder, list.name, nullptr, nullptr, nullptr, count) != 0 ? kStatMemory : kStatOk;
}

uint16_t StatErrorValueCode(const OBCD& x) { return StatIsError(x) ? BcdErrorCode(&x) : uint16_t{kStatOk}; }

uint16_t StatPackedMatrix(const char* folder, const char* name, uint16_t* rows, uint16_t* columns, OBCD** data) {
  uint8_t kinds = 0;
  uint8_t* item = nullptr;
  uint32_t size = 0;
  uint16_t r = 0, c = 0;
  if (McsGetMatrixElementTypes(folder, name, &kinds) != 0 ||
      McsGetMatrixSize(folder, name, nullptr, &item, &size, &r, &c) != 0)
    return kStatMemory;
  const uint32_t n = uint32_t{r} * c;
  // Every element a 12-byte real: one kind, and the item holds exactly the
  // header, the descriptors and the numbers.
  if (n == 0 || kinds != 0x01 || size != 4 + 16u * n) return kStatIncorrectArgument;
  *rows = r;
  *columns = c;
  *data = reinterpret_cast<OBCD*>(item + 4 + 4 * n);
  return kStatOk;
}

uint16_t StatWorkList(const char* name, uint16_t count, OBCD** data) {
  return StatPackedReals({kStatWorkFolder, name}, count, data) != 0 ? kStatMemory : kStatOk;
}

uint16_t StatWorkVariables::CreateList(const char* name, uint32_t count) {
  if (count_ == kMost) return kStatMemory;
  // Named before it is made: a creation that fails half way is deleted too.
  names_[count_++] = name;
  return McsCreateList(kStatWorkFolder, name, sizeof(OBCD), count, kElementReal) != 0 ? kStatMemory
                                                                                       : kStatOk;
}

uint16_t StatWorkVariables::CreateMatrix(const char* name, uint32_t rows, uint32_t columns) {
  if (count_ == kMost) return kStatMemory;
  names_[count_++] = name;
  return McsCreateMatrix(kStatWorkFolder, name, sizeof(OBCD), rows, columns, kElementReal) != 0
             ? kStatMemory
             : kStatOk;
}

void StatWorkVariables::Release() {
  while (count_ > 0) McsDeleteItem(kStatWorkFolder, names_[--count_]);
}
