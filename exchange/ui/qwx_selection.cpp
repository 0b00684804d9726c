/*
 * Keeps a list view's selected objects and runs tests and actions over them. Select and Deselect
 * also move the context, which GetFocusObject prefers to the selected objects, so the folder has
 * the focus while nothing is selected. A context menu works on a copy that registers itself with
 * the document.
 */
#include "exchange/ui/qwx_selection.h"

#include "exchange/ui/qwx_exchange_document.h"

int QWXListSelection::Test(QWXObjectTest& test) {
  for (const QWXObjectRef& object : selected_) test.Test(object);
  return test.Answer();
}

void QWXListSelection::Apply(QWXObjectAction& action) {
  // An action may deselect objects, which would erase the list entry the loop stands on.
  const std::list<QWXObjectRef> copy = selected_;
  for (const QWXObjectRef& object : copy) action.Do(object);
}

QWXObjectRef QWXListSelection::GetFocusObject() {
  if (context_) return context_;
  if (!selected_.empty()) return selected_.front();
  return QWXObjectRef();
}

void QWXListSelection::Select(QWXObjectRef object) {
  if (!object || Contains(object)) return;
  // Left in place, the folder would keep the focus over the object now selected. Any other context
  // stays.
  if (context_ == container_) context_ = QWXObjectRef();
  selected_.push_back(std::move(object));
}

void QWXListSelection::Deselect(QWXObjectRef object) {
  for (auto it = selected_.begin(); it != selected_.end();) {
    it = *it == object ? selected_.erase(it) : std::next(it);
  }
  if (selected_.empty()) context_ = container_;
}

void QWXListSelection::Clear() {
  selected_.clear();
  // Unlike Deselect, this leaves no context at all; the container is kept.
  context_ = QWXObjectRef();
}

bool QWXListSelection::Contains(const QWXObjectRef& object) const {
  for (const QWXObjectRef& entry : selected_)
    if (entry == object) return true;
  return false;
}

QWXContextSelection::QWXContextSelection(QWExchangeDocument* document, QWXObjectRef context,
                                         const QWXListSelection& selection)
    : QWXListSelection(selection), document_(document) {
  SetContext(std::move(context));
  if (document_ != nullptr) document_->SetContextSelection(this);
}

QWXContextSelection::~QWXContextSelection() {
  // The slot is emptied, not given back to an earlier context selection, and the document must
  // still exist at this point.
  if (document_ != nullptr) document_->SetContextSelection(nullptr);
}
