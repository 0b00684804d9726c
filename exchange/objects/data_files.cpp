/*
 * Provides the tree nodes for files on the computer: exported data, add-ins, memory images and
 * state files. Each constructor pairs its node with a client that reads the file, and the node
 * answers for name, columns, menu and copying. Copying is decided by the target's type: some
 * targets take the file itself, others the items inside it. Renaming moves the file first and only
 * then brings key, shown name and client path into line, so a refused move leaves the node as it
 * was.
 */
#include "exchange/objects/data_files.h"

#include <cerrno>

#include "exchange/clients/system_qwx_client.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "platform/files/folders.h"
#include "platform/files/wildcard.h"
#include "exchange/objects/qwx_questions.h"

namespace {

// Ids that MenuOf passes to QWXMenuResource; both kinds of add-in share one.
constexpr int kStateFileMenu = 197;
constexpr int kReadOnlyStateFileMenu = 203;
constexpr int kAddinMenu = 264;
constexpr int kExportedDataMenu = 265;
constexpr int kAssistantStateFileMenu = 270;
constexpr int kAssistantItemMenu = 271;

// Looks at the direct parent only, so an object deeper below the assistant, or one with no parent,
// gives false.
bool UnderHandheldAssistant(const QWXObject& object) {
  QWXObjectRef parent = object.GetParent();
  return parent && parent->GetObjectType() == QWXObjectTypes::kHandheldAssistant;
}

// Replaces whatever menu held, and reports false when the resource gives no entries.
bool MenuOf(int id, std::vector<QWXMenuItem>& menu) {
  menu = QWXMenuResource(id);
  return !menu.empty();
}

// The read-only mark before a name.
std::string Marked(const std::string& name, bool readOnly) { return readOnly ? "\xEE\x7B" + name : name; }

}  // namespace

// "/h/a.qvz" gives "a.qvz"; text without a slash comes back whole, and text ending in a slash
// gives "".
std::string LastPathComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/h/a.qvz" gives "/h" and "a.qvz" gives "". For "/a.qvz" the slash is at 0, where the plain cut
// would be empty, so the root is returned by name.
std::string FolderOfPathText(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : path.substr(0, slash);
}

// ---- ExportedDataQWXObject --------------------------------------------------------

ExportedDataQWXObject::ExportedDataQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                             const std::string& path, QWXGlyphCache* cache)
    : ClientFileQWXObject(document, std::move(parent), LastPathComponent(path), cache,
                          new ExportedDataQWXClient(path)) {
  SetName(DisplayNameOfKey(LastPathComponent(path)));
}

// The contents folder was made with this object as its parent, so the hold on it is dropped here,
// while this object's members still exist.
ExportedDataQWXObject::~ExportedDataQWXObject() { contents_ = QWXObjectRef(); }

// Readable means that the client offers operations and their tag is not zero. GetChildClientOps is
// not const, hence the cast.
bool ExportedDataQWXObject::IsReadable() const {
  QWXClientOps* ops = const_cast<ExportedDataQWXObject*>(this)->GetChildClientOps();
  return ops != nullptr && ops->GetTag() != 0;
}

std::string ExportedDataQWXObject::GetColumnText(int column) const {
  if (column != 1) return FileQWXObject::GetColumnText(column);
  return IsReadable() ? "Exported Data" : "Damaged Exported Data";
}

bool ExportedDataQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  return MenuOf(UnderHandheldAssistant(*this) ? kAssistantItemMenu : kExportedDataMenu, menu);
}

// Refuses a damaged file with a message, then takes one of three routes: item by item into a
// folder of the tree, as a whole file into a system folder, or through the contents folder for
// other targets.
bool ExportedDataQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  if (!target) return false;
  if (!IsReadable()) {
    ShowExchangeError("Error", "\"" + KeyNameField() + "\" is damaged: it holds no item that can be read", false);
    return false;
  }
  // Made at the first copy and kept, so that later copies walk the same folder.
  if (!contents_) {
    QWXClientOps* ops = GetChildClientOps();
    contents_ = QWXObjectRef(new FolderQWXObject(GetDocument(), QWXObjectRef(this),
                                                 ops != nullptr ? ops->GetNewFolderName() : std::string(),
                                                 GetObjectGlyphCache()));
  }
  switch (target->GetObjectType()) {
    // The items are applied one at a time, and the operation's success flag carries the result of
    // the whole walk.
    case kFolder: {
      QWXCopyFiles operation(status, target);
      WalkFiles(contents_, operation);
      return operation.Succeeded();
    }
    // The target is given this file object, not its contents, and does the copying itself.
    case kSystemFolder:
    case kRootSystemFolder: return target->CopyFrom(status, QWXObjectRef(this));
    default: return contents_->CopyInto(status, target);
  }
}

