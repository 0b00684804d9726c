/*
 * Carries out transfers, renames and deletions for the folders and files of the tree. A folder
 * copies itself by making a folder of the same key in the target and running its children's copies
 * into it. A file gets its header, has the target check it and asks about overwriting; then it
 * either fetches and stores its data or lets the client operations move it. Renames and deletions
 * are put to the client operations, and a rename changes the object's own name only after they
 * accept it.
 */
#include "exchange/objects/qwx_folders.h"

#include "exchange/objects/qwx_questions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_folder_prompts.h"

std::string DisplayNameOfKey(const std::string& key) {
  // The extension is what follows the last '.' of the last path component.
  const size_t component = key.find_last_of("\\/");
  const size_t dot = key.rfind('.');
  // In "a.b\c" the dot at 1 lies before the separator at 3, so nothing is cut. In "a\b.c" the dot
  // at 3 follows the separator at 1, and "a\b" goes on to be detokenised.
  const bool hasExtension = dot != std::string::npos && (component == std::string::npos || dot > component);
  return DetokeniseForDisplay(hasExtension ? key.substr(0, dot) : key);
}

// ---- FolderQWXObject ----------------------------------------------------------

FolderQWXObject::FolderQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                                 QWXGlyphCache* cache)
    : QWXObject(document, std::move(parent), key, cache) {
  SetName(DisplayNameOfKey(key));
}

QWXObjectRef FolderQWXObject::FindChild(const std::string& name) {
  QWXObjectFactoryTemplate<FileQWXObject> factory;
  return CreateChild(name, GetObjectGlyphCache(), &factory, false, true, false);
}

std::string FolderQWXObject::GetColumnText(int column) const {
  if (column != 1) return QWXObject::GetColumnText(column);
  const uint32_t tag = const_cast<FolderQWXObject*>(this)->GetTag();
  if (tag == kQWXTagFlash) return "Worksheaf Folder";
  if (tag == kQWXTagMainMemory) return "Other Data Folder";
  return std::string();
}

bool FolderQWXObject::CanDrop(QWXObjectRef object) const {
  if (!object || IsReadOnly()) return false;
  const int type = object->GetObjectType();
  // The tag tells the storage, so a main-memory item is refused by a storage-memory folder and the
  // reverse.
  return (type == kItem || type == kExportedData) && object->GetTag() == const_cast<FolderQWXObject*>(this)->GetTag();
}

bool FolderQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  QWXObjectRef folder = CreateChildFolder(status, target, KeyNameField());
  if (!folder) return false;
  // The placeholder goes before the listing, so that it is not among the children handed to
  // RunCopy.
  if (QWXObjectRef placeholder = Placeholder()) {
    placeholder->Detach();
    ForgetPlaceholder();
  }
  CreateChildren();
  // A copy of the list, so that changes to the tree during the transfer do not upset the
  // iterators.
  const std::list<QWXObjectRef> children = Children();
  // A failed run returns before the target folder is listed again, and nothing here takes back
  // what was already stored.
  if (!RunCopy(children.begin(), children.end(), QWXCopy(status, folder)).Succeeded()) return false;
  folder->CreateChildren();
  folder->RaiseUpdate(kChildrenChanged);
  return true;
}

bool FolderQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  QWXMenuObject* menus = GetMenuObject();
  menu = menus != nullptr ? QWXMenuResource(menus->GetFolderMenu(IsReadOnly())) : std::vector<QWXMenuItem>();
  return !menu.empty();
}

bool FolderQWXObject::IsValidName(const std::string& name) const {
  QWXObjectRef parent = GetParent();
  return parent && parent->IsValidChildName(name);
}

int FolderQWXObject::GetLimit() const {
  QWXObjectRef parent = GetParent();
  // Without a parent the limit is 0, and IsValidName above then refuses every name.
  return parent ? parent->GetChildNameLimit() : 0;
}

bool FolderQWXObject::Delete() {
  QWXClientOps* ops = GetChildClientOps();
  return ops != nullptr && ops->DeleteFolder(QWXObjectRef(this));
}

