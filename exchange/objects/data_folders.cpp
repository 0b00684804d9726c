/*
 * Decides what may land in a calculator's data part and keeps an alias in step with the object it
 * stands for. The data part judges drops by object type and storage tag, and sends a lone variable
 * through a child folder. An alias holds a counted reference to its target and registers three
 * listeners at the root of the target's tree. Through them a removal or a subtree reset makes the
 * alias detach itself, and a rename makes it copy the new key and name.
 */
#include "exchange/objects/data_folders.h"

#include "exchange/ui/qwx_folder_prompts.h"

namespace {

constexpr int kAliasMenu = 248;

}  // namespace

// ---- DataParentQWXObject ----------------------------------------------------------

DataParentQWXObject::DataParentQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                                         QWXGlyphCache* cache, QWXClientOps* ops)
    : InterfaceQWXObject<FolderParentQWXObject<InterfaceFolderQWXObject>>(document, std::move(parent), key, cache,
                                                                          ops, new StateFileMenus) {
  SetName(key);
}

std::string DataParentQWXObject::GetColumnText(int column) const {
  return column == 1 ? GetName() : QWXObject::GetColumnText(column);
}

bool DataParentQWXObject::CanAcceptChild(QWXObjectRef child) const {
  if (!child) return false;
  const int type = child->GetObjectType();
  return type == kFolder || type == kExportedData;
}

bool DataParentQWXObject::CopyFrom(QWXStatus* status, QWXObjectRef source) {
  if (!source) return false;
  if (source->GetObjectType() != kItem) return QWXObject::CopyFrom(status, source);
  QWXObjectRef from = source->GetParent();
  // An item without a parent gives no key for the folder, so folder stays null and the copy fails.
  QWXObjectRef folder = from ? CreateChildFolder(status, QWXObjectRef(this), from->KeyNameField()) : QWXObjectRef();
  return folder && source->CopyInto(status, folder);
}

bool DataParentQWXObject::CanDrop(QWXObjectRef object) const {
  if (!object) return false;
  const uint32_t tag = const_cast<DataParentQWXObject*>(this)->GetTag();
  const int type = object->GetObjectType();
  // Another data part is settled by the tag alone, before the base rule is asked, so contents of
  // one storage are not dropped on the other.
  if (type == kDataParent) return object->GetTag() == tag;
  if (FolderParentQWXObject<InterfaceFolderQWXObject>::CanDrop(object)) return true;
  return type == kExportedData && object->GetTag() == tag;
}

// ---- ProxyQWXObject -----------------------------------------------------------------

ProxyQWXObject::ProxyQWXObject(QWExchangeDocument* document, QWXObjectRef parent, QWXObjectRef target)
    : QWXObject(document, std::move(parent), target->KeyNameField(), target->GetObjectGlyphCache()),
      target_(target) {
  SetName(target->GetName());
  QWXObjectRef root = target->GetRoot();
  listeners_.push_back(std::make_unique<TreeMemberListener<ProxyQWXObject>>(root, kRemoved, this,
                                                                            &ProxyQWXObject::OnRemoved));
  listeners_.push_back(std::make_unique<TreeMemberListener<ProxyQWXObject>>(root, kRenamed, this,
                                                                            &ProxyQWXObject::OnRenamed));
  listeners_.push_back(std::make_unique<TreeMemberListener<ProxyQWXObject>>(root, kSubtreeReset, this,
                                                                            &ProxyQWXObject::OnSubtreeReset));
}

// The listeners call back into this object, so they go while it is still whole and before target_
// is released.
ProxyQWXObject::~ProxyQWXObject() { listeners_.clear(); }

std::string ProxyQWXObject::GetColumnText(int column) const {
  if (column != 1) return target_->GetColumnText(column);
  return "Alias to " + target_->GetColumnText(1);
}

bool ProxyQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  return target && target->CopyFrom(status, target_);
}

bool ProxyQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  menu = QWXMenuResource(kAliasMenu);
  return !menu.empty();
}

void ProxyQWXObject::OnRemoved(QWXObjectRef object) {
  if (object == target_) {
    // The alias may hold the last reference to itself through its folder.
    QWXObjectRef self(this);
    Detach();
  }
}

void ProxyQWXObject::OnRenamed(QWXObjectRef object) {
  if (object != target_) return;
  // Key and name were copied at construction, not forwarded, so both are refreshed before the
  // update tells listeners to read them.
  SetKeyName(target_->KeyNameField());
  SetName(target_->GetName());
  RaiseUpdate(kRenamed);
}

void ProxyQWXObject::OnSubtreeReset(QWXObjectRef object) {
  // The walk starts at the target's parent, so a reset of the target itself leaves the alias in
  // place. With the target in B and B in A, a reset of A is met on the second step.
  for (QWXObjectRef up = target_->GetParent(); up; up = up->GetParent()) {
    if (up == object) {
      // Keeps the alias alive through Detach, which may drop the last other reference.
      QWXObjectRef self(this);
      Detach();
      return;
    }
  }
}
