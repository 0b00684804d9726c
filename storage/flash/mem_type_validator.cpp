/*
 * Passes both stored names to ItemHasIdentification and turns its answer into 1 or 0.
 */
#include "storage/flash/mem_type_validator.h"

MemTypeValidator::MemTypeValidator(const char* first, const char* second) : first_(first), second_(second) {}

int MemTypeValidator::TestFile(const char* folder, const char* file) {
  return ItemHasIdentification(folder, file, first_.Text(), second_.Text()) ? 1 : 0;
}
