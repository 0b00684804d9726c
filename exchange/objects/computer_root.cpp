/*
 * Builds the parentless top node of the tree and gives it its children when it is first listed.
 */
#include "exchange/objects/computer_root.h"

#include "exchange/objects/qwx_templates.h"

namespace {

constexpr int kComputerRootMenu = 261;

}  // namespace

ComputerRootQWXObject::ComputerRootQWXObject(QWExchangeDocument* document, const std::string& name,
                                             QWXGlyphCache* cache)
    : RootQWXObject<QWXObject>(document, QWXObjectRef(), std::string(), cache) {
  SetName(name);
}

void ComputerRootQWXObject::CreateChildren() {
  // Once listed, the base class takes over; building here again would add the same children twice.
  if (!IsNotListed()) {
    QWXObject::CreateChildren();
    return;
  }
  CreateComputerRootChildren(*this);
  MarkListed();
}

bool ComputerRootQWXObject::GetContextMenu(std::vector<QWXMenuItem>& menu) {
  menu = QWXMenuResource(kComputerRootMenu);
  return !menu.empty();
}
