// The exchange document's commands: each with its enabling rule and its
// action. Rules and actions on the selection are small tests and actions
// that the current selection applies to each selected object; the others
// work on the focused object, its handheld or the Handheld Assistant.
#include <memory>
#include <string>
#include <vector>

#include "exchange/clients/qwx_client.h"
#include "exchange/clients/system_qwx_client.h"
#include "exchange/home_folder_services.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/system_folders.h"
#include "exchange/ui/qwx_command_ids.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_folder_prompts.h"
#include "exchange/ui/qwx_progress.h"
#include "exchange/ui/qwx_selection.h"
#include "platform/desktop/desktop_open.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/files/wildcard.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/home_folder.h"

using namespace qwx_commands;

namespace {

// The tests below hand one verdict per object to Add. IsCommandEnabled reads the combined answer
// from QWXSelection::Test, where 0 means disabled.
class CutTest : public QWXObjectTest {
 public:
  void Test(QWXObjectRef object) override { Add(object->CanCut()); }
};
class CopyTest : public QWXObjectTest {
 public:
  void Test(QWXObjectRef object) override { Add(object->CanCopy()); }
};
class QWXDeleteTest : public QWXObjectTest {
 public:
  void Test(QWXObjectRef object) override { Add(object->CanDelete()); }
};
class AddinsTest : public QWXObjectTest {
 public:
  void Test(QWXObjectRef object) override {
    const int type = object->GetObjectType();
    // The type alone is not enough: an add-in that cannot be copied counts against the command.
    Add((type == QWXObjectTypes::kCompressedAddin || type == QWXObjectTypes::kLanguageAddin) && object->CanCopy());
  }
};
class RemoveImageTest : public QWXObjectTest {
 public:
  void Test(QWXObjectRef object) override {
    const int type = object->GetObjectType();
    Add(type == QWXObjectTypes::kImage || type == QWXObjectTypes::kBookmark);
  }
};

// Fills a package it does not own; CutOrCopy keeps that package in pending_. Objects that cannot
// be cut are passed over without a message.
class CutAction : public QWXObjectAction {
 public:
  explicit CutAction(QWXPackage* package) : package_(package) {}
  void Do(QWXObjectRef object) override {
    if (!object->CanCut()) return;
    package_->Add(object);
    // Raised after the object has joined the package, and not for objects that were passed over,
    // so the cut mark and the package contents agree.
    object->RaiseUpdate(QWXUpdates::kCut);
  }

 private:
  QWXPackage* package_;
};
class CopyAction : public QWXObjectAction {
 public:
  explicit CopyAction(QWXPackage* package) : package_(package) {}
  void Do(QWXObjectRef object) override {
    if (object->CanCopy()) package_->Add(object);
  }

 private:
  QWXPackage* package_;
};
// Deletes each object; the names of those that refuse are kept to be said.
class DeleteObjectAction : public QWXObjectAction {
 public:
  void Do(QWXObjectRef object) override {
    // Detach follows a successful Delete, so an object that could not be deleted keeps its place
    // in the tree. A refusal by CanDelete and a failed Delete both end up in refused_.
    if (object->CanDelete() && object->Delete()) {
      object->Detach();
    } else {
      refused_.push_back(object->GetName());
    }
  }
  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  std::vector<std::string> refused_;
};
class RenameObjectAction : public QWXObjectAction {
 public:
  explicit RenameObjectAction(QWExchangeDocument* document) : document_(document) {}
  void Do(QWXObjectRef object) override {
    // The command is enabled by the focused object alone, so each selected object has to be
    // checked again here.
    if (QWExchangeDocument::CanRenameObject(object)) document_->RenameObject(object);
  }

