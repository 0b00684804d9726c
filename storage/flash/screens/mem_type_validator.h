// MemTypeValidator: the validator of the file screens that admits only
// application documents of one kind, those whose signature carries the
// given application and document names.
#pragma once

#include "storage/flash/screens/storage_manager_services.h"
#include "storage/objects/qv_string.h"

class MemTypeValidator : public FileValidater {
 public:
  // Keeps copies of both names.
  MemTypeValidator(const char* first, const char* second);

  // 1 when the item (folder, name) is a document (type 78) whose signature
  // carries the two names (MatchDocumentSignature); 0 otherwise. Folders and
  // records pass.
  int AcceptItem(const char* folder, const char* item) override;

  const QVString& First() const { return first_; }
  const QVString& Second() const { return second_; }

 private:
  QVString first_;
  QVString second_;
};
