// Client operations that do nothing and answer false, for tests that
// replace the few they need.
#pragma once

#include <string>

#include "exchange/clients/qwx_client.h"

// Gives a test a set of client operations that all fail, so that a derived class overrides just
// the ones its test exercises.
class NullClientOps : public DualInterfaceQWXClientOps {
 public:
  // The tag and the storage kind are real answers, not failures. A class that stands for flash has
  // to replace both.
  uint32_t GetTag() override { return kQWXTagMainMemory; }
  int GetStorageKind() override { return 5; }
  bool ListChildren(const QWXOperationContext&) override { return false; }
  // The output string stays as the caller passed it, so the result must be checked before the
  // string is read.
  bool GetExportHeader(const QWXOperationContext&, std::string&, int) override { return false; }
  bool GetExportData(const QWXOperationContext&, std::string&) override { return false; }
  bool CheckStore(const QWXOperationContext&, const std::string*, const std::string&, uint8_t&, int) override {
    return false;
  }
  bool Store(const QWXOperationContext&, const std::string*, const std::string*, const std::string&) override {
    return false;
  }
  bool Move(const QWXOperationContext&, QWXObjectRef) override { return false; }
  bool CreateFolder(const QWXOperationContext&, const std::string&) override { return false; }
  bool ReservedOperation(const QWXOperationContext&, QWXObjectRef) override { return false; }
  bool DeleteFolder(QWXObjectRef) override { return false; }
  bool DeleteItem(QWXObjectRef) override { return false; }
};