 private:
  QWExchangeDocument* document_;
};
class DisconnectAction : public QWXObjectAction {
 public:
  void Do(QWXObjectRef object) override { object->Disconnect(); }
};
class RemoveImageObjectAction : public QWXObjectAction {
 public:
  void Do(QWXObjectRef object) override {
    // Restricted to images; a selected bookmark is left alone.
    if (object->GetObjectType() == QWXObjectTypes::kImage && object->Delete()) object->Detach();
  }
};
// Locate and Properties of each selected object.
class ShowPathAction : public QWXObjectAction {
 public:
  explicit ShowPathAction(bool properties) : properties_(properties) {}
  void Do(QWXObjectRef object) override {
    const std::string path = ComputerPathOf(object);
    // An object without a path on the computer has nothing to show and is passed over.
    if (path.empty()) return;
    if (properties_) {
      ShowProperties(path);
    } else {
      // The desktop's opener shows the folder the object lies in.
      const size_t slash = path.find_last_of('/');
      // "/home/a/x.qvz" opens "/home/a". For "/x.qvz" the slash is at 0 and the part before it
      // would be empty, so the path itself is passed on, as it is when there is no slash.
      ShowFolder(slash == std::string::npos || slash == 0 ? path : path.substr(0, slash));
    }
  }
  // Public because BrowseBackups uses it too. The message is passed with detokenise off, since a
  // path is not calculator text.
  static void ShowFolder(const std::string& folder) {
    if (!platform::OpenWithDesktop(folder))
      ShowExchangeError("Error", FormatNamedMessage("The folder \"%s\" cannot be shown.", folder), false);
  }

 private:
  static void ShowProperties(const std::string& path) {
    platform::EntryStatus status;
    if (platform::StatEntry(path, status, true) != 0) {
      ShowExchangeError("Error", FormatNamedMessage("\"%s\" cannot be found.", path), false);
      return;
    }
    std::string text = path + "\n";
    // The size is left out for folders.
    if (!status.isFolder) text += "Size: " + std::to_string(status.size) + " bytes\n";
    text += std::string("Read-only: ") + (status.readOnly ? "Yes" : "No");
    GetQWXDialogRunner().ShowInformation(text);
  }

  bool properties_;
};

// Matches the file name without its folder. The name is folded to lower case and the patterns are
// not, so patterns must be written in lower case: "Data.QXZ" fits "*.qxz".
bool Matches(const std::string& path, std::initializer_list<const char*> patterns) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const char* pattern : patterns)
    if (platform::WildcardMatch(lower, pattern)) return true;
  return false;
}

}  // namespace

