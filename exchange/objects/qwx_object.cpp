/*
 * Implements the counted reference and the default behaviour of the object tree. A parent owns its
 * children through references in children_, while a child points back with a plain parent_, which
 * is cleared whenever the two part. Updates climb parent_ to the root, whose Notify passes them to
 * listeners, so an object must be attached before it announces anything. Listing, export and
 * storing are handed to client operations, and copies and moves to the source object.
 */
#include "exchange/objects/qwx_object.h"

#include "exchange/clients/qwx_client.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_glyph_cache.h"

namespace {

// The read-only mark that the decorated name puts before the display name.
constexpr char kReadOnlyMark[] = "\xEE\x7B";

}  // namespace

// ---- QWXObjectRef ---------------------------------------------------------------

QWXObjectRef::QWXObjectRef(QWXObject* object) : object_(object) {
  // Wrapping an object that no other reference holds takes its count from 0 to 1, and dropping
  // that wrapper deletes the object. Methods that wrap this therefore need a caller who holds a
  // reference.
  if (object_ != nullptr) ++object_->count_;
}

QWXObjectRef::QWXObjectRef(const QWXObjectRef& other) : QWXObjectRef(other.object_) {}

QWXObjectRef& QWXObjectRef::operator=(const QWXObjectRef& other) {
  // The new reference first, so that assigning a reference to itself is safe.
  QWXObject* old = object_;
  object_ = other.object_;
  if (object_ != nullptr) ++object_->count_;
  // Self-assignment with a count of 1 goes to 2 and back to 1, so nothing is deleted.
  if (old != nullptr && --old->count_ == 0) delete old;
  return *this;
}

QWXObjectRef::~QWXObjectRef() {
  if (object_ != nullptr && --object_->count_ == 0) delete object_;
}

// ---- QWXObject --------------------------------------------------------------------

QWXObject::QWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& keyName,
                     QWXGlyphCache* cache)
    : document_(document), keyName_(keyName), cache_(cache), parent_(parent.Get()) {}

QWXObject::~QWXObject() {
  // A child may outlive this object through a reference held elsewhere, and its parent_ would then
  // dangle.
  for (QWXObjectRef& child : children_) child->parent_ = nullptr;
  if (cache_ != nullptr) {
    QWXGlyphCacheLock lock(cache_);
    cache_->Release(name_);
    cache_->Release(decoratedName_);
  }
  // The references go last, while this object's fields are still whole.
  placeholder_ = QWXObjectRef();
  children_.clear();
}

// Empties the object before its destruction, which a root needs while its listener chains still
// exist. The children move to a local list first, so that children_ is already empty when their
// destructors run.
void QWXObject::ReleaseChildren() {
  std::list<QWXObjectRef> children;
  children.swap(children_);
  for (QWXObjectRef& child : children) child->parent_ = nullptr;
  QWXObjectRef placeholder = placeholder_;
  placeholder_ = QWXObjectRef();
}

void QWXObject::RaiseUpdate(int code) {
  // Without a root, as in a detached subtree, the update is dropped.
  QWXObjectRef root = GetRoot();
  if (root) root->Notify(code, QWXObjectRef(this));
}

void QWXObject::SetName(const std::string& name) {
  if (name == name_) return;
  // The names' characters hold glyphs in the cache; one batch for both.
  QWXGlyphCacheLock lock(cache_);
  if (cache_ != nullptr) cache_->Release(name_);
  name_ = name;
  if (cache_ != nullptr) cache_->Acquire(name_);
  if (cache_ != nullptr) cache_->Release(decoratedName_);
  decoratedName_ = kReadOnlyMark + name;
  if (cache_ != nullptr) cache_->Acquire(decoratedName_);
}

void QWXObject::AddChild(QWXObjectRef child, bool notify, bool checkDuplicate) {
  if (!child) return;
  // Duplicates are judged by key, not by object. The parent is set only after this test, so a
  // refused child keeps its old one.
  if (checkDuplicate && FindChildByKey(child->KeyNameField())) return;
  child->parent_ = this;
  children_.push_back(child);
  if (notify) child->RaiseUpdate(kChildAdded);
}