bool FolderQWXObject::Rename(const std::string& newName) {
  if (newName == GetName()) return true;
  QWXObjectRef parent = GetParent();
  const std::string key = newName + (parent ? parent->GetFolderExtension() : std::string());
  if (parent && parent->FindChildByKey(key)) {
    ShowExchangeError("Invalid Name", "Folder already exists");
    return false;
  }
  QWXClientOps* ops = GetChildClientOps();
  // This object still carries its old key here, so the operations get both the object as it was
  // and the key it is to have. A refusal leaves name and key unchanged.
  if (ops == nullptr || !ops->Rename(QWXObjectRef(this), key)) return false;
  SetName(newName);
  Commit();
  return QWXObject::Rename(key);
}

// ---- FileQWXObject ------------------------------------------------------------

FileQWXObject::FileQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                             QWXGlyphCache* cache)
    : QWXObject(document, std::move(parent), key, cache) {
  // An attribute of 0 means unlocked; the three texts stay empty until SetItemInfo is called.
  info_.attribute = 0;
  SetName(DisplayNameOfKey(key));
}

std::string FileQWXObject::GetKeyName() const {
  // A file without a parent answers its bare key. With a storage folder whose key name is "main",
  // the key "f" gives "main\f".
  QWXObjectRef parent = GetParent();
  if (!parent) return KeyNameField();
  // A file of a computer folder is a path of the computer; one of the
  // calculator's storage is folder\name.
  return parent->GetKeyName() + (parent->IsInSystemFolder() ? "/" : "\\") + KeyNameField();
}

std::string FileQWXObject::GetColumnText(int column) const {
  switch (column) {
    case 1: return typeText_;
    case 2: return sizeText_;
    case 3: return attributesText_;
    default: return QWXObject::GetColumnText(column);
  }
}

void FileQWXObject::SetItemInfo(const QWXItemInfo& info) {
  // The record is kept even without client operations, but the texts then hold their earlier
  // values. Columns 1 to 3 show these stored texts, so a changed record is seen only after a call
  // of this method.
  info_ = info;
  QWXClientOps* ops = GetChildClientOps();
  if (ops == nullptr) return;
  typeText_ = ops->GetTypeText(info.typeKey);
  sizeText_ = ops->FormatSize(static_cast<int>(info.size));
  attributesText_ = ops->GetLockText(static_cast<char>(info.attribute));
}

bool FileQWXObject::IsValidName(const std::string& name) const {
  QWXObjectRef parent = GetParent();
  // Asks the parent about its own name rule, not its child rule. When the parent is a
  // FolderQWXObject, the question goes one level further up, to IsValidChildName of that folder's
  // parent. GetLimit takes the same way.
  return parent && parent->IsValidName(name);
}

int FileQWXObject::GetLimit() const {
  QWXObjectRef parent = GetParent();
  return parent ? parent->GetLimit() : 0;
}

// Answers 1 to go on, 2 when the user skips this file and 0 when the transfer fails or is
// cancelled. On 1 the header is filled for the caller. Copying lets a refusal show its memory
// error, while moving passes false and stays silent.
int FileQWXObject::PrepareTransfer(QWXStatus* status, QWXObjectRef target, std::string& header, bool showRefusal) {
  if (!GetExportHeader(status, header, 1)) return 0;
  uint8_t condition = 0;
  if (!target->CheckStore(status, &header, KeyNameField(), condition, 1)) {
    if (showRefusal && condition != 0) ShowMemoryError(GetQWXDialogParent(), condition);
    return 0;
  }
  // The check has to come first, since the condition it fills is passed on to the question.
  switch (AskOverwrite(target, GetQWXDialogParent(), QWXObjectRef(this), condition)) {
    case QWXUserResponses::kSkip:
    case QWXUserResponses::kSkipAll: return 2;
    case QWXUserResponses::kCancel: return 0;
    default: return 1;
  }
}

bool FileQWXObject::CopyInto(QWXStatus* status, QWXObjectRef target) {
  if (!target) return false;
  QWXStatusScope scope(status);
  if (status != nullptr) {
    QWXObjectRef owner = target->GetClientObject();
    status->SetTitle(FormatNamedMessage("Copying To \"%s\"", owner ? owner->GetName() : target->GetName()));
    status->SetMessage(FormatNamedMessage(FormatNamedMessage("Copying \"%s\" to \"%s\"", GetName()).c_str(),
                                          target->GetName()),
                       true);
  }
  std::string header, data;
  const int prepared = PrepareTransfer(status, target, header, true);
  // A skipped file counts as done and successful, so the caller does not take the user's choice
  // for a failure.
  if (prepared == 2) scope.MarkDone();
  if (prepared != 1) return prepared == 2;
  // The data is fetched only after the check and the question, so a refused or skipped file costs
  // no more than its header.
  if (!GetExportData(status, data)) return false;
  if (!target->Store(status, &header, &data, KeyNameField())) return false;
  QWXObjectRef copy = target->FindChildByKey(KeyNameField());
  // A listed target that has no child of this key yet gets one through FindChild. An unlisted
  // target is left alone, and the copy's record is then not set.
  if (!copy && !target->IsNotListed()) copy = target->FindChild(KeyNameField());
  if (copy) {
    // The copy shows unlocked, whatever the source's lock.
    QWXItemInfo info = info_;
    info.attribute = 0;
    copy->SetItemInfo(info);
  }
  scope.MarkDone();
  return true;
}