// RunCommand asks this first, so a rule here guards the action as well. Cut, copy, delete, install
// and remove-image rules test the whole selection; the others look at the focused object, the
// connection target or the assistant, or are simply true.
bool QWExchangeDocument::IsCommandEnabled(int id) {
  QWXSelection* selection = CurrentSelection();
  // Takes the rule as an rvalue so that a temporary such as CutTest() can be passed. Without a
  // selection every such rule answers false.
  auto test = [selection](QWXObjectTest&& rule) { return selection != nullptr && selection->Test(rule) != 0; };
  QWXObjectRef focused = GetFocusedObject();
  switch (id) {
    case kCmdCut: return test(CutTest());
    case kCmdCopy: return test(CopyTest());
    // pending_ is the package left by CutOrCopy, so paste stays disabled until something has been
    // cut or copied.
    case kCmdPaste: return pending_ && focused && focused->AcceptsPackage(*pending_);
    case kCmdPasteToVeltranes: {
      QWXObjectRef assistant = GetHandheldAssistant();
      return pending_ && assistant && assistant->AcceptsPackage(*pending_);
    }
    case kCmdDelete:
    case kCmdDeleteKey: return test(QWXDeleteTest());
    case kCmdRename: return CanRenameObject(focused);
    case kCmdNewFolder: return focused && focused->CanCreateFolder();
    case kCmdImportTo:
    case kCmdImport: {
      if (!focused) return false;
      const int type = focused->GetObjectType();
      // Import chooses its file patterns by these same five types and returns silently for others,
      // so a type added here needs a branch there.
      return type == kHandheld || type == kBookmark || type == kHandheldAssistant || type == kSystemFolder ||
             type == kRootSystemFolder;
    }
    case kCmdInstallAddinTo:
    case kCmdInstallAddin: {
      QWXObjectRef target = GetConnectionTarget();
      // The assistant qualifies as it is, while a handheld must also be of the current version.
      return target && (target->GetObjectType() == kHandheldAssistant ||
                        (target->GetObjectType() == kHandheld && target->IsCurrentVersion()));
    }
    case kCmdInstallToVeltranes: return test(AddinsTest());
    case kCmdRemoveImage: return test(RemoveImageTest());
    // The document that is already current cannot be activated again.
    case kCmdActivate: return focused && !IsCurrentDocumentPath(focused->GetKeyName());
    case kCmdDisconnect: return focused && focused->IsConnected();
    case kCmdBackupHandheld:
    case kCmdRestoreHandheld: return focused && focused->IsConnected() && focused->GetObjectType() == kHandheld;
    case kCmdBackupTarget: {
      QWXObjectRef target = GetConnectionTarget();
      return target && target->IsConnected() && target->GetObjectType() == kHandheld;
    }
    case kCmdRestoreTarget: {
      QWXObjectRef target = GetConnectionTarget();
      // Unlike the backup rule above, this one also accepts the assistant, and without a
      // connection.
      return target && (target->GetObjectType() == kHandheldAssistant ||
                        (target->GetObjectType() == kHandheld && target->IsConnected()));
    }
    case kCmdStartAssistant:
    case kCmdClearContents: {
      QWXObjectRef assistant = GetHandheldAssistant();
      return assistant && assistant->CanDelete();
    }
    case kCmdReset: return focused && focused->IsCurrentVersion();
    // These have no condition here; the actions that need a focused object or a path check for it
    // themselves, as AddVirtualVeltrane does.
    case kCmdAddVirtualVeltrane:
    case kCmdChangeHomeFolder:
    case kCmdInstallAddinToVeltranes:
    case kCmdImportToVeltranesContext:
    case kCmdImportToVeltranes:
    case kCmdActivateDocument:
    case kCmdLocate:
    case kCmdProperties:
    case kCmdStartAutoBackup:
    case kCmdRestoreToVeltranes:
    case kCmdBrowseBackups:
    case kCmdToggleVeltranesView:
    case kCmdSave: return true;
    // Ids without a rule, such as kCmdSelectAll or kCmdOpen, are refused, so RunCommand returns
    // false for them.
    default: return false;
  }
}

std::string QWExchangeDocument::CommandTextForObject(int id) {
  QWXObjectRef object = id == kCmdImportTo ? GetFocusedObject()
                        : id == kCmdInstallAddinTo || id == kCmdBackupTarget || id == kCmdRestoreTarget
                            ? GetConnectionTarget()
                            : QWXObjectRef();
  // Ids other than the four handled above get a null object and leave here with an empty text.
  // That is why the last format below can stand for kCmdRestoreTarget without a test.
  if (!object) return std::string();
  const char* format = id == kCmdImportTo         ? "Import to \"%s\"..."
                       : id == kCmdInstallAddinTo ? "Install Add-in to \"%s\"..."
                       : id == kCmdBackupTarget   ? "Backup \"%s\""
                                               : "Restore to \"%s\"...";
  return FormatNamedMessage(format, DetokeniseForDisplay(object->GetName()));
}

