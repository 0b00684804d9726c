/*
 * Turns the entries of computer folders into exchange objects and carries out the copies, moves
 * and exports that end in such a folder. A listing reports its entries to UpdateItemInfo, which
 * has FindChild make an object by kind and extension. CopyFrom and MoveFrom choose by the source's
 * type between filling a new state file, exporting a variable and transferring a file. A transfer
 * changes the disk first and the tree afterwards, so a failed write leaves the objects in place.
 * The hidden roots at the end make root folders for absolute paths.
 */
#include "exchange/objects/system_folders.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/clients/system_qwx_client.h"
#include "exchange/exported_data_file.h"
#include "exchange/home_folder_services.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/qwx_questions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "mathml/unicode_converter.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/files/wildcard.h"

namespace {

// Ids that OwnMenu hands to QWXMenuResource: one for a folder below a root, one for a root itself.
constexpr int kSystemFolderMenu = 255;
constexpr int kRootSystemFolderMenu = 256;
// The largest file copied or moved between computer folders.
constexpr size_t kMostCopiedBytes = size_t{256} << 20;

bool Matches(const std::string& name, const char* pattern) { return platform::WildcardMatch(name, pattern); }

bool IsTransferableFile(const std::string& name) {
  // These are the file kinds FindChild makes objects for, except *.qvz, which ScanFolder already
  // counts as expandable. A new kind has to be added in both places.
  for (const char* pattern : {"*.qxz", "*.fls", "*.mcs", "*.q1a", "*.lng"})
    if (Matches(name, pattern)) return true;
  return false;
}

// Whether the folder at path shows an expand button (a sub-folder or a
// state file in it), and whether it holds files the tree can transfer.
void ScanFolder(const std::string& path, bool& expandable, bool& transferable) {
  expandable = transferable = false;
  std::vector<platform::FolderEntry> entries;
  if (path.empty() || platform::ListFolder(path, entries) != 0) return;
  for (const platform::FolderEntry& entry : entries) {
    if (entry.name == "." || entry.name == ".." || entry.status.isLink || entry.status.isSpecial) continue;
    if (entry.status.isFolder || Matches(entry.name, "*.qvz")) {
      // The scan stops here, so transferable then covers just the entries met before this one.
      // FindChild reads it only when expandable is false, and in that case the scan has run to the
      // end.
      expandable = true;
      return;
    }
    if (IsTransferableFile(entry.name)) transferable = true;
  }
}

// The entry at path unless it is a link or not a regular file.
bool IsPlainFile(const std::string& path) {
  platform::EntryStatus status;
  return platform::StatEntry(path, status, false) == 0 && !status.isLink && !status.isFolder && !status.isSpecial;
}

// Copies source over destination whole (a failure leaves destination as
// it was); a destination that is a link or not a file is refused (EPERM).
// error receives the host's errno value of a failure.
bool CopyWholeFile(const std::string& source, const std::string& destination, int& error) {
  platform::EntryStatus status;
  if (platform::StatEntry(destination, status, false) == 0 && (status.isLink || status.isFolder || status.isSpecial)) {
    error = EPERM;
    return false;
  }
  // The source is read whole before the destination is opened. One that is not a plain file or
  // cannot be read ends as EIO with the destination untouched.
  std::string bytes;
  if (!IsPlainFile(source) || !platform::ReadWholeFile(source, bytes, kMostCopiedBytes)) {
    error = EIO;
    return false;
  }
  platform::SafeOutputFile file;
  if (file.Open(destination) && file.Write(bytes.data(), bytes.size()) && file.Commit()) return true;
  error = file.Error();
  return false;
}

// A rename when nothing is in the way on one file system; else a whole copy
// into place and the source's removal (a failed copy leaves both as they were).
bool MoveWholeFile(const std::string& source, const std::string& destination, int& error) {
  if (!IsPlainFile(source)) {
    error = EPERM;
    return false;
  }
  const int code = platform::RenameEntryNoReplace(source, destination);
  if (code == 0) return true;
  // EEXIST and ENOTEMPTY mean that something stands at the destination, EXDEV that the paths are
  // on two file systems. These go on to the copy; any other code is final.
  if (code != EEXIST && code != EXDEV && code != ENOTEMPTY) {
    error = code;
    return false;
  }
  if (!CopyWholeFile(source, destination, error)) return false;
  // The source goes last, once the copy is in place. If its removal fails the answer is false,
  // although the destination already holds the new content.
  error = platform::RemoveFileEntry(source);
  return error == 0;
}

// The box of a failed write on the computer: what failed and why.
void ShowWriteFailure(const std::string& action, const std::string& name, int error) {
  ShowExchangeError("Error", "Unable to " + action + " " + name + ": " + exchange::WriteFailureReason(error));
}

}  // namespace

