// The elements of a gob_list: a vector that keeps room in front of its
// first element, so that putting an element in front and taking the first
// one cost nothing whatever the list's length (the engine puts each new
// object in front of its figure), while an element stays one index away.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/documents/qv_hot_link.h"

class gob_elements {
 public:
  using Handle = std::unique_ptr<QVLinkableRef>;
  using iterator = std::vector<Handle>::iterator;
  using const_iterator = std::vector<Handle>::const_iterator;

  gob_elements() = default;
  gob_elements(gob_elements&& other) noexcept : storage_(std::move(other.storage_)), head_(other.head_) {
    other.storage_.clear();
    other.head_ = 0;
  }
  gob_elements& operator=(gob_elements&& other) noexcept {
    if (this != &other) {
      storage_ = std::move(other.storage_);
      head_ = other.head_;
      other.storage_.clear();
      other.head_ = 0;
    }
    return *this;
  }
  gob_elements(const gob_elements&) = delete;
  gob_elements& operator=(const gob_elements&) = delete;

  size_t size() const { return storage_.size() - head_; }
  bool empty() const { return size() == 0; }
  Handle& operator[](size_t i) { return storage_[head_ + i]; }
  const Handle& operator[](size_t i) const { return storage_[head_ + i]; }
  Handle& front() { return storage_[head_]; }
  iterator begin() { return storage_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return storage_.end(); }
  const_iterator begin() const { return storage_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return storage_.end(); }

  void push_back(Handle handle) { storage_.push_back(std::move(handle)); }
  iterator insert(iterator at, Handle handle) {
    if (at != begin()) return storage_.insert(at, std::move(handle));
    if (head_ == 0) MakeRoomInFront();
    storage_[--head_] = std::move(handle);
    return begin();
  }
  iterator erase(iterator at) {
    if (at != begin()) return storage_.erase(at);
    storage_[head_].reset();
    ++head_;
    return begin();
  }
  void resize(size_t n) { storage_.resize(head_ + n); }
  void clear() {
    storage_.clear();
    head_ = 0;
  }

 private:
  // As much room in front as the list holds (at least 8): each growth is
  // paid for by as many puts in front.
  void MakeRoomInFront() {
    const size_t room = size() < 8 ? 8 : size();
    std::vector<Handle> grown(room + size());
    for (size_t i = 0; i < size(); ++i) grown[room + i] = std::move(storage_[head_ + i]);
    storage_ = std::move(grown);
    head_ = room;
  }

  std::vector<Handle> storage_;
  size_t head_ = 0;
};