// Walks depth first, listing folders when they are reached. Objects that are neither folders nor
// items are passed over without affecting the result.
void WalkFiles(QWXObjectRef object, QWXFileOperation& operation) {
  if (!object) return;
  switch (object->GetObjectType()) {
    case QWXObjectTypes::kFolder: {
      if (object->IsNotListed()) object->CreateChildren();
      // A copy of the list, so that an operation which changes the folder's children cannot
      // invalidate the loop.
      const std::list<QWXObjectRef> children = object->Children();
      for (const QWXObjectRef& child : children) WalkFiles(child, operation);
      return;
    }
    case QWXObjectTypes::kItem:
      // After the first failure the walk still goes on, but no further item is applied, so a later
      // success cannot overwrite the failed flag.
      if (operation.Succeeded())
        operation.SetSuccess(operation.Apply(object, operation.Status(), operation.Target()));
      return;
    default: return;
  }
}

// ---- add-ins ------------------------------------------------------------------------

CompressedAddinQWXObject::CompressedAddinQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                                   const std::string& path, QWXGlyphCache* cache)
    : ClientFileQWXObject(document, std::move(parent), LastPathComponent(path), cache,
                          new CompressedAddinQWXClient(path)) {
  SetName(DisplayNameOfKey(LastPathComponent(path)));
}

std::string CompressedAddinQWXObject::GetColumnText(int column) const {
  return column == 1 ? "Add-in Application" : FileQWXObject::GetColumnText(column);
}

bool CompressedAddinQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  return MenuOf(UnderHandheldAssistant(*this) ? kAssistantItemMenu : kAddinMenu, menu);
}

// Allows one dot in the key, the one before the extension: "a.b" goes on to the base class, while
// "a.b.c" is refused before the target is looked at.
bool CompressedAddinQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  const std::string& key = KeyNameField();
  const size_t first = key.find('.');
  if (first != std::string::npos && key.find('.', first + 1) != std::string::npos) {
    ShowExchangeError("Error", "Filenames with . are not allowed");
    return false;
  }
  return FileQWXObject::CopyInto(status, std::move(target));
}

LanguageAddinQWXObject::LanguageAddinQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                               const std::string& path, QWXGlyphCache* cache)
    : ClientFileQWXObject(document, std::move(parent), LastPathComponent(path), cache,
                          new LanguageAddinQWXClient(path)) {
  SetName(DisplayNameOfKey(LastPathComponent(path)));
}

std::string LanguageAddinQWXObject::GetColumnText(int column) const {
  return column == 1 ? "Add-in Language" : FileQWXObject::GetColumnText(column);
}

bool LanguageAddinQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  return MenuOf(UnderHandheldAssistant(*this) ? kAssistantItemMenu : kAddinMenu, menu);
}

// ---- ImageQWXObject -----------------------------------------------------------------

ImageQWXObject::ImageQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                               QWXGlyphCache* cache, LocalQWXClient* client, QWXClientOps* ops)
    : ImageBase(document, std::move(parent), path, cache, ops, new ImageMenus, client), client_(client) {
  // The base receives the whole path as key, unlike the other files here, which keep the last
  // component. Rename and Delete rely on this when they use KeyNameField as a path; only the shown
  // name is shortened.
  SetName(DisplayNameOfKey(LastPathComponent(path)));
}

// The storage kind serves directly as the icon index, so the two sets of values must stay in step.
int ImageQWXObject::GetIconIndex() const {
  QWXClientOps* ops = const_cast<ImageQWXObject*>(this)->GetChildClientOps();
  return ops != nullptr ? ops->GetStorageKind() : QWXIcons::kMemoryImage;
}