// The result says whether the command was enabled, not whether its action succeeded: a declined
// question or a failed transfer still gives true.
bool QWExchangeDocument::RunCommand(int id) {
  if (!IsCommandEnabled(id)) return false;
  QWXSelection* selection = CurrentSelection();
  switch (id) {
    case kCmdCut:
    case kCmdCopy: CutOrCopy(id == kCmdCut); break;
    case kCmdPaste: Paste(); break;
    case kCmdDelete:
    case kCmdDeleteKey: DeleteSelection(); break;
    case kCmdRename:
      // The rule for rename looked at the focused object, so a selection is not guaranteed at this
      // point.
      if (selection != nullptr) {
        RenameObjectAction action(this);
        selection->Apply(action);
      }
      break;
    case kCmdNewFolder: PromptNewFolder(GetQWXDialogParent(), GetFocusedObject()); break;
    case kCmdAddVirtualVeltrane: AddVirtualVeltrane(); break;
    case kCmdChangeHomeFolder: ChangeHomeFolder(); break;
    case kCmdImportTo:
    case kCmdImport: Import(); break;
    case kCmdInstallAddinTo:
    case kCmdInstallAddin: InstallAddin(GetConnectionTarget()); break;
    case kCmdRemoveImage:
      if (selection != nullptr) {
        RemoveImageObjectAction action;
        selection->Apply(action);
      }
      break;
    case kCmdActivate: ActivateFocused(GetFocusedObject()); break;
    case kCmdActivateDocument: ActivateStateFile(); break;
    case kCmdLocate:
    case kCmdProperties:
      if (selection != nullptr) {
        ShowPathAction action(id == kCmdProperties);
        selection->Apply(action);
      }
      break;
    case kCmdDisconnect: {
      QWXObjectRef container = selection != nullptr ? selection->GetContainer() : QWXObjectRef();
      QWXObjectRef focused = GetFocusedObject();
      // Exactly one of container and focus present means that the selected objects are
      // disconnected one by one; otherwise the connection target is. As the rule demands a focused
      // object, the presence of a container decides in practice: with one the target goes, without
      // one the selection.
      if (static_cast<bool>(container) == static_cast<bool>(focused)) {
        if (QWXObjectRef target = GetConnectionTarget()) target->Disconnect();
      } else if (selection != nullptr) {
        DisconnectAction action;
        selection->Apply(action);
      }
      break;
    }
    case kCmdBrowseBackups: BrowseBackups(); break;
    case kCmdClearContents:
      if (QWXObjectRef assistant = GetHandheldAssistant()) assistant->Delete();
      break;
    case kCmdReset:
      // The reset destroys data, so nothing happens without a Yes. The focused object is looked up
      // after the answer and may be null by then.
      if (GetQWXDialogRunner().AskYesNo("Are you sure?  All your data will be destroyed."))
        if (QWXObjectRef focused = GetFocusedObject()) focused->ResetAll();
      break;
    default:
      // Accepted with their rules; nothing in this program does them.
      break;
  }
  return true;
}

// Replaces the pending package even when nothing suitable is selected; pending_ then holds an
// empty package, not null.
void QWExchangeDocument::CutOrCopy(bool cut) {
  auto package = std::make_unique<QWXPackage>();
  pending_.reset();
  QWXPackage* filled = package.get();
  // The new package is in place before the actions run, so whatever reacts to the kCut update
  // finds it in pending_. filled stays usable as long as pending_ is not replaced during Apply.
  pending_ = std::move(package);
  if (QWXSelection* selection = CurrentSelection()) {
    if (cut) {
      CutAction action(filled);
      selection->Apply(action);
    } else {
      CopyAction action(filled);
      selection->Apply(action);
    }
  }
  // The type set here decides whether a later Paste moves or copies the objects.
  filled->SetTransferType(cut ? QWXPackage::kMove : QWXPackage::kCopy);
}

// Runs the pending package into the focused object under the progress dialog. pending_ is not
// cleared here, so the package can serve a further paste if it still holds objects.
void QWExchangeDocument::Paste() {
  QWXObjectRef target = GetFocusedObject();
  if (!pending_ || !target) return;
  // The package may empty (and go) while its objects move.
  QWXPackage* package = pending_.get();
  RunWithProgress(package, target, nullptr);
}

