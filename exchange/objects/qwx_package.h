// QWXPackage: the objects of one transfer and its kind (0 move, 1 copy;
// 3 while nothing chose one). Cut, Copy, imports and drops fill one; the
// destination's Paste runs it inside the progress runner.
#pragma once

#include <list>

#include "exchange/objects/qwx_object.h"

class QWXPackage {
 public:
  enum : int { kMove = 0, kCopy = 1, kDragCopy = 2, kUnset = 3 };

  QWXPackage() = default;
  // A cut package takes its objects' cut marks away (update 23).
  ~QWXPackage();
  QWXPackage(const QWXPackage&) = delete;
  QWXPackage& operator=(const QWXPackage&) = delete;

  void Add(QWXObjectRef object) { objects_.push_back(std::move(object)); }
  void SetTransferType(int type) { type_ = type; }
  int TransferType() const { return type_; }
  bool IsEmpty() const { return objects_.empty(); }
  const std::list<QWXObjectRef>& Objects() const { return objects_; }
  bool Contains(QWXObjectRef object) const;
  void Remove(QWXObjectRef object);
  // Entries that lie below object (object an ancestor of the entry).
  bool ContainsUnder(QWXObjectRef object) const;
  void RemoveUnder(QWXObjectRef object);

  // The two tests a destination's AcceptsPackage combines.
  bool NoneRefusedBy(QWXObjectRef target) const;
  bool AllReceivableBy(QWXObjectRef target) const;

  // Moves or copies every object into target, in order, under a conflict
  // answer scope and a status scope; stops at the first false.
  bool TransferInto(QWXStatus* status, QWXObjectRef target);

 private:
  int type_ = kUnset;
  std::list<QWXObjectRef> objects_;
};