QWXObjectRef QWXObject::CreateChild(const std::string& name, void* extra, QWXObjectFactory* factory,
                                    bool withPlaceholder, bool notify, bool system) {
  if (factory == nullptr) return QWXObjectRef();
  QWXObjectRef child = factory->Create(document_, QWXObjectRef(this), name, extra);
  if (!child) return child;
  // Must precede the announcements below, which find the root through parent_. No duplicate check
  // is made here; callers look the key up first if it matters.
  child->parent_ = this;
  if (system) {
    child->system_ = true;
    child->RaiseUpdate(kRemoved);
  }
  children_.push_back(child);
  if (notify) child->RaiseUpdate(kChildAdded);
  if (withPlaceholder) child->EnsurePlaceholder();
  return child;
}

QWXObjectRef QWXObject::RemoveChild(QWXObjectRef child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->Get() != child.Get()) continue;
    children_.erase(it);
    // Announced after the child has left children_ but before parent_ is cleared, because the
    // update still needs the way to the root. The parameter's reference keeps the child alive
    // after the erase.
    child->RaiseUpdate(kRemoved);
    child->parent_ = nullptr;
    break;
  }
  return child;
}

void QWXObject::Detach() {
  if (parent_ != nullptr) parent_->RemoveChild(QWXObjectRef(this));
}

QWXObjectRef QWXObject::FindChildByKey(const std::string& key) const {
  for (const QWXObjectRef& child : children_)
    if (child->KeyNameField() == key) return child;
  return QWXObjectRef();
}

// Gives the object one dummy child, or announces the existing one again. The dummy is made without
// a placeholder of its own, which ends the recursion with CreateChild.
void QWXObject::EnsurePlaceholder() {
  if (placeholder_) {
    placeholder_->RaiseUpdate(kListed);
    return;
  }
  QWXObjectFactoryTemplate<DummyQWXObject> factory;
  placeholder_ = CreateChild("_placeholder", cache_, &factory, false, true, false);
}

// Refuses the object itself, its direct children, which are already here, and its ancestors, which
// would close a loop. In a tree R > A > B, B refuses A and A refuses B, but R accepts B.
bool QWXObject::CanReceive(QWXObjectRef other) const {
  if (!other || other.Get() == this) return false;
  for (const QWXObjectRef& child : children_)
    if (child.Get() == other.Get()) return false;
  for (const QWXObject* up = parent_; up != nullptr; up = up->parent_)
    if (up == other.Get()) return false;
  return true;
}

void QWXObject::NotifyChildren(int code) {
  // A copy: a listener may change the children.
  const std::list<QWXObjectRef> children = children_;
  for (const QWXObjectRef& child : children) child->RaiseUpdate(code);
}

void QWXObject::Notify(int, QWXObjectRef) {}

void QWXObject::Refresh() {
  RaiseUpdate(kRefreshBegins);
  RefreshSilently();
}

void QWXObject::RefreshSilently() {
  // Glyphs released and acquired while the children are rebuilt load or go once, at the end.
  QWXGlyphCacheLock lock(cache_);
  // The placeholder sits in children_ as well as in placeholder_, so it is detached from the one
  // and cleared from the other; EnsurePlaceholder can then make a new one.
  if (placeholder_) {
    QWXObjectRef placeholder = placeholder_;
    placeholder->Detach();
    placeholder_ = QWXObjectRef();
  }
  CreateChildren();
  RaiseUpdate(kChildrenChanged);
}

bool QWXObject::GetExportHeader(QWXStatus* status, std::string& out, int flag) {
  // Exporting uses the operations the parent has for its children, as this object is the item
  // being read. CheckStore and Store use the object's own child operations, as there it is the
  // container written to.
  QWXClientOps* ops = GetChildClientOpsFromParent();
  return ops != nullptr && ops->GetExportHeader(QWXOperationContext(status, QWXObjectRef(this)), out, flag);
}