bool FileQWXObject::MoveInto(QWXStatus* status, QWXObjectRef target) {
  if (!target) return false;
  QWXStatusScope scope(status);
  if (status != nullptr) {
    status->SetTitle("Move");
    status->SetMessage(FormatNamedMessage(FormatNamedMessage("Moving \"%s\" to \"%s\"", GetName()).c_str(),
                                          target->GetName()),
                       true);
  }
  std::string header;
  const int prepared = PrepareTransfer(status, target, header, false);
  if (prepared == 2) scope.MarkDone();
  if (prepared != 1) return prepared == 2;
  // The parent may hold the last reference, so this one keeps the file alive between RemoveChild
  // and AddChild.
  QWXObjectRef self(this);
  // The operations are reached through the parent, so they are fetched while the file still has
  // one.
  QWXClientOps* ops = GetChildClientOpsFromParent();
  if (ops == nullptr || !ops->Move(QWXOperationContext(status, self), target)) return false;
  // The tree changes only after the operations have moved the file; a failed move leaves it in its
  // old folder.
  if (QWXObjectRef parent = GetParent()) parent->RemoveChild(self);
  // If the target already has a child of this key, that child stands for the moved file and no
  // second one is added.
  if (!target->FindChildByKey(KeyNameField())) target->AddChild(self, true, true);
  scope.MarkDone();
  return true;
}

bool FileQWXObject::Rename(const std::string& newName) {
  if (newName == GetName()) return true;
  QWXClientOps* ops = GetChildClientOps();
  // The user's name comes without the extension: with an extension of ".x", "f" is looked up and
  // renamed as "f.x". Without operations the extension is empty, and the rename fails after the
  // duplicate check.
  const std::string key = newName + (ops != nullptr ? ops->GetFileExtension() : std::string());
  QWXObjectRef parent = GetParent();
  if (parent && parent->FindChildByKey(key)) {
    ShowExchangeError("Invalid Name", "File already exists");
    return false;
  }
  if (ops == nullptr || !ops->Rename(QWXObjectRef(this), key)) return false;
  SetName(newName);
  Commit();
  return QWXObject::Rename(key);
}

bool FileQWXObject::Delete() {
  QWXClientOps* ops = GetChildClientOpsFromParent();
  return ops != nullptr && ops->DeleteItem(QWXObjectRef(this));
}

bool FileQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  QWXMenuObject* menus = GetMenuObject();
  // The list passed in is replaced in either case; without a menu object it becomes empty and the
  // answer is false.
  menu = menus != nullptr ? QWXMenuResource(menus->GetItemMenu(IsReadOnly())) : std::vector<QWXMenuItem>();
  return !menu.empty();
}

// ---- ClientFileQWXObject ------------------------------------------------------

bool ClientFileQWXObject::GetExportHeader(QWXStatus* status, std::string& out, int flag) {
  // This object itself goes into the operation's context as the source. Without operations both
  // export calls answer false, which ends a copy or move before anything is stored.
  QWXClientOps* ops = GetChildClientOps();
  return ops != nullptr && ops->GetExportHeader(QWXOperationContext(status, QWXObjectRef(this)), out, flag);
}

bool ClientFileQWXObject::GetExportData(QWXStatus* status, std::string& out) {
  QWXClientOps* ops = GetChildClientOps();
  return ops != nullptr && ops->GetExportData(QWXOperationContext(status, QWXObjectRef(this)), out);
}

// Unlike FileQWXObject, this does not ask the parent, so a file without one can still have its
// name accepted.
bool ClientFileQWXObject::IsValidName(const std::string& name) const { return CheckWindowsFileName(name); }