void QWExchangeDocument::DeleteSelection() {
  QWXSelection* selection = CurrentSelection();
  if (selection == nullptr || !GetQWXDialogRunner().AskYesNo("Delete selected item(s)?  Are you sure?")) return;
  // Taken before the deletion, while the selected objects are still attached. The container is
  // then committed once for the whole selection instead of once per object.
  QWXObjectRef container = selection->GetContainer();
  DeleteObjectAction action;
  selection->Apply(action);
  if (container) container->Commit();
  // Refusals are reported after the commit, one box per name, so an open box does not hold up the
  // remaining deletions.
  for (const std::string& name : action.Refused()) ShowExchangeError("Error", "Unable to delete \"" + name + "\"", false);
}

// Picks the chooser's filter and the accepted patterns by the type of the focused object, then
// transfers the chosen file into that object.
void QWExchangeDocument::Import() {
  QWXObjectRef focused = GetFocusedObject();
  if (!focused) return;
  const int type = focused->GetObjectType();
  std::string filter;
  std::initializer_list<const char*> patterns = {};
  // An initializer_list does not own its elements. Assigning a braced list straight to patterns
  // would leave it pointing at an array that ends with the statement; the static lists keep their
  // arrays alive until Matches reads them.
  static const std::initializer_list<const char*> kExported = {"*.qxz"};
  static const std::initializer_list<const char*> kAssistant = {"*.qxz", "*.mcs", "*.fls"};
  static const std::initializer_list<const char*> kStateFiles = {"*.mcs", "*.fls", "*.qvz"};
  if (type == kHandheld || type == kBookmark) {
    // The filter is a row of label and pattern pairs parted by "|" and closed by "||"; several
    // patterns in one pair are parted by ";". It should offer the same endings as the pattern list
    // chosen beside it.
    filter = "Exported Veltrane Data (*.qxz)|*.qxz||";
    patterns = kExported;
  } else if (type == kHandheldAssistant) {
    filter =
        "All Import Data (*.qxz;*.fls;*.mcs)|*.qxz;*.fls;*.mcs|Exported Veltrane Data (*.qxz)|*.qxz|Flash Files "
        "(*.fls)|*.fls|MCS Files (*.mcs)|*.mcs||";
    patterns = kAssistant;
  } else if (type == kSystemFolder || type == kRootSystemFolder) {
    filter =
        "Virtual Veltrane Files (*.qvz)|*.qvz|Old Data Files (*.fls;*.mcs)|*.fls;*.mcs|Flash Files (*.fls)|*.fls|MCS "
        "Files (*.mcs)|*.mcs||";
    patterns = kStateFiles;
  } else {
    return;
  }
  std::string path;
  // The chosen name is checked against the patterns as well, so a path such as "notes.txt" is
  // dropped without a message even if the chooser returns it.
  if (!GetQWXDialogRunner().ChooseFile("Import", std::string(), filter, path) || !Matches(path, patterns)) return;
  if (QWXObjectRef source = ResolveObjectPath(path)) TransferObject(source, focused);
}

// Opens nothing itself: it sends kActivate with the object to the computer object. A null object
// is ignored, which lets ActivateStateFile pass on the result of ResolveObjectPath unchecked.
void QWExchangeDocument::ActivateFocused(QWXObjectRef object) {
  if (object && computer_) computer_->Notify(QWXUpdates::kActivate, object);
}

void QWExchangeDocument::ActivateStateFile() {
  if (!GetFocusedObject()) return;
  std::string path;
  PromptForFile(GetQWXDialogParent(), "Choose the Virtual Veltrane to Activate", std::string(), "*.qvz",
                "Virtual Veltrane Files (*.qvz)|*.qvz||", "Virtual Veltrane", path);
  // path stays empty when nothing was chosen. Choosing the current document does nothing either,
  // and the comparison ignores case.
  if (path.empty() || CalcTextCompareNoCase(path, GetCurrentDocumentPath()) == 0) return;
  ActivateFocused(ResolveObjectPath(path));
}