std::string ImageQWXObject::GetName() const { return Marked(QWXObject::GetName(), IsReadOnly()); }

std::string ImageQWXObject::GetColumnText(int column) const {
  switch (column) {
    case 0: return GetName();
    case 1: return KeyNameField();
    case 2: return "Image";
    default: return std::string();
  }
}

bool ImageQWXObject::IsReadOnly() const { return client_->IsReadOnly(); }

bool ImageQWXObject::CanDrop(QWXObjectRef object) const { return !IsReadOnly() && ImageBase::CanDrop(object); }

// Takes the new name without extension and keeps the old one, counted from the last dot:
// "/h/a.b.fls" renamed to "c" becomes "/h/c.fls".
bool ImageQWXObject::Rename(const std::string& newName) {
  const std::string oldPath = KeyNameField();
  const std::string file = LastPathComponent(oldPath);
  const size_t dot = file.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  if (!IsPlainEntryName(newName + extension) || !CheckWindowsFileName(newName)) return false;
  const std::string newPath = FolderOfPathText(oldPath) + "/" + newName + extension;
  // The move never replaces an existing entry. A failure returns before client, key or name is
  // touched, and only a taken name brings up a message.
  const int code = platform::RenameEntryNoReplace(oldPath, newPath);
  if (code == EEXIST || code == ENOTEMPTY) ShowExchangeError("Invalid Name", "File already exists");
  if (code != 0) return false;
  // The image's own storage names only its folders and items: the file's
  // move on the computer is the rename, and the client reads the file there.
  client_->SetPath(newPath);
  QWXObject::Rename(newPath);
  SetName(newName);
  // Raised last, so that listeners find the new key, name and client path already in place.
  RaiseUpdate(kRenamed);
  return true;
}

bool ImageQWXObject::Delete() { return platform::RemoveFileEntry(KeyNameField()) == 0; }

QWXObjectRef ImageQWXObjectFactory::Create(QWExchangeDocument* document, QWXObjectRef parent,
                                           const std::string& path, void* extra) {
  // Held in a local because the image needs both the client and one of that client's own operation
  // sets.
  auto* client = new LocalQWXClient(path);
  // The path decides which storage the image shows: "/h/a.fls" gets the flash operations, anything
  // else the MCS ones. The cast gives both branches one pointer type.
  QWXClientOps* ops = platform::WildcardMatch(path, "*.fls") ? static_cast<QWXClientOps*>(client->GetFlashOps())
                                                             : client->GetMCSOps();
  return QWXObjectRef(
      new ImageQWXObject(document, std::move(parent), path, static_cast<QWXGlyphCache*>(extra), client, ops));
}

// ---- BookmarkQWXObject --------------------------------------------------------------

BookmarkQWXObject::BookmarkQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                                     QWXGlyphCache* cache)
    : BookmarkQWXObject(document, std::move(parent), path, cache, new LocalQWXClient(path)) {}

// The tag selects a client made without a path, while key and shown name still come from the
// current document's path.
BookmarkQWXObject::BookmarkQWXObject(QWExchangeDocument* document, QWXObjectRef parent, QWXGlyphCache* cache,
                                     RunningCalculator)
    : BookmarkQWXObject(document, std::move(parent), GetCurrentDocumentPath(), cache, new LocalQWXClient()) {}

// The other two constructors end here, so client_ is the same client that the base works with. The
// key is the file name alone; GetKeyName adds the folder.
BookmarkQWXObject::BookmarkQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& path,
                                     QWXGlyphCache* cache, LocalQWXClient* client)
    : SplitDataQWXObject<DataParentQWXObject>(document, std::move(parent), LastPathComponent(path), cache, client),
      client_(client) {
  SetName(DisplayNameOfKey(LastPathComponent(path)));
}

std::string BookmarkQWXObject::GetName() const { return Marked(QWXObject::GetName(), IsReadOnly()); }

std::string BookmarkQWXObject::GetColumnText(int column) const {
  switch (column) {
    case 0: return GetName();
    case 1: return "Virtual Veltrane";
    // An unreadable file is reported as such even when it is also read-only.
    case 3: return client_->IsUnreadable() ? "Data ERROR!" : IsReadOnly() ? "Read-only" : std::string();
    default: return std::string();
  }
}

