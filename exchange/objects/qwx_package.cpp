/*
 * Holds the objects of a cut, copy or drag as counted references, in the order added, and runs
 * their transfer into one target. In a move package, an entry taken out by Remove or RemoveUnder,
 * or still held at destruction, gets kUncut. The whole-package tests stop at the first refusal;
 * TransferInto stops at the first failure and leaves the objects before it transferred.
 */
#include "exchange/objects/qwx_package.h"

#include "exchange/clients/qwx_client.h"
#include "exchange/objects/qwx_status.h"
#include "exchange/ui/qwx_dialogs.h"
#include "storage/files/state_file_lock.h"

QWXPackage::~QWXPackage() {
  if (type_ == kMove)
    for (const QWXObjectRef& object : objects_) object->RaiseUpdate(QWXUpdates::kUncut);
}

bool QWXPackage::Contains(QWXObjectRef object) const {
  for (const QWXObjectRef& entry : objects_)
    if (entry == object) return true;
  return false;
}

void QWXPackage::Remove(QWXObjectRef object) {
  // Duplicate entries are all erased but raise one update. The by-value parameter keeps the object
  // alive for it after the erase.
  bool found = false;
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (*it == object) {
      it = objects_.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  if (found && type_ == kMove && object) object->RaiseUpdate(QWXUpdates::kUncut);
}

namespace {

bool LiesUnder(const QWXObjectRef& entry, const QWXObjectRef& ancestor) {
  // The walk starts at the parent, so an object does not lie under itself.
  for (QWXObjectRef up = entry ? entry->GetParent() : QWXObjectRef(); up; up = up->GetParent())
    if (up == ancestor) return true;
  return false;
}

}  // namespace

bool QWXPackage::ContainsUnder(QWXObjectRef object) const {
  for (const QWXObjectRef& entry : objects_)
    if (LiesUnder(entry, object)) return true;
  return false;
}

void QWXPackage::RemoveUnder(QWXObjectRef object) {
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (LiesUnder(*it, object)) {
      // Raised before the erase, which may drop the last reference to the object.
      if (type_ == kMove) (*it)->RaiseUpdate(QWXUpdates::kUncut);
      it = objects_.erase(it);
    } else {
      ++it;
    }
  }
}

bool QWXPackage::NoneRefusedBy(QWXObjectRef target) const {
  for (const QWXObjectRef& entry : objects_)
    if (!target->CanDrop(entry)) return false;
  return true;
}

bool QWXPackage::AllReceivableBy(QWXObjectRef target) const {
  for (const QWXObjectRef& entry : objects_)
    if (!target->CanReceive(entry)) return false;
  return true;
}

bool QWXPackage::TransferInto(QWXStatus* status, QWXObjectRef target) {
  // A state file another calculator holds takes nothing: that calculator
  // would save over what it took.
  if (QWXClient* client = target ? target->GetChildClient() : nullptr) {
    const std::string held = client->HeldStateFile();
    if (!held.empty()) {
      ShowExchangeError("Error", StateFileInUseText(held), false);
      return false;
    }
  }
  QWXUserResponseScope responses(false);
  QWXStatusScope scope(status);
  // A copy: a move changes the tree the entries live in.
  const std::list<QWXObjectRef> objects = objects_;
  for (const QWXObjectRef& object : objects) {
    // Told anew for each object, because one package may mix both kinds of source.
    if (object->IsCurrentVersion()) {
      target->SetSourceSameVersion();
    } else {
      target->SetSourceOtherVersion();
    }
    bool ok = true;
    if (type_ == kMove) {
      // Within one client the target moves the object itself; between two clients a move is a copy
      // followed by deleting the source.
      if (object->GetChildClientFromParent() == target->GetChildClient()) {
        ok = target->MoveFrom(status, object);
      } else {
        ok = target->CopyFrom(status, object);
        // The source goes once its copy is there; one its storage keeps
        // (a refused delete) stays shown where it is.
        if (ok && target->CanAcceptChild(object) && object->CanDelete() && object->Delete()) {
          // Fetched before Detach, while the object still knows the parent that Commit must run
          // on.
          QWXObjectRef parent = object->GetParent();
          if (parent) {
            object->Detach();
            parent->Commit();
          }
        }
      }
    } else if (type_ == kCopy || type_ == kDragCopy) {
      ok = target->CopyFrom(status, object);
    }
    // Leaves the scope unmarked, so an outermost scope ends the window with 2 instead of 1.
    if (!ok) return false;
  }
  scope.MarkDone();
  return true;
}
