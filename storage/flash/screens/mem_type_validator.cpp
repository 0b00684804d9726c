/*
 * Admits an item by comparing its signature with the two names copied at construction.
 */
#include "storage/flash/screens/mem_type_validator.h"

MemTypeValidator::MemTypeValidator(const char* first, const char* second) : first_(first), second_(second) {}

int MemTypeValidator::AcceptItem(const char* folder, const char* item) {
  return MatchDocumentSignature(folder, item, first_.Text(), second_.Text()) ? 1 : 0;
}