bool QWXObject::GetExportData(QWXStatus* status, std::string& out) {
  QWXClientOps* ops = GetChildClientOpsFromParent();
  return ops != nullptr && ops->GetExportData(QWXOperationContext(status, QWXObjectRef(this)), out);
}

bool QWXObject::CheckStore(QWXStatus* status, const std::string* header, const std::string& name, uint8_t& condition,
                           int flag) {
  QWXClientOps* ops = GetChildClientOps();
  return ops != nullptr && ops->CheckStore(QWXOperationContext(status, QWXObjectRef(this)), header, name, condition, flag);
}

bool QWXObject::Store(QWXStatus* status, const std::string* header, const std::string* data, const std::string& name) {
  QWXClientOps* ops = GetChildClientOps();
  return ops != nullptr && ops->Store(QWXOperationContext(status, QWXObjectRef(this)), header, data, name);
}

bool QWXObject::CopyFrom(QWXStatus* status, QWXObjectRef source) {
  // The source's type decides how a copy runs, so overriding CopyInto is enough for a new kind of
  // source; MoveFrom does the same with MoveInto.
  return source && source->CopyInto(status, QWXObjectRef(this));
}

bool QWXObject::MoveFrom(QWXStatus* status, QWXObjectRef source) {
  return source && source->MoveInto(status, QWXObjectRef(this));
}

bool QWXObject::Paste(QWXStatus* status, QWXPackage* package) {
  // A failed transfer returns before the children are listed or announced.
  if (package == nullptr || !package->TransferInto(status, QWXObjectRef(this))) return false;
  CreateChildren();
  RaiseUpdate(kChildrenChanged);
  return true;
}

bool QWXObject::AcceptsPackage(const QWXPackage& package) {
  return !package.IsEmpty() && package.NoneRefusedBy(QWXObjectRef(this)) && package.AllReceivableBy(QWXObjectRef(this));
}

// Climbs until an ancestor overrides this and answers itself; a top object without such an
// override gives an empty reference.
QWXObjectRef QWXObject::GetRoot() { return parent_ != nullptr ? parent_->GetRoot() : QWXObjectRef(); }

void QWXObject::AddListener(int code, QWXObjectListener* listener) {
  QWXObjectRef root = GetRoot();
  // The comparison stops endless recursion when GetRoot answers with this very object.
  if (root && root.Get() != this) root->AddListener(code, listener);
}

void QWXObject::RemoveListener(int code, QWXObjectListener* listener) {
  QWXObjectRef root = GetRoot();
  if (root && root.Get() != this) root->RemoveListener(code, listener);
}

// The client is asked only while listed_ is false; later calls just announce kListed for the
// children already there. The flag is set even when there are no operations to ask.
void QWXObject::CreateChildren() {
  if (!listed_) {
    if (QWXClientOps* ops = GetChildClientOps()) ops->ListChildren(QWXOperationContext(QWXObjectRef(this)));
    listed_ = true;
  }
  NotifyChildren(kListed);
}

uint32_t QWXObject::GetTag() {
  QWXClientOps* ops = GetClientOps();
  return ops != nullptr ? ops->GetTag() : 0;
}

bool QWXObject::Rename(const std::string& name) {
  keyName_ = name;
  return true;
}

void QWXObject::Commit() {
  // Passed upwards until an ancestor overrides it; at the top it ends without effect. The two
  // SetSource methods below climb the same way.
  if (parent_ != nullptr) parent_->Commit();
}

void QWXObject::UpdateItemInfo(const QWXItemInfo& info) {
  // The existing children are searched first, because FindChild may make a new object for the name
  // instead of finding the listed one.
  QWXObjectRef child = FindChildByKey(info.name);
  if (!child) child = FindChild(info.name);
  if (child) child->SetItemInfo(info);
}

void QWXObject::SetSourceSameVersion() {
  if (parent_ != nullptr) parent_->SetSourceSameVersion();
}

void QWXObject::SetSourceOtherVersion() {
  if (parent_ != nullptr) parent_->SetSourceOtherVersion();
}
