/*
 * Picks the items of one context menu out of a generated table, and finds an object in the
 * exchange tree by its path. ResolveObjectPath walks depth-first, and FindObjectByPath::Visit
 * compares an object's key with the path to decide whether the walk goes below it.
 */
#include "exchange/objects/qwx_templates.h"

#include "storage/flash/flash_text.h"

namespace {

#include "exchange/generated/exchange_menus.inc"

}  // namespace

std::vector<QWXMenuItem> QWXMenuResource(int menu) {
  std::vector<QWXMenuItem> items;
  for (const QWXMenuItem& item : kExchangeMenuItems)
    if (item.menu == menu) items.push_back(item);
  return items;
}

bool FindObjectByPath::Visit(QWXObjectRef object) {
  if (found_ || !object) return false;
  const int type = object->GetObjectType();
  if (type == QWXObjectTypes::kComputerRoot) return true;
  if (type == QWXObjectTypes::kActiveDocumentRoot) return false;
  const std::string key = object->GetKeyName();
  if (CalcTextCompareNoCase(key, path_) == 0) {
    found_ = true;
    OnFound(object);
    return false;
  }
  if (type == QWXObjectTypes::kBookmark) return false;
  // The key is where the path starts: the wanted object lies below.
  if (key.empty() || key.size() > path_.size() || CalcTextCompareNoCase(key, path_.substr(0, key.size())) != 0)
    return false;
  // The prefix test ignores component borders: for /a/bc/x both /a/b and /a/bc are entered.
  // Listing happens just here, so branches off the path stay unlisted.
  if (object->IsNotListed()) object->CreateChildren();
  return true;
}

void ResolveObjectPath(QWXObjectRef root, FindObjectByPath& visitor) {
  if (!visitor.Visit(root)) return;
  // A copy: listing may change the children.
  const std::list<QWXObjectRef> children = root->Children();
  for (const QWXObjectRef& child : children) {
    if (visitor.Found()) return;
    ResolveObjectPath(child, visitor);
  }
}
