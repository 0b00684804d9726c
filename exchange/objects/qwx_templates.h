// The layers the concrete exchange objects are assembled from: an object
// that owns a client, one that is over a client's own operations, one over
// an operations object; menu objects that choose context menus; the search
// of an object by its path. (Roots with listener lists are in
// qwx_listeners.h.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/clients/qwx_client.h"
#include "exchange/objects/qwx_object.h"

// Owns a client; children and itself use it.
template <typename T>
class ClientQWXObject : public T {
 public:
  ClientQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key, QWXGlyphCache* cache,
                  QWXClient* client)
      : T(document, std::move(parent), key, cache), client_(client) {}
  QWXClient* GetClient() override { return client_.get(); }
  QWXClient* GetChildClient() override { return client_.get(); }
  QWXObjectRef GetClientObject() override { return QWXObjectRef(this); }
  QWXObjectRef GetChildClientObject() override { return QWXObjectRef(this); }
  bool CanRenameChildren() const override { return client_ != nullptr && client_->IsCalculatorMemory(); }
  bool IsCurrentVersion() const override {
    return client_ == nullptr || (client_->GetMajorVersion() >= 3 && client_->GetMinorVersion() >= 0);
  }
  bool IsOlderVersion() const override { return client_ != nullptr && client_->GetMajorVersion() < 3; }
  void SetSourceSameVersion() override {
    if (client_ != nullptr) client_->SetSourceSameVersion();
  }
  void SetSourceOtherVersion() override {
    if (client_ != nullptr) client_->SetSourceOtherVersion();
  }
  void Commit() override {
    if (client_ != nullptr) client_->Commit();
  }

 private:
  std::unique_ptr<QWXClient> client_;
};

// Owns a client that is its own operations object.
template <typename T>
class SingleInterfaceQWXObject : public T {
 public:
  SingleInterfaceQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key,
                           QWXGlyphCache* cache, SingleInterfaceQWXClient* client)
      : T(document, std::move(parent), key, cache), client_(client) {}
  QWXClient* GetClient() override { return GetChildClient(); }
  QWXClient* GetChildClient() override { return client_.get(); }
  QWXClientOps* GetClientOps() override { return GetChildClientOps(); }
  QWXClientOps* GetChildClientOps() override { return client_.get(); }
  QWXObjectRef GetClientObject() override { return QWXObjectRef(this); }
  QWXObjectRef GetChildClientObject() override { return QWXObjectRef(this); }

 private:
  std::unique_ptr<SingleInterfaceQWXClient> client_;
};

// Owns an operations object that it and its children use.
template <typename T>
class InterfaceQWXObject : public T {
 public:
  template <typename... Args>
  InterfaceQWXObject(QWExchangeDocument* document, QWXObjectRef parent, const std::string& key, QWXGlyphCache* cache,
                     QWXClientOps* ops, Args&&... more)
      : T(document, std::move(parent), key, cache, std::forward<Args>(more)...), ops_(ops) {}
  QWXClientOps* GetClientOps() override { return ops_.get(); }
  QWXClientOps* GetChildClientOps() override { return ops_.get(); }

 private:
  std::unique_ptr<QWXClientOps> ops_;
};

// Chooses the context menus (resource ids, 0 none) of a container, of the
// folders shown in it and of its items, by whether it is read-only.
class QWXMenuObject {
 public:
  virtual ~QWXMenuObject() = default;
  virtual int GetOwnMenu(bool readOnly) const = 0;
  virtual int GetFolderMenu(bool readOnly) const = 0;
  virtual int GetItemMenu(bool readOnly) const = 0;
};

// The items of a menu resource in order (none for an unknown id or 0).
std::vector<QWXMenuItem> QWXMenuResource(int menu);

template <int A, int B, int C, int D, int E, int F>
class RealizedMenuObject : public QWXMenuObject {
 public:
  int GetOwnMenu(bool readOnly) const override { return readOnly ? A : B; }
  int GetFolderMenu(bool readOnly) const override { return readOnly ? C : D; }
  int GetItemMenu(bool readOnly) const override { return readOnly ? E : F; }
};

// The menu objects of the system's containers.
using StateFileMenus = RealizedMenuObject<242, 242, 204, 198, 220, 199>;
using ImageMenus = RealizedMenuObject<227, 227, 204, 198, 220, 199>;
using HandheldAssistantMenus = RealizedMenuObject<247, 247, 0, 0, 0, 271>;
using HandheldsRootMenus = RealizedMenuObject<0, 0, 218, 218, 0, 0>;

// A search of the object with a path. The caller walks the tree depth-first
// from a root, descending into an object's children only when Visit
// answers true, and stops once Found is set.
class FindObjectByPath {
 public:
  explicit FindObjectByPath(std::string path) : path_(std::move(path)) {}
  virtual ~FindObjectByPath() = default;
  bool Visit(QWXObjectRef object);
  bool Found() const { return found_; }

 protected:
  virtual void OnFound(QWXObjectRef object) = 0;

 private:
  std::string path_;
  bool found_ = false;
};

class QWXObjectRefByPath : public FindObjectByPath {
 public:
  using FindObjectByPath::FindObjectByPath;
  QWXObjectRef Object() const { return object_; }

 protected:
  void OnFound(QWXObjectRef object) override { object_ = std::move(object); }

 private:
  QWXObjectRef object_;
};

// Walks the tree below root for the visitor (listing objects on the way
// when the visitor asks to descend).
void ResolveObjectPath(QWXObjectRef root, FindObjectByPath& visitor);