std::string ComputerFileName(const std::string& calculatorName) {
  const std::string utf8 = Utf8FromCalcText(calculatorName.c_str());
  std::string name;
  // Testing single bytes is enough in UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above and cannot equal one of these ASCII characters.
  for (char c : utf8)
    if (std::string("/\\:*?\"<>|").find(c) == std::string::npos && c != '\0') name += c;
  // The search gives npos for an empty name too, so "", "." and ".." all become "_" and the result
  // cannot stand for the folder itself or its parent.
  if (name.find_first_not_of('.') == std::string::npos) name = "_";
  return name;
}

std::string ExportedFileStem(const std::string& calculatorName, const std::string& typeText) {
  std::string name = ComputerFileName(calculatorName);
  // The last dot starts the extension, and a dot in first place is kept as part of the name: with
  // type T, A.B.C becomes A.B-(T) and .X becomes .X-(T).
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + "-(" + typeText + ")";
}

// ---- SystemFolderQWXObject ------------------------------------------------------

SystemFolderQWXObject::SystemFolderQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                             const std::string& key, QWXGlyphCache* cache)
    : FolderParentQWXObject<FolderQWXObject>(document, std::move(parent), key, cache, nullptr) {
  SetName(key);
}

std::string SystemFolderQWXObject::Path() const { return ComputerPathOf(QWXObjectRef(const_cast<SystemFolderQWXObject*>(this))); }

// The path grows through the parents up to a root folder, whose key is its absolute path: root
// /home/u, then docs, then old gives /home/u/docs/old. Without a parent, or with one whose key is
// empty, the own name stands alone.
std::string SystemFolderQWXObject::GetKeyName() const {
  QWXObjectRef parent = GetParent();
  const std::string folder = parent ? parent->GetKeyName() : std::string();
  return folder.empty() ? KeyNameField() : folder + "/" + KeyNameField();
}

std::string SystemFolderQWXObject::GetColumnText(int column) const {
  return column == 1 ? "Computer Folder" : QWXObject::GetColumnText(column);
}

QWXObjectRef SystemFolderQWXObject::FindChild(const std::string& name) {
  if (!IsPlainEntryName(name)) return QWXObjectRef();
  const std::string folder = Path();
  if (folder.empty()) return QWXObjectRef();
  const std::string path = folder + "/" + name;
  platform::EntryStatus status;
  // While a listing runs, the entry it reports already tells a folder ("d") from a file, so the
  // disk is not asked again. Any other call looks at the disk, and a missing entry, a link or a
  // special file gives null.
  if (listed_ != nullptr && listed_->name == name) {
    // The listing shows neither links nor special files.
    status.isFolder = listed_->typeKey == "d";
  } else if (platform::StatEntry(path, status, false) != 0 || status.isLink || status.isSpecial) {
    return QWXObjectRef();
  }
  void* cache = GetObjectGlyphCache();
  if (!status.isFolder) {
    if (Matches(name, "*.qvz")) {
      // The current document gets no new object here: the update is raised and the child already
      // known by this name is returned, which may be none.
      if (IsCurrentDocumentPath(path)) {
        RaiseUpdate(kCurrentStateFileMet);
        return FindChildByKey(name);
      }
      QWXObjectFactoryTemplate<BookmarkQWXObject> factory;
      // The first flag is the one a sub-folder fills with expandable below: set for state files
      // and images, clear for exported data and add-ins.
      return CreateChild(path, cache, &factory, true, true, false);
    }
    if (Matches(name, "*.qxz")) {
      QWXObjectFactoryTemplate<ExportedDataQWXObject> factory;
      return CreateChild(path, cache, &factory, false, true, false);
    }
    if (Matches(name, "*.fls") || Matches(name, "*.mcs")) {
      ImageQWXObjectFactory factory;
      return CreateChild(path, cache, &factory, true, true, false);
    }
    if (Matches(name, "*.q1a")) {
      QWXObjectFactoryTemplate<CompressedAddinQWXObject> factory;
      return CreateChild(path, cache, &factory, false, true, false);
    }
    if (Matches(name, "*.lng")) {
      QWXObjectFactoryTemplate<LanguageAddinQWXObject> factory;
      return CreateChild(path, cache, &factory, false, true, false);
    }
    return QWXObjectRef();
  }
  bool expandable = false, transferable = false;
  ScanFolder(path, expandable, transferable);
  QWXObjectFactoryTemplate<SystemFolderQWXObject> factory;
  // A sub-folder is created by its bare name, where the files above are created by their path,
  // because GetKeyName puts the parent's path in front.
  QWXObjectRef child = CreateChild(name, cache, &factory, expandable, true, false);
  // A folder without an expand button is listed at once if it has something to transfer. One
  // holding just a.qxz is listed here; with b.qvz beside it the folder is expandable and stays
  // unlisted for now.
  if (child && transferable && !expandable) child->CreateChildren();
  return child;
}

