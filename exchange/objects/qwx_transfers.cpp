#include "exchange/objects/qwx_transfers.h"

#include "exchange/clients/qwx_client.h"
#include "exchange/ui/qwx_dialogs.h"

bool CopyFolderParentInto(QWXObject& parent, QWXStatus* status, QWXObjectRef destination) {
  if (QWXObjectRef placeholder = parent.Placeholder()) {
    placeholder->Detach();
    parent.ForgetPlaceholder();
  }
  parent.CreateChildren();
  // A copy: a child the copy lands beside must not change the run.
  const std::list<QWXObjectRef> children = parent.Children();
  return RunCopy(children.begin(), children.end(), QWXCopy(status, std::move(destination))).Succeeded();
}

bool MoveFolderInto(QWXObject& folder, QWXStatus* status, QWXObjectRef destination) {
  QWXObjectRef self(&folder);
  QWXClientOps* ops = folder.GetChildClientOps();
  if (ops == nullptr || !destination || !ops->ReservedOperation(QWXOperationContext(status, self), destination)) {
    // No client moves folders; said, so that the move does not fail unnoticed.
    ShowExchangeError("Error", "This operation is not supported for folders");
    return false;
  }
  if (QWXObjectRef parent = folder.GetParent()) parent->RemoveChild(self);
  QWXObjectRef listed = destination->FindChildByKey(folder.KeyNameField());
  if (listed) {
    folder.CopyInto(status, listed);
  } else {
    if (!destination->IsNotListed()) destination->AddChild(self, true, true);
    listed = self;
  }
  listed->CreateChildren();
  return true;
}
