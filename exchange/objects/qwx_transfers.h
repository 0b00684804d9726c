// The operation objects that apply one transfer to many objects, and the
// transfers the folder-like layers share: a folder parent's contents copied
// into a destination, a folder moved (when its client can move folders).
#pragma once

#include <list>

#include "exchange/objects/qwx_object.h"

class QWXCopyOp {
 public:
  QWXCopyOp(QWXStatus* status, QWXObjectRef target) : status_(status), target_(std::move(target)) {}
  virtual ~QWXCopyOp() = default;
  virtual bool Apply(QWXObjectRef object) = 0;
  bool Succeeded() const { return success_ != 0; }
  void SetSuccess(bool success) { success_ = success ? 1 : 0; }

 protected:
  QWXStatus* status_;
  QWXObjectRef target_;

 private:
  int success_ = 1;
};

// The target receives a copy of each object.
class QWXCopy : public QWXCopyOp {
 public:
  using QWXCopyOp::QWXCopyOp;
  bool Apply(QWXObjectRef object) override { return target_ && target_->CopyFrom(status_, std::move(object)); }
};

// Applies the operation to the objects from first up to last in order
// until one answers false; the operation comes back with its success.
template <typename Iterator>
QWXCopy RunCopy(Iterator first, Iterator last, QWXCopy operation) {
  for (; first != last && operation.Succeeded(); ++first) operation.SetSuccess(operation.Apply(*first));
  return operation;
}

// An operation applied to the items a walk finds.
class QWXFileOperation : public QWXObjectTypes {
 public:
  QWXFileOperation(QWXStatus* status, QWXObjectRef target) : status_(status), target_(std::move(target)) {}
  virtual bool Apply(QWXObjectRef item, QWXStatus* status, QWXObjectRef target) = 0;
  bool Succeeded() const { return success_ != 0; }
  void SetSuccess(bool success) { success_ = success ? 1 : 0; }
  QWXStatus* Status() const { return status_; }
  QWXObjectRef Target() const { return target_; }

 protected:
  ~QWXFileOperation() = default;

 private:
  int success_ = 1;
  QWXStatus* status_;
  QWXObjectRef target_;
};

class QWXCopyFiles : public QWXFileOperation {
 public:
  using QWXFileOperation::QWXFileOperation;
  bool Apply(QWXObjectRef item, QWXStatus* status, QWXObjectRef target) override {
    return target && target->CopyFrom(status, std::move(item));
  }
};

// The children of a folder parent copied straight into destination (the
// parent itself is not made there).
bool CopyFolderParentInto(QWXObject& parent, QWXStatus* status, QWXObjectRef destination);
// A folder moved into destination: asked of its client (ReservedOperation);
// false, and nothing changed, when the client refuses.
bool MoveFolderInto(QWXObject& folder, QWXStatus* status, QWXObjectRef destination);
