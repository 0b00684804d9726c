/*
 * Lists a container afresh before looking a child up by key, with FindChild as the fallback; a
 * null container gives null.
 */
#include "exchange/objects/local_memory_object.h"

QWXObjectRef ListedChild(const QWXObjectRef& container, const std::string& key) {
  if (!container) return QWXObjectRef();
  container->ClearListed();
  container->CreateChildren();
  QWXObjectRef child = container->FindChildByKey(key);
  return child ? child : container->FindChild(key);
}
