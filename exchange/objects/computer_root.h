// ComputerRootQWXObject: the root shown as "Computer", whose children are
// the running calculator ("Active Document") and the exchange home folder,
// each made once and shown expandable before it is listed.
#pragma once

#include <string>

#include "exchange/objects/qwx_listeners.h"

class ComputerRootQWXObject : public RootQWXObject<QWXObject> {
 public:
  ComputerRootQWXObject(QWExchangeDocument* document, const std::string& name, QWXGlyphCache* cache = nullptr);
  int GetObjectType() const override { return kComputerRoot; }
  int GetIconIndex() const override { return QWXIcons::kComputerRoot; }
  bool IsComputerRoot() const override { return true; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  void CreateChildren() override;
  bool GetContextMenu(std::vector<QWXMenuItem>& menu) override;
};

// Makes the root's two children (each with a placeholder and update 0).
void CreateComputerRootChildren(ComputerRootQWXObject& root);
