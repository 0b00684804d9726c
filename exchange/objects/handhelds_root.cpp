/*
 * Builds the handhelds root with its assistant folder and runs the first-paste flow of that
 * folder. The root makes the assistant when it is first listed, provided that a folder for it
 * exists or can be made on disk. A paste into the empty assistant may arm a listener on the root
 * of the tree. When the end of the transfer is announced, the listener calls the assistant, which
 * destroys it and passes itself to the start function.
 */
#include "exchange/objects/handhelds_root.h"

#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_dialogs.h"
#include "platform/files/folders.h"
#include "platform/files/user_folders.h"

namespace {

constexpr int kHandheldsRootMenu = 217;
constexpr int kHandheldAssistantMenu = 247;
constexpr int kStartAssistantButton = 3;

int g_starts = 0;

// A child of type kDummy does not count, so a folder holding just its placeholder is taken as
// empty.
bool HasListedChildren(const QWXObject& object) {
  for (const QWXObjectRef& child : object.Children())
    if (child->GetObjectType() != QWXObjectTypes::kDummy) return true;
  return false;
}

}  // namespace

void StartHandoutAssistant(QWExchangeDocument*, QWXObjectRef) { ++g_starts; }
int HandoutAssistantStarts() { return g_starts; }

// ---- VeltranesRootQWXObject ---------------------------------------------------------

VeltranesRootQWXObject::VeltranesRootQWXObject(QWExchangeDocument* document, QWXGlyphCache* cache)
    : RootQWXObject<DummyQWXObject>(document, QWXObjectRef(), "Veltranes", cache) {
  SetName("Veltranes");
}

bool VeltranesRootQWXObject::Disconnect() {
  // A copy of the list keeps the loop valid if a child leaves the tree while it disconnects.
  const std::list<QWXObjectRef> children = Children();
  for (const QWXObjectRef& child : children) child->Disconnect();
  return true;
}

bool VeltranesRootQWXObject::IsConnected() const {
  // The assistant alone is not a connection, so fewer than two children answer false. With two or
  // more, a single child that is not connected makes the whole answer false.
  if (Children().size() < 2) return false;
  bool connected = true;
  for (const QWXObjectRef& child : Children()) connected = connected && child->IsConnected();
  return connected;
}

bool VeltranesRootQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  menu = QWXMenuResource(kHandheldsRootMenu);
  return !menu.empty();
}

void VeltranesRootQWXObject::CreateChildren() {
  if (!IsNotListed()) {
    NotifyChildren(kListed);
    return;
  }
  // Each step hands an empty string on, so a missing user folder, a subfolder that cannot be made
  // and a path without a canonical form all end at the one check below. The root then stays
  // unlisted, because MarkListed is not reached.
  const std::string folder = platform::GetUserDataFolder();
  const std::string path = folder.empty() ? std::string() : platform::EnsureSubfolder(folder, "Handheld Assistant");
  const std::string canonical = path.empty() ? std::string() : platform::CanonicalFolder(path);
  if (canonical.empty()) return;  // tried again next time
  QWXObjectFactoryTemplate<HandoutAssistantQWXObject> factory;
  QWXObjectRef assistant = CreateChild(canonical, GetObjectGlyphCache(), &factory, false, true, false);
  if (assistant) assistant->CreateChildren();
  MarkListed();
}

// ---- HandoutAssistantQWXObject -------------------------------------------------------

HandoutAssistantQWXObject::HandoutAssistantQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                                     const std::string& path, QWXGlyphCache* cache)
    : RootSystemFolderQWXObject(document, std::move(parent), path, cache) {}

// The armed listener holds a bare pointer to the assistant, so it is unregistered while the
// assistant is still whole.
HandoutAssistantQWXObject::~HandoutAssistantQWXObject() { start_.reset(); }

QWXObjectRef HandoutAssistantQWXObject::FindChild(const std::string& name) {
  const std::string folder = Path();
  platform::EntryStatus status;
  // An empty folder path is refused first, since joining it would give "/name", a path from the
  // top of the file system. StatEntry answers 0 when it could read the entry, so a missing file
  // gives null just as a sub-folder does.
  if (folder.empty() || platform::StatEntry(folder + "/" + name, status, false) != 0 || status.isFolder)
    return QWXObjectRef();
  return RootSystemFolderQWXObject::FindChild(name);
}