void SystemFolderQWXObject::UpdateItemInfo(const QWXItemInfo& info) {
  // FindChild reads this pointer, which is good only during this call, so it is cleared before
  // returning. A sub-folder that FindChild lists on the way uses its own listed_.
  listed_ = &info;
  QWXObjectRef child = firstListing_ ? QWXObjectRef() : FindChildByKey(info.name);
  if (!child) child = FindChild(info.name);
  if (child) child->SetItemInfo(info);
  listed_ = nullptr;
}

void SystemFolderQWXObject::CreateChildren() {
  bool empty = true;
  // A kDummy child stands for no entry on the disk, so a folder that has nothing else still counts
  // as empty.
  for (const QWXObjectRef& child : Children())
    if (child->GetObjectType() != kDummy) empty = false;
  // Both conditions matter: a transfer can add a child to a folder before it is listed, and that
  // child must then be found by its key instead of being made a second time.
  firstListing_ = IsNotListed() && empty;
  QWXObject::CreateChildren();
  firstListing_ = false;
}

bool SystemFolderQWXObject::CopyFrom(QWXStatus* status, QWXObjectRef source) {
  if (!source) return false;
  // A system folder is not among these cases and goes to the base method: TransferFile can move a
  // folder but not copy one, so just MoveFrom passes it on.
  switch (source->GetObjectType()) {
    case kHandheld:
    case kImage: return CopyImage(status, source);
    case kItem: return ExportVariable(status, source);
    case kBookmark:
    case kExportedData:
    case kCompressedAddin:
    case kLanguageAddin: return TransferFile(status, source, false);
    default: return QWXObject::CopyFrom(status, source);
  }
}

bool SystemFolderQWXObject::MoveFrom(QWXStatus* status, QWXObjectRef source) {
  if (!source) return false;
  switch (source->GetObjectType()) {
    case kBookmark:
    case kExportedData:
    case kCompressedAddin:
    case kLanguageAddin:
    case kSystemFolder: return TransferFile(status, source, true);
    default: return false;
  }
}

bool SystemFolderQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  if (!target) return false;
  CreateChildren();
  // The list is copied because the target's CopyFrom may change the children during the run. The
  // first child that fails ends it.
  const std::list<QWXObjectRef> children = Children();
  return RunCopy(children.begin(), children.end(), QWXCopy(status, target)).Succeeded();
}

int SystemFolderQWXObject::OwnMenu() const { return kSystemFolderMenu; }

bool SystemFolderQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  menu = QWXMenuResource(OwnMenu());
  return !menu.empty();
}

bool SystemFolderQWXObject::CanDrop(QWXObjectRef object) const {
  if (!object) return false;
  // These are the types CopyFrom and MoveFrom handle between them; a type added there must be
  // added here before it can be dropped.
  switch (object->GetObjectType()) {
    case kHandheld:
    case kBookmark:
    case kImage:
    case kItem:
    case kExportedData:
    case kCompressedAddin:
    case kLanguageAddin:
    case kSystemFolder: return true;
    default: return false;
  }
}

