#include "exchange/objects/qwx_folders.h"

#include "exchange/clients/exchange_error_dialog.h"

bool FolderQWXObject::IsValidName(const std::string& name) const {
  QWXObjectRef parent = GetParent();
  return parent && parent->IsValidChildName(name);
}

int FolderQWXObject::GetLimit() const {
  QWXObjectRef parent = GetParent();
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
  if (ops == nullptr || !ops->Rename(QWXObjectRef(this), key)) return false;
  SetName(newName);
  Commit();
  return QWXObject::Rename(key);
}

std::string FileQWXObject::GetKeyName() const {
  QWXObjectRef parent = GetParent();
  return parent ? parent->GetKeyName() + "\\" + KeyNameField() : KeyNameField();
}
