#include "exchange/objects/active_document_root.h"

#include "exchange/clients/system_qwx_client.h"
#include "exchange/objects/computer_root.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "platform/files/file_lock.h"
#include "platform/files/folders.h"
#include "storage/flash/home_folder.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/files/state_file_lock.h"

namespace {

constexpr int kActiveDocumentRootMenu = 263;

bool SaveRunning(const std::string& path) { return SaveStateFile(FlashGetFileSystem(), path) == 1; }
bool LoadRunning(const std::string& path) { return LoadStateFile(FlashGetFileSystem(), path) == 1; }

ActiveDocumentSwitch g_switch = {SaveRunning, LoadRunning};

// Makes the state file of the running calculator (the current one).
class RunningCalculatorFactory : public QWXObjectFactory {
 public:
  QWXObjectRef Create(QWExchangeDocument* document, QWXObjectRef parent, const std::string&, void* extra) override {
    return QWXObjectRef(new BookmarkQWXObject(document, std::move(parent), static_cast<QWXGlyphCache*>(extra),
                                              BookmarkQWXObject::RunningCalculator()));
  }
};

}  // namespace

void SetActiveDocumentSwitch(const ActiveDocumentSwitch& hooks) { g_switch = hooks; }

ActiveDocumentRootQWXObject::ActiveDocumentRootQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                                         const std::string& key, QWXGlyphCache* cache)
    : RootSystemFolderQWXObject(document, std::move(parent), key, cache) {
  SetName(key);
  QWXObjectRef root = GetRoot();
  using Listener = TreeMemberListener<ActiveDocumentRootQWXObject>;
  listeners_.push_back(std::make_unique<Listener>(root, kActivate, this, &ActiveDocumentRootQWXObject::OnActivate));
  listeners_.push_back(
      std::make_unique<Listener>(root, kCurrentStateFileMet, this, &ActiveDocumentRootQWXObject::OnAliasRequest));
  listeners_.push_back(std::make_unique<Listener>(root, kRemoved, this, &ActiveDocumentRootQWXObject::OnRemoved));
}

ActiveDocumentRootQWXObject::~ActiveDocumentRootQWXObject() { listeners_.clear(); }

std::string ActiveDocumentRootQWXObject::GetKeyName() const { return FolderOfPathText(GetCurrentDocumentPath()); }

std::string ActiveDocumentRootQWXObject::GetColumnText(int column) const {
  return column == 1 ? "Active Document Folder" : QWXObject::GetColumnText(column);
}

int ActiveDocumentRootQWXObject::OwnMenu() const { return kActiveDocumentRootMenu; }

bool ActiveDocumentRootQWXObject::CopyFrom(QWXStatus*, QWXObjectRef source) {
  Activate(source);
  return true;
}

bool ActiveDocumentRootQWXObject::CanDrop(QWXObjectRef object) const {
  if (!object || object->GetObjectType() != kBookmark) return false;
  return !active_ || CompareNamesIgnoringMark(object->KeyNameField(), active_->KeyNameField()) != 0;
}

void ActiveDocumentRootQWXObject::CreateChildren() {
  if (!IsNotListed()) {
    QWXObject::CreateChildren();
    return;
  }
  if (!GetCurrentDocumentPath().empty()) {
    RunningCalculatorFactory factory;
    active_ = CreateChild(GetCurrentDocumentPath(), GetObjectGlyphCache(), &factory, true, true, false);
  }
  MarkListed();
}

void ActiveDocumentRootQWXObject::OnActivate(QWXObjectRef object) { Activate(std::move(object)); }

void ActiveDocumentRootQWXObject::OnAliasRequest(QWXObjectRef folder) {
  if (!folder) return;
  if (IsNotListed()) CreateChildren();
  if (alias_ || !active_) return;
  alias_ = QWXObjectRef(new ActiveDocumentProxyQWXObject(GetDocument(), folder, active_));
  folder->AddChild(alias_, true, false);
}