bool SystemFolderQWXObject::CopyImage(QWXStatus* status, QWXObjectRef image) {
  QWXStatusScope scope(status);
  if (status != nullptr) {
    status->SetTitle("Create");
    status->SetMessage("Creating Virtual Veltrane", false);
  }
  const std::string folder = Path();
  if (folder.empty()) return false;
  // The image's own file name (a computer name already), its extension off.
  std::string name = LastPathComponent(image->KeyNameField());
  // Only the last extension is cut: a.b.fls becomes a.b, and the state file is then asked for as
  // a.b.qvz.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  if (!IsPlainEntryName(name)) name = "_";
  const std::string path = exchange::MakeUniquePath(folder + "/" + name + ".qvz", ".qvz");
  if (path.empty()) {
    ShowExchangeError("Error", "Unable to create " + name + ".qvz");
    return false;
  }
  // The empty state file is the new object's place until its commit.
  if (platform::SafeOutputFile file; !(file.Open(path) && file.Commit())) {
    ShowWriteFailure("create", LastPathComponent(path), file.Error());
    return false;
  }
  // FindChild looks the entry up on the disk, which is why the empty file has to exist first. If
  // no object comes of it, that file is removed again.
  QWXObjectRef created = FindChild(LastPathComponent(path));
  if (!created) {
    platform::RemoveFileEntry(path);
    return false;
  }
  QWXUserResponseScope responses(true);
  // The new object is told how the source's version compares before the copy starts.
  if (image->IsCurrentVersion()) {
    created->SetSourceSameVersion();
  } else {
    created->SetSourceOtherVersion();
  }
  const bool ok = created->CopyFrom(status, image);
  // The commit runs whether or not the copy succeeded; ok decides just the done mark and the
  // answer.
  created->Commit();
  if (ok) scope.MarkDone();
  return ok;
}

bool SystemFolderQWXObject::ExportVariable(QWXStatus* status, QWXObjectRef variable) {
  QWXStatusScope scope(status);
  if (status != nullptr) {
    status->SetTitle(FormatNamedMessage("Exporting To \"%s\"", GetName()));
    status->SetMessage(FormatNamedMessage(FormatNamedMessage("Exporting \"%s\" to \"%s\"", variable->GetName()).c_str(),
                                          GetName()),
                       true);
  }
  std::string header, data;
  // Header and data are fetched before a path is chosen, so a variable that cannot be read leaves
  // no file behind.
  if (!variable->GetExportHeader(status, header, 1) || !variable->GetExportData(status, data)) return false;
  const std::string folder = Path();
  if (folder.empty()) return false;
  const std::string stem = ExportedFileStem(variable->KeyNameField(), variable->GetColumnText(1));
  const std::string path = exchange::MakeUniquePath(folder + "/" + stem + ".qvz", ".qxz");
  if (path.empty()) {
    ShowExchangeError("Error", "Unable to create " + stem + ".qxz");
    return false;
  }
  // The parent's key is written into the file along with the variable's own; a variable without a
  // parent gets an empty one.
  QWXObjectRef from = variable->GetParent();
  int error = 0;
  if (!exchange::WriteExportedDataFile(path, variable->GetTag(), from ? from->KeyNameField() : std::string(),
                                       variable->KeyNameField(), header, data, &error)) {
    ShowWriteFailure("create", LastPathComponent(path), error);
    return false;
  }
  const std::string file = LastPathComponent(path);
  // The new file gets its object right away instead of at the next listing, unless a child with
  // that key is already there.
  if (!FindChildByKey(file)) FindChild(file);
  scope.MarkDone();
  return true;
}