void QWExchangeDocument::AddVirtualVeltrane() {
  QWXObjectRef folder = GetFocusedObject();
  if (!folder) return;
  const std::string folderPath = ComputerPathOf(folder);
  if (folderPath.empty()) return;
  // The first candidate is "New Virtual Veltrane.qvz" in the focused folder; an empty result means
  // that no name could be found, and nothing is made.
  const std::string path = exchange::MakeUniquePath(folderPath + "/New Virtual Veltrane", ".qvz");
  if (path.empty()) return;
  // The name after the last slash is the key under which the copied file is looked up in the
  // folder below.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  QWXObjectRef made;
  if (platform::FileExists(path)) {
    // Another program made the file meanwhile: copied in as it is.
    if (QWXObjectRef source = ResolveObjectPath(path); source && TransferObject(source, folder))
      made = folder->FindChildByKey(name);
  } else {
    // The state file's object, made ahead of its file; its commit writes the
    // empty calculator's state there.
    QWXObjectFactoryTemplate<BookmarkQWXObject> factory;
    // The assignment inside the condition is intended: a null child skips the update and the
    // commit, and the final updates below as well.
    if ((made = folder->CreateChild(path, folder->GetObjectGlyphCache(), &factory, true, true, false))) {
      folder->RaiseUpdate(kChildrenChanged);
      made->Commit();
    }
  }
  // Reached from both routes, so a copied file and a newly made one raise the same two updates.
  if (made) {
    made->RaiseUpdate18();
    made->RaiseUpdate19();
  }
}

void QWExchangeDocument::ChangeHomeFolder() {
  QWXSetHomeFolderDialog dialog(::GetHomeFolder());
  if (dialog.DoModal() != 1) return;
  const std::string chosen = dialog.Path();
  if (chosen.empty() || CalcTextCompareNoCase(chosen, ::GetHomeFolder()) == 0) return;
  // Stored before the tree is touched, so the choice is kept even when there is no computer object
  // to show it.
  exchange::StoreHomeFolderSetting(chosen);
  if (!computer_) return;
  // The children must exist before the loop can find the old home folder among them.
  computer_->CreateChildren();
  QWXObjectRef home;
  // The loop only records the child; Detach waits until the walk over Children() is over. The
  // reference in home keeps hold of the object through the update and the detach.
  for (const QWXObjectRef& child : computer_->Children())
    if (child->GetObjectType() == kRootSystemFolder) home = child;
  if (home) {
    // Pending entries under the old folder go (update 24), then its object.
    home->RaiseUpdate(kSubtreeReset);
    home->Detach();
  }
  // The folder's object is made anew over the chosen path (its client reads that folder).
  const std::string canonical = platform::CanonicalFolder(chosen);
  if (!canonical.empty()) {
    QWXObjectFactoryTemplate<RootSystemFolderQWXObject> factory;
    if (QWXObjectRef made = computer_->CreateChild(canonical, computer_->GetObjectGlyphCache(), &factory, true, true,
                                                   false)) {
      // The new folder gets its children before the change is announced and before it opens, so
      // listeners find it filled.
      made->CreateChildren();
      made->RaiseUpdate(kChildrenChanged);
      made->Open();
    }
  }
  WatchFolder(chosen);
}

void QWExchangeDocument::BrowseBackups() {
  // The Backups folder of the home folder the tree shows.
  const std::string home = ::GetHomeFolder();
  if (home.empty()) return;
  const std::string backups = home + "/Backups";
  // The result is ignored because the folder may well exist already. If it could not be made,
  // ShowFolder reports what cannot be shown.
  platform::MakeFolder(backups);
  // Falls back to the plain path when no canonical form is found, so the opener and its error
  // message get a name in either case.
  ShowPathAction::ShowFolder(platform::CanonicalFolder(backups).empty() ? backups : platform::CanonicalFolder(backups));
}
