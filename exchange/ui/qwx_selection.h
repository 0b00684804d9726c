// The selections the exchange commands run on: the tests and actions that
// a selection applies to each selected object, the selection of a list
// view (its folder, a context object and the selected objects in the order
// they were selected) and the copy of it that stands for an open context
// menu in the document.
#pragma once

#include <list>

#include "exchange/objects/qwx_object.h"

class QWXPackage;

class QWXObjectTest {
 public:
  virtual ~QWXObjectTest() = default;
  // ORs this object's answer into the accumulated one.
  virtual void Test(QWXObjectRef object) = 0;
  int Answer() const { return answer_; }

 protected:
  void Add(bool answer) { answer_ |= answer ? 1 : 0; }

 private:
  int answer_ = 0;
};

class QWXObjectAction {
 public:
  virtual ~QWXObjectAction() = default;
  virtual void Do(QWXObjectRef object) = 0;
};

class QWXSelection {
 public:
  virtual ~QWXSelection() = default;
  // The test over every selected object; its initial answer with none.
  virtual int Test(QWXObjectTest& test) = 0;
  // The action on a copy of the selected objects (it may change the selection).
  virtual void Apply(QWXObjectAction& action) = 0;
  virtual QWXObjectRef GetContainer() = 0;
  // The context object, else the first selected object, else null.
  virtual QWXObjectRef GetFocusObject() = 0;
};

class QWXListSelection : public QWXSelection {
 public:
  int Test(QWXObjectTest& test) override;
  void Apply(QWXObjectAction& action) override;
  QWXObjectRef GetContainer() override { return container_; }
  QWXObjectRef GetFocusObject() override;
  void SetContext(QWXObjectRef object) { context_ = std::move(object); }
  QWXObjectRef Context() const { return context_; }
  void SetContainer(QWXObjectRef container) { container_ = std::move(container); }

  // What the view does as rows become selected or not: a first selection
  // forgets a context that is the container; an emptied selection makes
  // the container the context.
  void Select(QWXObjectRef object);
  void Deselect(QWXObjectRef object);
  void Clear();
  bool Contains(const QWXObjectRef& object) const;
  bool IsEmpty() const { return selected_.empty(); }
  const std::list<QWXObjectRef>& Selected() const { return selected_; }

 private:
  QWXObjectRef container_, context_;
  std::list<QWXObjectRef> selected_;
};

class QWExchangeDocument;

// A copy of a selection with the context object set, installed as the
// document's context selection while it lives.
class QWXContextSelection : public QWXListSelection {
 public:
  QWXContextSelection(QWExchangeDocument* document, QWXObjectRef context, const QWXListSelection& selection);
  ~QWXContextSelection() override;
  QWXContextSelection(const QWXContextSelection&) = delete;
  QWXContextSelection& operator=(const QWXContextSelection&) = delete;

 private:
  QWExchangeDocument* document_;
};