bool SystemFolderQWXObject::TransferFile(QWXStatus* status, QWXObjectRef file, bool move) {
  QWXStatusScope scope(status);
  if (status != nullptr) {
    status->SetTitle(FormatNamedMessage(move ? "Moving To \"%s\"" : "Copying To \"%s\"", GetName()));
    status->SetMessage(
        FormatNamedMessage(FormatNamedMessage(move ? "Moving \"%s\" to \"%s\"" : "Copying \"%s\" to \"%s\"",
                                              file->GetName())
                               .c_str(),
                           GetName()),
        true);
  }
  const std::string folder = Path();
  const std::string source = ComputerPathOf(file);
  if (folder.empty() || source.empty()) return false;
  const std::string name = LastPathComponent(source);
  const std::string destination = folder + "/" + name;
  // A file moved onto itself is already where it should be, so that counts as success; a copy onto
  // itself is refused.
  if (destination == source) return move;
  QWXObjectRef existing = FindChildByKey(name);
  platform::EntryStatus entry;
  // The disk decides whether the name is taken, since an entry can exist there without an object
  // in the tree. A link at the destination ends the transfer before any question is asked.
  const bool taken = platform::StatEntry(destination, entry, false) == 0;
  if (taken && entry.isLink) return false;
  switch (AskOverwrite(QWXObjectRef(this), GetQWXDialogParent(), existing ? existing : file,
                       taken ? kStoreExists : kStoreFree)) {
    case QWXUserResponses::kSkip:
    // Skipping counts as success, so that a RunCopy over several objects goes on to the next one.
    // Cancel answers false, which stops the run.
    case QWXUserResponses::kSkipAll: scope.MarkDone(); return true;
    case QWXUserResponses::kCancel: return false;
    default: break;
  }
  const bool isFolder = file->GetObjectType() == kSystemFolder;
  bool ok;
  int error = 0;
  if (isFolder) {
    // A folder is moved by renaming alone. A copy gives EPERM and a taken name EEXIST, so folders
    // are not merged or replaced, and a rename that fails, as between two file systems, has no
    // copy to fall back on.
    error = !move ? EPERM : taken ? EEXIST : platform::RenameEntryNoReplace(source, destination);
    ok = error == 0;
  } else {
    ok = move ? MoveWholeFile(source, destination, error) : CopyWholeFile(source, destination, error);
  }
  if (!ok) {
    ShowWriteFailure(move ? "move" : "copy", name, error);
    return false;
  }
  // The replaced object has to leave before the lookup below; otherwise its key would be found and
  // no object made for the new file. A moved object also leaves its old parent here.
  if (existing) RemoveChild(existing);
  if (move) file->Detach();
  if (!FindChildByKey(name)) FindChild(name);
  scope.MarkDone();
  return true;
}

// ---- RootSystemFolderQWXObject --------------------------------------------------

RootSystemFolderQWXObject::RootSystemFolderQWXObject(QWExchangeDocument* document, QWXObjectRef parent,
                                                     const std::string& path, QWXGlyphCache* cache)
    : SingleInterfaceQWXObject<SystemFolderQWXObject>(document, std::move(parent), path, cache,
                                                      new SystemQWXClient(path)) {
  // The key is the whole absolute path, so the name the base constructor took from it is replaced
  // by the last component: /home/u is shown as u.
  SetName(LastPathComponent(path));
}

int RootSystemFolderQWXObject::OwnMenu() const { return kRootSystemFolderMenu; }

// ---- the hidden roots ---------------------------------------------------------------

TempSystemQWXObject::TempSystemQWXObject(QWExchangeDocument* document)
    : RootQWXObject<ClientQWXObject<DummyQWXObject>>(document, QWXObjectRef(), std::string(), nullptr,
                                                     new SystemQWXClient()) {}

QWXObjectRef TempSystemQWXObject::FindChild(const std::string& path) {
  // Only an existing folder, by its canonical absolute path.
  const std::string folder = path.empty() || path[0] != '/' ? std::string() : platform::CanonicalFolder(path);
  // An empty or relative path, and one that does not resolve to a folder, all arrive here as an
  // empty string.
  if (folder.empty()) return QWXObjectRef();
  QWXObjectFactoryTemplate<TempSystemFolderQWXObject> factory;
  return CreateChild(folder, GetObjectGlyphCache(), &factory, false, true, false);
}

ImportSystemQWXObject::ImportSystemQWXObject(QWExchangeDocument* document)
    : RootQWXObject<DummyQWXObject>(document, QWXObjectRef(), std::string(), nullptr) {}

QWXObjectRef ImportSystemQWXObject::FindChild(const std::string& path) {
  if (path.empty() || path[0] != '/') return QWXObjectRef();
  // The path is split, so /home/u/a.qxz gives the folder /home/u and the file a.qxz. The folder is
  // made canonical so that different spellings of it meet in one key below.
  const std::string folder = platform::CanonicalFolder(FolderOfPathText(path));
  const std::string file = LastPathComponent(path);
  if (folder.empty() || !IsPlainEntryName(file)) return QWXObjectRef();
  // Files imported from one folder share a root folder object, which is made at the first of them.
  QWXObjectRef parent = FindChildByKey(folder);
  if (!parent) {
    QWXObjectFactoryTemplate<RootSystemFolderQWXObject> factory;
    parent = CreateChild(folder, GetObjectGlyphCache(), &factory, false, false, false);
  }
  if (!parent) return QWXObjectRef();
  // An object made earlier for the same file is used again. Otherwise FindChild chooses by
  // extension and gives null for a kind it does not know.
  if (QWXObjectRef found = parent->FindChildByKey(file)) return found;
  return parent->FindChild(file);
}
