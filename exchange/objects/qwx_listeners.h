// Update listeners: every root keeps one chain of listeners per update
// code and calls them, in registration order, for each update raised in its
// tree. Listeners may register, unregister or delete themselves (and
// others) while an announcement runs: every running announcement holds a
// cursor that the registry keeps valid.
#pragma once

#include <memory>
#include <vector>

#include "exchange/objects/qwx_object.h"

class QWXObjectListener {
 public:
  virtual ~QWXObjectListener() = default;
  virtual void OnUpdate(int code, QWXObjectRef object) = 0;
};

// The listener chains of one root. It owns its nodes and cursors, not the
// listeners.
class QWXListenerRegistry {
 public:
  QWXListenerRegistry() = default;
  ~QWXListenerRegistry();
  QWXListenerRegistry(const QWXListenerRegistry&) = delete;
  QWXListenerRegistry& operator=(const QWXListenerRegistry&) = delete;

  // code is 0 to 27; others are ignored.
  void AddListener(int code, QWXObjectListener* listener);
  void RemoveListener(int code, QWXObjectListener* listener);
  void Notify(int code, QWXObjectRef object);

 private:
  struct Node {
    QWXObjectListener* listener;
    Node* previous;
    Node* next;
  };
  struct Cursor {
    Node* current;
    Node* next;
  };
  struct Chain {
    Node* first = nullptr;
    Node* last = nullptr;
    std::vector<Cursor*> cursors;
  };
  Chain chains_[QWXUpdates::kCodeCount];
};

// A root: it answers itself to GetRoot and calls its listeners.
template <typename Base>
class RootQWXObject : public Base {
 public:
  using Base::Base;
  ~RootQWXObject() override { this->ReleaseChildren(); }
  QWXObjectRef GetRoot() override { return QWXObjectRef(this); }
  // The object the root stands for elsewhere (not counted).
  QWXObjectRef GetRootLink() const { return QWXObjectRef(link_); }
  void SetRootLink(QWXObjectRef link) { link_ = link.Get(); }
  bool CanDrag() const override { return false; }
  bool CanCopy() const override { return false; }
  bool IsInSystemFolder() const override { return false; }
  bool CanCut() const override { return false; }
  bool CanDelete() const override { return false; }
  bool CanRename() const override { return false; }
  void Notify(int code, QWXObjectRef object) override { registry_.Notify(code, std::move(object)); }
  void AddListener(int code, QWXObjectListener* listener) override { registry_.AddListener(code, listener); }
  void RemoveListener(int code, QWXObjectListener* listener) override { registry_.RemoveListener(code, listener); }

 private:
  QWXListenerRegistry registry_;
  QWXObject* link_ = nullptr;
};

// A listener registered at an object's root from its construction to its
// destruction (it keeps the root alive).
class QWXRegisteredObjectListener : public QWXObjectListener {
 public:
  QWXRegisteredObjectListener(QWXObjectRef object, int code);
  ~QWXRegisteredObjectListener() override;

 private:
  QWXObjectRef root_;
  int code_;
};

// Calls a member function of a target with the object of each update.
template <typename T, typename R>
class FunctionQWXObjectListener : public QWXRegisteredObjectListener {
 public:
  FunctionQWXObjectListener(QWXObjectRef object, int code, T* target, R (T::*member)(QWXObjectRef))
      : QWXRegisteredObjectListener(std::move(object), code), target_(target), member_(member) {}
  void OnUpdate(int, QWXObjectRef object) override { (target_->*member_)(std::move(object)); }

 private:
  T* target_;
  R (T::*member_)(QWXObjectRef);
};

// A member listener registered at the object's root for the code; it
// unregisters when the returned pointer goes.
template <typename T, typename R>
std::unique_ptr<QWXObjectListener> CreateMemberQWXObjectListener(QWXObjectRef object, int code, T* target,
                                                                 R (T::*member)(QWXObjectRef)) {
  return std::make_unique<FunctionQWXObjectListener<T, R>>(std::move(object), code, target, member);
}

// Keeps the member listeners of the class that derives from it; they
// unregister when it goes.
template <typename T>
class MemberListenerOwner {
 public:
  template <typename R>
  void ListenTo(QWXObjectRef object, int code, R (T::*member)(QWXObjectRef)) {
    listeners_.push_back(CreateMemberQWXObjectListener(std::move(object), code, static_cast<T*>(this), member));
  }
  void StopListening() { listeners_.clear(); }

 private:
  std::vector<std::unique_ptr<QWXObjectListener>> listeners_;
};

// A member listener of an object inside a tree, registered at the tree's
// root from construction to destruction. It does not keep the root alive
// (the object lives inside the root's tree, which the root lets go of while
// its lists still exist).
template <typename T>
class TreeMemberListener : public QWXObjectListener {
 public:
  TreeMemberListener(QWXObjectRef root, int code, T* target, void (T::*member)(QWXObjectRef))
      : root_(root.Get()), code_(code), target_(target), member_(member) {
    if (root_ != nullptr) root_->AddListener(code_, this);
  }
  ~TreeMemberListener() override {
    if (root_ != nullptr) root_->RemoveListener(code_, this);
  }
  TreeMemberListener(const TreeMemberListener&) = delete;
  TreeMemberListener& operator=(const TreeMemberListener&) = delete;
  void OnUpdate(int, QWXObjectRef object) override { (target_->*member_)(std::move(object)); }

 private:
  QWXObject* root_;
  int code_;
  T* target_;
  void (T::*member_)(QWXObjectRef);
};
