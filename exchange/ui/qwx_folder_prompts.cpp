/*
 * Each flow first turns away a null object, then asks through the runner returned by
 * GetQWXDialogRunner() and changes its result only after an accepted answer, so a cancel leaves
 * the caller's data as it was. Name checks are passed to the runner as callbacks, while chosen
 * files are checked by wildcard after the chooser returns. Making a folder goes through the
 * parent's client operations, and installing a file wraps it in a temporary object that is copied
 * as a package. The rename dialog also listens to its object, so a removal can end the question
 * from outside.
 */
#include "exchange/ui/qwx_folder_prompts.h"

#include "exchange/clients/system_qwx_client.h"
#include "exchange/home_folder_services.h"
#include "exchange/objects/qwx_folders.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_progress.h"
#include "platform/files/folders.h"
#include "platform/files/settings_file.h"
#include "platform/files/wildcard.h"

namespace {

std::string LastComponent(const std::string& path) {
  // "a/b.lng" gives "b.lng"; a path without a slash comes back whole, and one ending in a slash
  // gives an empty string.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
  platform::EntryStatus status;
  // The empty path is refused before the file system is asked, and status is read only once
  // StatEntry has answered 0.
  return !path.empty() && platform::StatEntry(path, status, true) == 0 && status.isFolder;
}

// `LastImagePath` of section Settings, when it names a folder.
std::string RememberedImageFolder() {
  platform::SettingsFile settings;
  settings.Load(platform::SettingsFolder() + "/Settings.ini");
  const std::string folder = settings.GetString("Settings", "LastImagePath", "");
  // A missing entry and a folder that has since gone both come out empty, which lets PromptForFile
  // move on to the home folder.
  return IsFolder(folder) ? folder : std::string();
}

}  // namespace

QWXObjectRef CreateChildFolder(QWXStatus* status, QWXObjectRef folder, const std::string& name) {
  if (!folder) return QWXObjectRef();
  QWXClientOps* ops = folder->GetChildClientOps();
  if (ops == nullptr || !ops->CreateFolder(QWXOperationContext(status, folder), name)) return QWXObjectRef();
  // The key is tried before the display name. The result can still be null after the client has
  // made the folder, when neither lookup finds it.
  QWXObjectRef child = folder->FindChildByKey(name);
  return child ? child : folder->FindChild(name);
}

bool PromptNewFolder(PegThing*, QWXObjectRef folder) {
  if (!folder) return false;
  std::string name = folder->GetNewFolderName();
  // The kit's runner calls this after OK. When it answers false, the dialog opens again with the
  // refused text, so the user can correct it.
  const auto valid = [&folder](const std::string& entered) {
    if (folder->IsValidChildName(entered)) return true;
    ShowExchangeMessage("Invalid folder name");
    return false;
  };
  if (!GetQWXDialogRunner().EnterName(kQWXNewFolderDialog, "Create New Folder", name, folder->GetChildNameLimit(),
                                      valid))
    return false;
  // The name is checked as typed, but the folder is looked up and made under the name with its
  // extension. The message below shows the name without it.
  const std::string key = name + folder->GetFolderExtension();
  if (folder->FindChildByKey(key)) {
    ShowExchangeError("Error", FormatNamedMessage("Folder %s already exists\n", name));
    return false;
  }
  if (!CreateChildFolder(nullptr, folder, key)) return false;
  folder->RaiseUpdate(QWXUpdates::kChildrenChanged);
  folder->Commit();
  return true;
}

// A null object is allowed here: the limit becomes 0, the name stays empty, and DoModal answers 2
// without opening anything.
QWXRenameObjectDialog::QWXRenameObjectDialog(QWXObjectRef object)
    : QWXRegisteredObjectListener(object, kRemoved),
      object_(object),
      limit_(object ? object->GetLimit() : 0),
      name_(object ? object->GetName() : std::string()) {}

int QWXRenameObjectDialog::DoModal() {
  if (removed_ || !object_) return 2;
  std::string name = name_;
  open_ = true;
  const bool ok = GetQWXDialogRunner().EnterName(kQWXRenameDialog, "Rename", name, limit_,
                                                 [this](const std::string& entered) {
                                                   // The removed_ test comes first so that an object
                                                   // already reported as removed is not asked about the
                                                   // name.
                                                   return !removed_ && object_->IsValidName(entered);
                                                 });
  open_ = false;
  // removed_ is tested again because OnUpdate can run while the dialog is open; an OK then counts
  // as cancelled. name_ changes only past this point, so a later DoModal proposes the last
  // accepted name.
  if (!ok || removed_) return 2;
  name_ = name;
  return 1;
}

void QWXRenameObjectDialog::OnUpdate(int, QWXObjectRef object) {
  if (object != object_ || removed_) return;
  // Set before the cancel is requested, so the result is 2 however the dialog closes. A repeated
  // update stops at the test above, and open_ keeps the cancel from being sent when no question is
  // running.
  removed_ = true;
  if (open_) GetQWXDialogRunner().CancelNameDialog();
}

int QWXSetHomeFolderDialog::DoModal() {
  std::string path = path_;
  // The limit of 0 sets no length of its own; the kit's edit line then takes up to 1023
  // characters. IsFolder is the check, so OK is accepted only for an existing folder.
  if (!GetQWXDialogRunner().EnterName(kQWXHomeFolderDialog, "Home Folder", path, 0, IsFolder)) return 2;
  path_ = path;
  return 1;
}

void PromptForFile(PegThing*, const std::string& title, const std::string& folder, const std::string& pattern,
                   const std::string& filter, const std::string& typeName, std::string& path) {
  // The first non-empty value wins: the caller's folder, the remembered image folder, then the
  // home folder. Only the remembered one is checked for existence here.
  std::string start = folder;
  if (start.empty()) start = RememberedImageFolder();
  if (start.empty()) start = exchange::GetHomeFolder();
  std::string chosen;
  if (!GetQWXDialogRunner().ChooseFile(title, start, filter, chosen)) return;
  if (platform::WildcardMatch(chosen, pattern)) {
    path = chosen;
    return;
  }
  ShowExchangeError("Error", FormatNamedMessage(FormatNamedMessage("%s is not a valid %s file", LastComponent(chosen))
                                                    .c_str(),
                                                typeName));
}

bool InstallAddin(QWXObjectRef target) {
  if (!target) return false;
  std::string chosen;
  if (!GetQWXDialogRunner().ChooseFile("Install Add-in", exchange::GetHomeFolder(),
                                       "Veltrane Addin Files (*.qza;*.lng)|*.qza;*.lng||", chosen))
    return false;
  SingleInterfaceQWXClient* client = nullptr;
  if (platform::WildcardMatch(chosen, "*.q1a")) {
    client = new CompressedAddinQWXClient(chosen);
  } else if (platform::WildcardMatch(chosen, "*.lng")) {
    client = new LanguageAddinQWXClient(chosen);
  } else {
    ShowExchangeError("Error", FormatNamedMessage("%s is not a valid Veltrane Add-in file", LastComponent(chosen)));
    return false;
  }
  // The file object stands alone, without a parent, and is named by the last path component. The
  // client has to be listed with this object as its context, so the object is made first.
  QWXObjectRef file(new ClientFileQWXObject(nullptr, QWXObjectRef(), LastComponent(chosen), nullptr, client));
  client->ListChildren(QWXOperationContext(file));
  QWXPackage package;
  package.SetTransferType(QWXPackage::kCopy);
  package.Add(file);
  // package is a local that is passed by address, so the transfer must be finished with it when
  // this call returns.
  return RunWithProgress(&package, target, nullptr);
}