bool BookmarkQWXObject::IsReadOnly() const { return client_->IsReadOnly(); }

// The current document is the running calculator's own file and cannot be deleted from the tree.
bool BookmarkQWXObject::CanDelete() const { return !IsCurrentDocumentPath(GetKeyName()); }

bool BookmarkQWXObject::CanDrop(QWXObjectRef object) const {
  if (!object || IsReadOnly()) return false;
  switch (object->GetObjectType()) {
    case kHandheld:
    case kBookmark:
    case kImage:
    case kFolder:
    case kExportedData:
    case kDataParent: return true;
    default: return false;
  }
}

// Targets that hold calculator data receive the items through the base class; for the rest the
// state file is stored as one file under its own name.
bool BookmarkQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  if (!target) return false;
  const int type = target->GetObjectType();
  if (type == kHandheld || type == kBookmark || type == kDataParent)
    return SplitDataQWXObject<DataParentQWXObject>::CopyInto(status, target);
  if (!target->Store(status, nullptr, nullptr, KeyNameField())) return false;
  // A target already listed would not show the new file by itself, so FindChild is called for its
  // effect. One not yet listed is left alone.
  if (!target->IsNotListed() && !target->FindChildByKey(KeyNameField())) target->FindChild(KeyNameField());
  return true;
}

bool BookmarkQWXObject::Rename(const std::string& newName) {
  // Taken before the key changes, because GetKeyName builds the path from the key and the last
  // step needs the old one.
  const std::string oldPath = GetKeyName();
  const std::string file = newName + ".qvz";
  QWXObjectRef parent = GetParent();
  QWXClientOps* ops = parent ? parent->GetChildClientOps() : nullptr;
  // The parent's client does the renaming, so a state file without a parent cannot be renamed.
  if (ops == nullptr || !ops->Rename(QWXObjectRef(this), file)) return false;
  QWXObject::Rename(file);
  SetName(newName);
  // Must follow the change of key, since the path is worked out from this object.
  client_->SetPath(ComputerPathOf(QWXObjectRef(this)));
  RaiseUpdate(kRenamed);
  // GetKeyName now gives the new path: with "/h/a.qvz" current and renamed to "b", the current
  // path becomes "/h/b.qvz".
  if (IsCurrentDocumentPath(oldPath)) SetCurrentDocumentPath(GetKeyName());
  return true;
}

// The parent's client does the deleting; where there is none to ask, the result is true.
bool BookmarkQWXObject::Delete() {
  QWXObjectRef parent = GetParent();
  QWXClientOps* ops = parent ? parent->GetChildClientOps() : nullptr;
  return ops == nullptr || ops->DeleteItem(QWXObjectRef(this));
}

bool BookmarkQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  // Tested first, so a read-only file has the same menu under the assistant as elsewhere.
  if (IsReadOnly()) return MenuOf(kReadOnlyStateFileMenu, menu);
  return MenuOf(UnderHandheldAssistant(*this) ? kAssistantStateFileMenu : kStateFileMenu, menu);
}

// Joined from the parent's key at each call, so it follows a renamed folder. Folder "/h" gives
// "/h/a.qvz", "/" gives "/a.qvz" without a doubled slash, and no parent or an empty folder key
// gives "a.qvz".
std::string BookmarkQWXObject::GetKeyName() const {
  QWXObjectRef parent = GetParent();
  if (!parent) return KeyNameField();
  const std::string folder = parent->GetKeyName();
  return folder.empty() ? KeyNameField() : folder == "/" ? "/" + KeyNameField() : folder + "/" + KeyNameField();
}

// ---- ActiveDocumentAsRoot -----------------------------------------------------------

ActiveDocumentAsRoot::ActiveDocumentAsRoot(QWExchangeDocument* document, QWXObjectRef parent, const std::string&,
                                           QWXGlyphCache* cache)
    : RootQWXObject<BookmarkQWXObject>(document, std::move(parent), cache, RunningCalculator()) {}

// Asks for the current path instead of joining it from a parent, so it stays right when another
// document becomes current.
std::string ActiveDocumentAsRoot::GetKeyName() const { return GetCurrentDocumentPath(); }
