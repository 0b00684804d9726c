/*
 * Keeps messages in a first-in, first-out list of pooled records, together with the countdown
 * timers that post into it. Pushing takes a record from the free list, and popping copies it out
 * and gives it back; the pool grows by blocks and shrinks when the queue runs empty. Purging first
 * unlinks the chosen messages and only then tells the visitor, so handlers may use the queue
 * meanwhile. Copies held outside the queue are registered, which lets a deleted object be wiped
 * from them too.
 */
#include "guikit/core/message_queue.h"

#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "platform/host_display.h"

namespace {

// Registers a list of copies for scrubbing while it is alive.
class HeldCopies {
 public:
  HeldCopies(std::vector<std::vector<PegMessage>*>& registry, std::vector<PegMessage>& list)
      : registry_(registry), list_(list) {
    registry_.push_back(&list_);
  }
  // Searched from the back because these scopes nest and the newest entry is normally last.
  ~HeldCopies() {
    for (size_t i = registry_.size(); i-- > 0;) {
      if (registry_[i] == &list_) {
        registry_.erase(registry_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  HeldCopies(const HeldCopies&) = delete;
  HeldCopies& operator=(const HeldCopies&) = delete;

 private:
  std::vector<std::vector<PegMessage>*>& registry_;
  std::vector<PegMessage>& list_;
};

// A reactivate message also carries an object pointer in its payload, which a check of target and
// source alone would miss.
bool NamesObject(const PegMessage& m, PegThing* thing) {
  if (m.target == thing || m.source == thing) return true;
  return m.type == kMsgReactivate && m.Pointer<PegThing>() == thing;
}

}  // namespace

PegMessageQueue::PegMessageQueue() {
  static uint32_t identities = 0;
  identity_ = ++identities;
  AddBlock();
}

// Queued and free records both live in the blocks, so freeing the blocks releases every message.
PegMessageQueue::~PegMessageQueue() {
  while (blocks_ != nullptr) {
    Block* next = blocks_->next;
    delete[] blocks_->records;
    delete blocks_;
    blocks_ = next;
  }
  while (timers_ != nullptr) {
    PegTimer* next = timers_->next;
    delete timers_;
    timers_ = next;
  }
}

bool PegMessageQueue::AddBlock() {
  Block* block = new (std::nothrow) Block;
  if (block == nullptr) return false;
  block->records = new (std::nothrow) PegMessage[kBlockSize];
  if (block->records == nullptr) {
    delete block;
    return false;
  }
  block->count = kBlockSize;
  // New blocks go in front, so the oldest stays last, where ShrinkPool looks for it.
  block->next = blocks_;
  blocks_ = block;
  for (int i = 0; i < kBlockSize; ++i) FreeRecord(&block->records[i]);
  return true;
}

PegMessage* PegMessageQueue::TakeFreeRecord() {
  if (free_head_ == nullptr && !AddBlock()) return nullptr;
  PegMessage* record = free_head_;
  free_head_ = record->link;
  if (free_head_ == nullptr) free_tail_ = nullptr;
  record->link = nullptr;
  return record;
}

// Freed records join the tail and are taken from the head, so the one just freed is reused last.
// Type, payload and serial keep their old values until Push overwrites them.
void PegMessageQueue::FreeRecord(PegMessage* record) {
  record->link = nullptr;
  record->target = nullptr;
  record->source = nullptr;
  if (free_tail_ != nullptr) {
    free_tail_->link = record;
  } else {
    free_head_ = record;
  }
  free_tail_ = record;
}

// Call only with an empty queue, as Pop does: every record of the kept block goes back on the free
// list, and one still queued would end up in both lists.
void PegMessageQueue::ShrinkPool() {
  if (blocks_ == nullptr || blocks_->next == nullptr) return;
  // Keep the first block ever made: the last one in the list.
  Block* keep = blocks_;
  while (keep->next != nullptr) keep = keep->next;
  Block* block = blocks_;
  while (block != keep) {
    Block* next = block->next;
    delete[] block->records;
    delete block;
    block = next;
  }
  blocks_ = keep;
  free_head_ = free_tail_ = nullptr;
  for (int i = 0; i < keep->count; ++i) FreeRecord(&keep->records[i]);
}

PegMessage* PegMessageQueue::Push(const PegMessage& message) {
  PegMessage* record = TakeFreeRecord();
  if (record == nullptr) return nullptr;
  *record = message;
  // The assignment copied the caller's link and serial as well; both are replaced here. Serials
  // grow with each push, so a remembered value separates earlier messages from later ones.
  record->link = nullptr;
  record->serial = ++serial_;
  if (tail_ != nullptr) {
    tail_->link = record;
  } else {
    head_ = record;
  }
  tail_ = record;
  return record;
}

// A match keeps its place in the queue and its serial; only the payload is refreshed.
// PushReplacing, by contrast, puts the new message at the end.
PegMessage* PegMessageQueue::PushOrUpdate(const PegMessage& message) {
  for (PegMessage* m = head_; m != nullptr; m = m->link) {
    if (m->type == message.type && m->target == message.target && m->iData == message.iData) {
      std::memcpy(m->payload, message.payload, sizeof m->payload);
      return m;
    }
  }
  return Push(message);
}

PegMessage* PegMessageQueue::PushReplacing(const PegMessage& message) {
  PegFoldMessageVisitor fold(message);
  PurgeMatching(fold);
  return Push(message);
}

bool PegMessageQueue::TakeHead(PegMessage& out) {
  PegMessage* record = head_;
  if (record == nullptr) return false;
  head_ = record->link;
  if (head_ == nullptr) tail_ = nullptr;
  // Copied before FreeRecord, which clears target and source.
  out = *record;
  out.link = nullptr;
  FreeRecord(record);
  return true;
}

void PegMessageQueue::Pop(PegMessage& out) {
  while (head_ == nullptr) {
    ShrinkPool();
    // Quit is looked at only once the queue is empty, so messages already queued are delivered
    // first.
    if (quit_ != 0) {
      platform::NoteQuitAnsweredWithoutPump();
      out = PegMessage(kMsgQuit);
      return;
    }
    platform::PumpOneHostMessage();
    kit_shell::IdleNotify();
  }
  TakeHead(out);
}

// The selected records must be in queue order, since a single pass looks for one at a time. With
// A, B, C queued and A, C selected, head_ moves to B, then B's link becomes null and tail_ becomes
// B.
std::vector<PegMessage> PegMessageQueue::Extract(const std::vector<PegMessage*>& selected) {
  std::vector<PegMessage> copies;
  copies.reserve(selected.size());
  size_t next = 0;
  PegMessage* prev = nullptr;
  PegMessage* m = head_;
  while (m != nullptr && next < selected.size()) {
    PegMessage* following = m->link;
    if (m == selected[next]) {
      ++next;
      if (prev != nullptr) {
        prev->link = following;
      } else {
        head_ = following;
      }
      if (tail_ == m) tail_ = prev;
      copies.push_back(*m);
      copies.back().link = nullptr;
      FreeRecord(m);
    } else {
      prev = m;
    }
    m = following;
  }
  return copies;
}

// Test must leave the queue alone, because raw record pointers are being collected. Removed may
// push, purge or delete objects: by then the records are unlinked, and the registered copies are
// wiped to type 0 if their object dies.
bool PegMessageQueue::PurgeMatching(PegMessageVisitor& visitor) {
  std::vector<PegMessage*> selected;
  for (PegMessage* m = head_; m != nullptr; m = m->link) {
    if (visitor.Test(*m)) selected.push_back(m);
  }
  if (selected.empty()) return false;
  std::vector<PegMessage> copies = Extract(selected);
  HeldCopies held(held_copies_, copies);
  for (PegMessage& copy : copies) visitor.Removed(copy);
  return true;
}

void PegMessageQueue::PurgeObject(PegThing* thing) {
  if (thing == nullptr) return;
  class Below : public PegMessageVisitor {
   public:
    explicit Below(PegThing* t) : thing_(t) {}
    bool Test(const PegMessage& m) override {
      return (m.target != nullptr && thing_->IsAncestorOf(m.target)) ||
             (m.source != nullptr && thing_->IsAncestorOf(m.source));
    }

   private:
    PegThing* thing_;
  } below(thing);
  PurgeMatching(below);
}

bool PegMessageQueue::PurgeType(uint16_t type) {
  PegMessageTypeVisitor visitor(type);
  return PurgeMatching(visitor);
}

PegMessage* PegMessageQueue::QueueTail() { return tail_; }

namespace {

bool IsUserInput(const PegMessage& message) {
  // Input already addressed to an object, such as a simulated button click, does not count as
  // typed by the user.
  if (message.target != nullptr) return false;
  switch (message.type) {
    case kMsgKey:
    case kMsgKey2:
    case kMsgPointerMove:
    case kMsgPointerDown:
    case kMsgPointerUp:
    case kMsgPointer2Down:
    case kMsgPointer2Up:
    case kMsgPointer2Move: return true;
    default: return false;
  }
}

}  // namespace

std::vector<PegMessage> PegMessageQueue::TakeUserInput() {
  class UserInput : public PegMessageVisitor {
   public:
    bool Test(const PegMessage& m) override { return IsUserInput(m); }
    void Removed(PegMessage& copy) override {
      if (copy.type != 0) taken.push_back(copy);
    }
    std::vector<PegMessage> taken;
  };
  UserInput visitor;
  PurgeMatching(visitor);
  return visitor.taken;
}

// Runs until the queue is empty, including messages that handlers push meanwhile, and returns the
// last dispatch's result, or 0 if nothing was dispatched. Held messages return to the queue
// afterwards in their old order but with new serials.
int16_t PegMessageQueue::DispatchPending(bool hold_input) {
  std::vector<PegMessage> held;
  HeldCopies registered(held_copies_, held);
  int16_t result = 0;
  PegMessage message;
  bool holding_input = false;
  while (TakeHead(message)) {
    // A close request waits for a loop too: dispatched here, inside a
    // handler that flushes the queue, it destroyed the windows that handler
    // belongs to.
    if (message.type == kMsgHeldForLoop || message.type == kMsgCloseRequest) {
      held.push_back(message);
      continue;
    }
    // Holding starts at the first unaddressed key and then covers all user input, which keeps its
    // order. For pointer down, key, pointer up, the first is dispatched and the other two are
    // held.
    if (hold_input && (message.type == kMsgKey || message.type == kMsgKey2) && message.target == nullptr)
      holding_input = true;
    if (holding_input && IsUserInput(message)) {
      held.push_back(message);
      continue;
    }
    PegPresentationManager* manager = PegGetPresentationManager();
    if (manager == nullptr) continue;
    result = static_cast<int16_t>(manager->DispatchInput(manager, message));
    if (result == kMsgEndRun) return result;
  }
  for (const PegMessage& m : held) {
    // Type 0 marks a copy whose object was deleted by a handler during the loop.
    if (m.type != 0) Push(m);
  }
  return result;
}

// One timer exists per owner and id, so setting it again restarts the countdown. With ticks 3 and
// reload 5 it expires on the third tick, then on every fifth.
PegTimer* PegMessageQueue::SetTimer(PegThing* owner, uint16_t id, uint32_t ticks, int32_t reload) {
  for (PegTimer* t = timers_; t != nullptr; t = t->next) {
    if (t->owner == owner && t->id == id) {
      t->countdown = ticks;
      t->reload = reload;
      return t;
    }
  }
  PegTimer* timer = new (std::nothrow) PegTimer;
  if (timer == nullptr) return nullptr;
  timer->owner = owner;
  timer->id = id;
  timer->countdown = ticks;
  timer->reload = reload;
  timer->next = timers_;
  timers_ = timer;
  return timer;
}

void PegMessageQueue::KillTimer(PegThing* owner, uint16_t id) {
  // Pointing at the link rather than the timer lets the first entry be unlinked like any other.
  PegTimer** link = &timers_;
  while (*link != nullptr) {
    PegTimer* t = *link;
    if (t->owner == owner && (id == 0 || t->id == id)) {
      *link = t->next;
      delete t;
      // An id of 0 removes all the owner's timers; another id can match only one, so the search
      // ends.
      if (id != 0) return;
    } else {
      link = &t->next;
    }
  }
}

void PegMessageQueue::KillTimersBelow(PegThing* thing) {
  if (thing == nullptr) return;
  PegTimer** link = &timers_;
  while (*link != nullptr) {
    PegTimer* t = *link;
    if (t->owner != nullptr && thing->IsAncestorOf(t->owner)) {
      *link = t->next;
      delete t;
    } else {
      link = &t->next;
    }
  }
}

void PegMessageQueue::TickTimers() {
  PegTimer** link = &timers_;
  while (*link != nullptr) {
    PegTimer* t = *link;
    if (--t->countdown != 0) {
      link = &t->next;
      continue;
    }
    PegMessage expiry(kMsgTimer, t->owner);
    expiry.iData = t->id;
    // An expiry still waiting in the queue is updated, not doubled, so a slow reader does not
    // collect a backlog.
    PushOrUpdate(expiry);
    if (t->reload > 0) {
      t->countdown = static_cast<uint32_t>(t->reload);
      link = &t->next;
    } else {
      *link = t->next;
      delete t;
    }
  }
}

// Compares addresses and never follows the pointer, so it works while the object is being
// destroyed. It must not be null, which would match every message without a target or source.
void PegMessageQueue::ForgetDeleted(PegThing* thing) {
  class Names : public PegMessageVisitor {
   public:
    explicit Names(PegThing* t) : thing_(t) {}
    bool Test(const PegMessage& m) override { return NamesObject(m, thing_); }

   private:
    PegThing* thing_;
  } names(thing);
  PurgeMatching(names);
  KillTimer(thing, 0);
  for (std::vector<PegMessage>* list : held_copies_) {
    for (PegMessage& m : *list) {
      if (NamesObject(m, thing)) {
        // Wiped in place, not erased: PurgeMatching may be looping over this very list, and
        // erasing would invalidate its iterator.
        m.type = 0;
        m.target = nullptr;
        m.source = nullptr;
      }
    }
  }
}

size_t PegMessageQueue::Count() const {
  size_t n = 0;
  for (const PegMessage* m = head_; m != nullptr; m = m->link) ++n;
  return n;
}

size_t PegMessageQueue::BlockCount() const {
  size_t n = 0;
  for (const Block* b = blocks_; b != nullptr; b = b->next) ++n;
  return n;
}

// Each record is either queued or free, so this plus Count() equals the blocks times kBlockSize.
size_t PegMessageQueue::FreeCount() const {
  size_t n = 0;
  for (const PegMessage* m = free_head_; m != nullptr; m = m->link) ++n;
  return n;
}

size_t PegMessageQueue::TimerCount() const {
  size_t n = 0;
  for (const PegTimer* t = timers_; t != nullptr; t = t->next) ++n;
  return n;
}
