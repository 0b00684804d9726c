// MemTypeValidator: the validator of the storage dialogs that admits only
// main-memory items of one kind, those whose identification block carries
// the given first and second names (a notebook's, a program's, ...).
#pragma once

#include "storage/flash/storage_manager_services.h"
#include "storage/objects/qv_string.h"

class MemTypeValidator : public FileValidater {
 public:
  // Keeps copies of both names.
  MemTypeValidator(const char* first, const char* second);

  // 1 when the item (folder, name) can be read and its identification block
  // carries the two names; 0 otherwise. Names, folders and paths pass.
  int TestFile(const char* folder, const char* file) override;

  const QVString& First() const { return first_; }
  const QVString& Second() const { return second_; }

 private:
  QVString first_;
  QVString second_;
};