void ActiveDocumentRootQWXObject::OnRemoved(QWXObjectRef object) {
  if (object && object == active_) active_ = QWXObjectRef();
  if (object && object == alias_) alias_ = QWXObjectRef();
}

void ActiveDocumentRootQWXObject::Activate(QWXObjectRef stateFile) {
  if (!stateFile || stateFile->GetObjectType() != kBookmark) return;
  if (IsNotListed()) CreateChildren();
  QWXObjectRef chosen = stateFile;
  if (active_ && alias_ && CompareNamesIgnoringMark(active_->GetKeyName(), chosen->GetKeyName()) == 0) return;
  const std::string newPath = ComputerPathOf(chosen);
  const std::string oldPath = GetCurrentDocumentPath();
  if (newPath.empty() || CompareNamesIgnoringMark(newPath, oldPath) == 0) return;
  // A state file another calculator holds is that calculator's: it is not
  // made current here. Its lock is taken before anything is saved or read
  // and handed on with the new path, so that no other calculator can start
  // on it meanwhile; a refusal leaves the current file and its lock.
  platform::FileLock claim;
  if (!LockStateFile(newPath, &claim) && IsStateFileHeld(newPath)) {
    ShowExchangeError("Error", StateFileInUseText(newPath), false);
    return;
  }
  // The running state goes to its own file before the chosen file replaces
  // it, so that neither file loses its contents; a failed save changes nothing.
  if (!oldPath.empty() && !g_switch.save(oldPath)) return;
  if (!g_switch.load(newPath)) {
    g_switch.load(oldPath);
    return;
  }
  QWXObjectRef self(this);
  QWXObjectRef folder = alias_ ? alias_->GetParent() : QWXObjectRef();
  QWXObjectRef former = active_;
  alias_ = QWXObjectRef();
  if (former) {
    if (folder) former->RaiseUpdate(kActiveDocumentChanging);
    former->Detach();  // the alias in folder leaves with it
    active_ = QWXObjectRef();
    former = QWXObjectRef();
    if (folder) {
      // The former state file shows in its folder again, over its own file.
      QWXObjectFactoryTemplate<BookmarkQWXObject> factory;
      QWXObjectRef shown = folder->CreateChild(oldPath, GetObjectGlyphCache(), &factory, true, true, false);
      if (shown) {
        shown->RaiseUpdate(kActiveDocumentChanged);
        shown->RaiseUpdate(kRenamed);
      }
      folder->RaiseUpdate(kChildrenChanged);
    }
  }
  QWXObjectRef chosenFolder = chosen->GetParent();
  chosen->RaiseUpdate(kActiveDocumentChanging);
  chosen->Detach();
  chosen = QWXObjectRef();
  SetCurrentDocumentPath(newPath, &claim);
  RunningCalculatorFactory factory;
  active_ = CreateChild(newPath, GetObjectGlyphCache(), &factory, true, true, false);
  if (active_) {
    active_->RaiseUpdate(kActiveDocumentChanged);
    active_->RaiseUpdate(kRenamed);
  }
  if (chosenFolder && active_) {
    alias_ = QWXObjectRef(new ActiveDocumentProxyQWXObject(GetDocument(), chosenFolder, active_));
    chosenFolder->AddChild(alias_, true, false);
    chosenFolder->RaiseUpdate(kChildrenChanged);
  }
  MarkListed();
}

// ---- the Computer root's children ---------------------------------------------------

void CreateComputerRootChildren(ComputerRootQWXObject& root) {
  QWXObjectFactoryTemplate<ActiveDocumentRootQWXObject> active;
  root.CreateChild("Active Document", root.GetObjectGlyphCache(), &active, true, true, false);
  // The home folder as the program sees it (the host hooks it to the
  // exchange home folder), by its canonical absolute path.
  const std::string home = platform::CanonicalFolder(GetHomeFolder());
  if (home.empty()) return;
  QWXObjectFactoryTemplate<RootSystemFolderQWXObject> folder;
  root.CreateChild(home, root.GetObjectGlyphCache(), &folder, true, true, false);
}
