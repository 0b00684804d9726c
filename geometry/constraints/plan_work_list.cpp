#include "geometry/constraints/plan_work_list.h"

#include "geometry/objects/gobject.h"

void plan_work_list::Prepend(gobject* object) {
  if (object == nullptr) return;
  front_.emplace_back(object);
  ++count_;
}

void plan_work_list::InsertSorted(gobject* object) {
  if (object == nullptr) return;
  const uint32_t type = object->GetCEType();
  // Past the objects in front whose type is lower, from the first on.
  for (size_t i = front_.size(); i-- > 0;) {
    if (type <= static_cast<gobject*>(front_[i].Get())->GetCEType()) {
      front_.insert(front_.begin() + static_cast<std::ptrdiff_t>(i + 1), QVLinkableRef(object));
      ++count_;
      return;
    }
  }
  // Behind them the list is sorted: first of its type.
  sorted_[type].emplace_back(object);
  ++count_;
}

bool plan_work_list::PopFirst(QVLinkableRef& out) {
  if (!front_.empty()) {
    out.Assign(front_.back().Get());
    front_.pop_back();
    --count_;
    return true;
  }
  for (auto& [type, objects] : sorted_) {
    if (objects.empty()) continue;
    out.Assign(objects.back().Get());
    objects.pop_back();
    --count_;
    return true;
  }
  return false;
}

void plan_work_list::Clear() {
  // Released from moved-out lists, so that a destructor that reaches this
  // list sees it empty.
  std::vector<QVLinkableRef> front = std::move(front_);
  std::map<uint32_t, std::vector<QVLinkableRef>> sorted = std::move(sorted_);
  front_.clear();
  sorted_.clear();
  count_ = 0;
}
