/*
 * Turns exchange objects into paths on the computer and lists, stores, renames and deletes there.
 * ComputerPathOf climbs from an object through its parents, and JoinInside adds the names back one
 * level at a time. An empty path stands for refusal, and the operations that take an object test
 * for it before they touch the disk. The last method belongs to the clients of single files and
 * hands the rename on to the parent's operations.
 */
#include "exchange/clients/system_qwx_client.h"

#include <cerrno>
#include <vector>

#include "exchange/objects/qwx_questions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/files/wildcard.h"

namespace {

// The files a computer folder shows.
constexpr const char* kListedPatterns[] = {"*.qvz", "*.qxz", "*.fls", "*.mcs", "*.q1a", "*.lng"};

bool IsListedFile(const std::string& name) {
  for (const char* pattern : kListedPatterns)
    if (platform::WildcardMatch(name, pattern)) return true;
  return false;
}

// name joined under folder, "" when it is not a plain name or would leave it.
std::string JoinInside(const std::string& folder, const std::string& name) {
  // An empty folder is refused here, so a failure higher up the parent chain carries down to the
  // final path.
  if (folder.empty() || !IsPlainEntryName(name)) return std::string();
  const std::string root = platform::CanonicalFolder(folder);
  std::string path;
  if (root.empty() || platform::ConfinePath(root, {name}, false, path) != 0) return std::string();
  return path;
}

std::string FolderOfPath(const std::string& path) {
  // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool IsPlainEntryName(const std::string& name) {
  // The length 3 is given because the set ends in a NUL, which a plain string literal conversion
  // would drop.
  if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
  // Refuses ".", ".." and "...", while ".a" passes.
  return name.find_first_not_of('.') != std::string::npos;
}

std::string ComputerPathOf(const QWXObjectRef& object) {
  if (!object) return std::string();
  // The active-document root stands for the folder of the current state file.
  if (object->GetObjectType() == QWXObjectTypes::kActiveDocumentRoot) return object->GetKeyName();
  // An absolute key ends the climb. With "/a" at the top, a folder "b" and an item "c.qvz" below
  // it resolve to "/a/b/c.qvz"; a relative key without a parent gives "".
  const std::string& key = object->KeyNameField();
  if (!key.empty() && key[0] == '/') return key;
  QWXObjectRef parent = object->GetParent();
  if (!parent) return std::string();
  return JoinInside(ComputerPathOf(parent), key);
}

// ---- SystemQWXClient ------------------------------------------------------------

std::string SystemQWXClient::GetNewFolderName() {
  const std::string folder = folder_.empty() ? "." : folder_;
  std::string candidate = "New Folder";
  platform::EntryStatus status;
  // A result of 0 means the candidate is taken, so the number rises until a lookup gives something
  // else.
  for (int n = 1; platform::StatEntry(folder + "/" + candidate, status, false) == 0; ++n)
    candidate = "New Folder " + std::to_string(n);
  return candidate;
}

bool SystemQWXClient::IsValidName(const std::string& name) {
  // The length 10 counts the nine visible characters and the closing NUL.
  return name.find_first_of(std::string("\\/:*?\"<>|\0", 10)) == std::string::npos && IsPlainEntryName(name);
}

bool SystemQWXClient::ListChildren(const QWXOperationContext& ctx) {
  const std::string folder = ComputerPathOf(ctx.object);
  std::vector<platform::FolderEntry> entries;
  // A failed listing returns before any child is reported, so the object is not updated in that
  // case.
  if (folder.empty() || platform::ListFolder(folder, entries) != 0) return false;
  for (const platform::FolderEntry& entry : entries) {
    // Links are never shown, so nothing is ever read or written through one.
    if (entry.name == "." || entry.name == ".." || entry.status.isLink || entry.status.isSpecial) continue;
    QWXItemInfo info;
    info.name = entry.name;
    if (entry.status.isFolder) {
      info.typeKey = "d";
      info.attribute = 0;
    } else if (IsListedFile(entry.name)) {
      info.typeKey = "b";
      info.size = static_cast<uint32_t>(entry.status.size);
      info.attribute = entry.status.readOnly ? 'L' : 'U';
    } else {
      // Files matching none of the patterns stay hidden, which is why a folder that looks empty
      // may still refuse deletion.
      continue;
    }
    ctx.object->UpdateItemInfo(info);
  }
  return true;
}

bool SystemQWXClient::Store(const QWXOperationContext& ctx, const std::string*, const std::string* data,
                            const std::string& name) {
  // Missing or empty data is refused before anything is opened, so no empty file is created.
  if (data == nullptr || data->empty()) return false;
  const std::string path = JoinInside(ComputerPathOf(ctx.object), name);
  if (path.empty()) return false;
  platform::EntryStatus status;
  // A link's target is never written; nor is anything that is not a file.
  if (platform::StatEntry(path, status, false) == 0 && (status.isLink || status.isFolder || status.isSpecial))
    return false;
  platform::SafeOutputFile file;
  // The chain stops at the first failure, so Commit is reached only after the open and the whole
  // write succeeded.
  return file.Open(path) && file.Write(data->data(), data->size()) && file.Commit();
}

bool SystemQWXClient::Rename(QWXObjectRef object, const std::string& newName) {
  if (!CheckWindowsFileName(newName) || !IsPlainEntryName(newName)) return false;
  const std::string path = ComputerPathOf(object);
  if (path.empty()) return false;
  // The new name is joined to the object's own folder, so a rename cannot move it: "/a/b.qvz"
  // renamed to "c.qvz" becomes "/a/c.qvz".
  const std::string renamed = JoinInside(FolderOfPath(path), newName);
  if (renamed.empty()) return false;
  const int code = platform::RenameEntryNoReplace(path, renamed);
  // Either code is taken to mean that the new name is in use; other failures return false without
  // this message.
  if (code == EEXIST || code == ENOTEMPTY) ShowExchangeError("Invalid Name", "File already exists");
  return code == 0;
}

bool SystemQWXClient::CreateFolder(const QWXOperationContext& ctx, const std::string& name) {
  const std::string path = JoinInside(ComputerPathOf(ctx.object), name);
  return !path.empty() && platform::MakeFolder(path) == 0;
}

bool SystemQWXClient::DeleteFolder(QWXObjectRef folder) {
  const std::string path = ComputerPathOf(folder);
  if (path.empty()) return false;
  const int code = platform::RemoveFolder(path);
  // POSIX lets the removal of a folder with entries report either code, so both lead to the
  // message.
  if (code == ENOTEMPTY || code == EEXIST)
    ShowExchangeMessage(FormatNamedMessage(
        "Folder \"%s\" is not empty (some files may not be shown in the Exchange window)", folder->GetName()));
  return code == 0;
}

bool SystemQWXClient::DeleteItem(QWXObjectRef item) {
  const std::string path = ComputerPathOf(item);
  return !path.empty() && platform::RemoveFileEntry(path) == 0;
}

// ---- clients of one file ---------------------------------------------------------

bool FileOwnedQWXClient::Rename(QWXObjectRef object, const std::string& newName) {
  QWXClientOps* ops = object ? object->GetChildClientOpsFromParent() : nullptr;
  // The test against this stops a client that is its own parent's operations object from calling
  // itself without end.
  return ops != nullptr && ops != this && ops->Rename(object, newName);
}