std::string HandoutAssistantQWXObject::GetColumnText(int column) const {
  return column == 1 ? "Handheld Assistant Folder" : QWXObject::GetColumnText(column);
}

int HandoutAssistantQWXObject::OwnMenu() const { return kHandheldAssistantMenu; }

bool HandoutAssistantQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  if (!target) return false;
  // Lists the folder first, so that one never opened still sends its files. The target is listed
  // again and announced as changed only when the whole run succeeded.
  if (IsNotListed()) CreateChildren();
  std::list<QWXObjectRef> children;
  for (const QWXObjectRef& child : Children())
    if (child->GetObjectType() != kDummy) children.push_back(child);
  if (!RunCopy(children.begin(), children.end(), QWXCopy(status, target)).Succeeded()) return false;
  target->CreateChildren();
  target->RaiseUpdate(kChildrenChanged);
  return true;
}

bool HandoutAssistantQWXObject::CanDrop(QWXObjectRef object) const {
  if (!object) return false;
  // The client object that owns the dragged object is asked first, so that anything lying on a
  // handheld is refused whatever its own type.
  QWXObjectRef owner = object->GetChildClientObject();
  if (owner && owner->GetObjectType() == kHandheld) return false;
  // Folders, data parts and roots are refused by type. What may be dropped is a single object such
  // as an item, an exported-data file, a state file or an add-in.
  switch (object->GetObjectType()) {
    case kFolder:
    case kDataParent:
    case kSystemFolder:
    case kRootSystemFolder:
    case kActiveDocumentRoot:
    case kComputerRoot:
    case kHandheldsRoot:
    case kHandheldAssistant:
    case kDummy: return false;
    default: return true;
  }
}

// Arms the start for the end of the transfer; the assistant owns it and
// drops it when it fires.
class StartHandoutAssistantQWXObjectListener : public QWXObjectListener {
 public:
  // The root is held without a count, so it has to outlive the listener, whose destructor calls
  // RemoveListener on it.
  StartHandoutAssistantQWXObjectListener(HandoutAssistantQWXObject* assistant, QWXObjectRef root)
      : assistant_(assistant), root_(root.Get()) {
    if (root_ != nullptr) root_->AddListener(QWXUpdates::kTransferFinished, this);
  }
  ~StartHandoutAssistantQWXObjectListener() override {
    if (root_ != nullptr) root_->RemoveListener(QWXUpdates::kTransferFinished, this);
  }
  void OnUpdate(int, QWXObjectRef object) override { assistant_->OnTransferFinished(std::move(object)); }

 private:
  HandoutAssistantQWXObject* assistant_;
  QWXObject* root_;
};

void HandoutAssistantQWXObject::OnTransferFinished(QWXObjectRef) {
  // Holds the assistant while its listener goes, and serves as the argument of the start.
  QWXObjectRef self(this);
  start_.reset();  // unregisters; the listener is not touched again
  StartHandoutAssistant(GetDocument(), self);
}

bool HandoutAssistantQWXObject::Paste(QWXStatus* status, QWXPackage* package) {
  QWXStatusScope scope(status);
  // The folder is listed and tested before the paste; afterwards the pasted files would hide that
  // it had been empty.
  if (IsNotListed()) CreateChildren();
  const bool wasEmpty = !HasListedChildren(*this);
  const bool ok = RootSystemFolderQWXObject::Paste(status, package);
  // The order of the tests matters: the dialog is asked only when the folder was empty before.
  // Answer 3, a successful paste and no start already waiting are then all needed to arm the
  // listener, so two starts cannot wait at once.
  if (wasEmpty && GetQWXDialogRunner().AskButtons(kQWXHandheldAssistantDialog) == kStartAssistantButton && ok &&
      !start_)
    start_ = std::make_unique<StartHandoutAssistantQWXObjectListener>(this, GetRoot());
  scope.MarkDone();
  return ok;
}

bool HandoutAssistantQWXObject::CanDelete() const { return HasListedChildren(*this); }

bool HandoutAssistantQWXObject::Delete() {
  const std::list<QWXObjectRef> children = Children();
  for (const QWXObjectRef& child : children)
    if (child->GetObjectType() != kDummy) child->Delete();
  // A second pass takes the children out of the tree, the placeholder included, which the first
  // pass did not delete. ForgetPlaceholder then drops the folder's own record of it.
  for (const QWXObjectRef& child : children) RemoveChild(child);
  ForgetPlaceholder();
  return true;
}
