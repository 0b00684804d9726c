#include "exchange/ui/qwx_exchange_document.h"

#include "exchange/clients/qwx_client.h"
#include "exchange/home_folder_services.h"
#include "exchange/objects/computer_root.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/handhelds_root.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/qwx_templates.h"
#include "exchange/objects/system_folders.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_folder_prompts.h"
#include "exchange/ui/qwx_progress.h"
#include "exchange/ui/qwx_selection.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/home_folder.h"

QWExchangeDocument::QWExchangeDocument() {
  // The names are drawn with the calculator's small glyphs, which fit a row
  // of the views (drawn 11 pixels above its bottom).
  cache1_.SetResourceLibrary("Small11");
  cache2_.SetResourceLibrary("Small11");
  previousCache_ = QWXGlyphCache::Current();
  QWXGlyphCache::SetCurrent(&cache1_);
  handhelds_ = QWXObjectRef(new VeltranesRootQWXObject(this));
  computer_ = QWXObjectRef(new ComputerRootQWXObject(this, "Computer"));
  importSystem_ = QWXObjectRef(new ImportSystemQWXObject(this));
  renameListener_ = CreateMemberQWXObjectListener(handhelds_, kRenameAsked, this, &QWExchangeDocument::RenameObject);
  versionListener_ =
      CreateMemberQWXObjectListener(handhelds_, kCompareVersion, this, &QWExchangeDocument::WarnVersionMismatch);
  ListenTo(handhelds_, kRemoved, &QWExchangeDocument::OnObjectRemoved);
  ListenTo(computer_, kRemoved, &QWExchangeDocument::OnObjectRemoved);
  ListenTo(handhelds_, kSubtreeReset, &QWExchangeDocument::OnSubtreeReset);
  ListenTo(computer_, kSubtreeReset, &QWExchangeDocument::OnSubtreeReset);
  ListenTo(computer_, kRenamed, &QWExchangeDocument::OnNameChanged);
}

QWExchangeDocument::~QWExchangeDocument() {
  // A document made while another lives (a re-export) gives the cache back.
  if (QWXGlyphCache::Current() == &cache1_) QWXGlyphCache::SetCurrent(previousCache_);
  // A pending cut takes its cut marks away (update 23).
  pending_.reset();
  kept_.clear();
  activeAsRoot_ = QWXObjectRef();
  importSystem_ = QWXObjectRef();
  computer_ = QWXObjectRef();
  handhelds_ = QWXObjectRef();
  versionListener_.reset();
  renameListener_.reset();
  // The listeners of the owner's list let go of the last roots.
  StopListening();
}

QWXObjectRef QWExchangeDocument::GetActiveDocumentAsRoot() {
  if (!activeAsRoot_)
    activeAsRoot_ = QWXObjectRef(new ActiveDocumentAsRoot(this, QWXObjectRef(), GetCurrentDocumentPath(), &cache2_));
  return activeAsRoot_;
}

void QWExchangeDocument::DropPackageIfEmpty() {
  if (pending_ && pending_->IsEmpty()) pending_.reset();
}

void QWExchangeDocument::OnObjectRemoved(QWXObjectRef object) {
  if (!pending_ || !pending_->Contains(object)) return;
  pending_->Remove(object);
  DropPackageIfEmpty();
}

void QWExchangeDocument::OnSubtreeReset(QWXObjectRef object) {
  if (!pending_ || !pending_->ContainsUnder(object)) return;
  pending_->RemoveUnder(object);
  DropPackageIfEmpty();
}

void QWExchangeDocument::OnNameChanged(QWXObjectRef object) {
  if (!object || object->GetObjectType() != kRootSystemFolder) return;
  const std::string path = object->GetKeyName();
  if (CalcTextCompareNoCase(exchange::GetHomeFolderSetting(), path) != 0 &&
      CalcTextCompareNoCase(::GetHomeFolder(), path) != 0)
    exchange::StoreHomeFolderSetting(path);
}

QWXObjectRef QWExchangeDocument::GetFocusedObject() {
  QWXSelection* selection = CurrentSelection();
  return selection != nullptr ? selection->GetFocusObject() : QWXObjectRef();
}

QWXObjectRef QWExchangeDocument::GetConnectionTarget() {
  QWXObjectRef focused = GetFocusedObject();
  if (focused) {
    QWXObjectRef client = focused->GetChildClientObject();
    if (client && client->GetObjectType() == kHandheld) return client;
  }
  return focused;
}

QWXObjectRef QWExchangeDocument::GetHandheldAssistant() {
  if (!handhelds_) return QWXObjectRef();
  if (handhelds_->IsNotListed()) handhelds_->CreateChildren();
  for (const QWXObjectRef& child : handhelds_->Children())
    if (child->GetObjectType() == kHandheldAssistant) return child;
  return QWXObjectRef();
}

QWXObjectRef QWExchangeDocument::ResolveObjectPath(const std::string& path) {
  if (path.empty()) return QWXObjectRef();
  computer_->CreateChildren();
  QWXObjectRefByPath visitor(path);
  ::ResolveObjectPath(computer_, visitor);
  if (visitor.Found()) return visitor.Object();
  return importSystem_->FindChild(path);
}

bool QWExchangeDocument::TransferObject(QWXObjectRef source, QWXObjectRef target) {
  if (!source || !target) return false;
  QWXPackage package;
  package.Add(source);
  package.SetTransferType(QWXPackage::kCopy);
  return RunWithProgress(&package, target, nullptr);
}

bool QWExchangeDocument::CanRenameObject(QWXObjectRef object) {
  if (!object || !object->CanRename()) return false;
  const std::string name = object->GetName();
  if (object->GetObjectType() == kFolder && object->GetTag() == kExchangeTagMainMemory &&
      CalcTextCompareNoCase(name, "main") == 0)
    return false;
  return CalcTextCompareNoCase(name, "library") != 0;
}

void QWExchangeDocument::RenameObject(QWXObjectRef object) {
  if (!object) return;
  QWXRenameObjectDialog dialog(object);
  if (dialog.DoModal() != 1) return;
  object->Rename(dialog.Name());
  object->RaiseUpdate(kRenamed);
  if (QWXObjectRef parent = object->GetParent()) parent->RaiseUpdate(kChildrenChanged);
}

void QWExchangeDocument::WarnVersionMismatch(QWXObjectRef object) {
  if (!object) return;
  QWXClient* client = object->GetChildClient();
  if (!object->IsOlderVersion() && client != nullptr && client->GetMajorVersion() <= 3 &&
      client->GetMinorVersion() <= 4)
    return;
  GetQWXDialogRunner().ShowInformation(FormatNamedMessage(
      "Veltrane Manager and Veltrane \"%s\" are different versions.  For full compatibility please upgrade each to "
      "the latest version.",
      object->GetName()));
}
