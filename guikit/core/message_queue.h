// The kit's one message queue: a pool of message records that grows in blocks
// of 40 and falls back to its first block whenever the queue runs empty, the
// kit's timers counting the host's 55 ms ticks, and visitors that select
// queued records for removal.
//
// The queue is never changed while it is walked: a purge first collects the
// matching records, then takes them out, and only then lets the visitor act on
// copies of them. Copies held outside the queue (being acted on, or held back
// by DispatchPending) are scrubbed when an object they name is deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "guikit/core/peg_message.h"

class PegThing;

struct PegTimer {
  PegTimer* next = nullptr;
  PegThing* owner = nullptr;
  uint32_t countdown = 0;
  int32_t reload = 0;  // 0 or less: one shot
  uint16_t id = 0;
};

// Selects queued records for removal.
class PegMessageVisitor {
 public:
  virtual ~PegMessageVisitor() = default;
  // True: remove the record. Must not change the queue or the tree.
  virtual bool Test(const PegMessage& message) = 0;
  // Called for each removed record, in queue order, once all of them have
  // left the queue. A copy whose target or source was deleted meanwhile has
  // type 0.
  virtual void Removed(PegMessage& copy) { (void)copy; }
};

// Records with the same type and target as the given message.
class PegFoldMessageVisitor : public PegMessageVisitor {
 public:
  explicit PegFoldMessageVisitor(const PegMessage& message) : type_(message.type), target_(message.target) {}
  bool Test(const PegMessage& m) override { return m.type == type_ && m.target == target_; }

 private:
  uint16_t type_;
  PegThing* target_;
};

// Records of one type.
class PegMessageTypeVisitor : public PegMessageVisitor {
 public:
  explicit PegMessageTypeVisitor(uint16_t type) : type_(type) {}
  bool Test(const PegMessage& m) override { return m.type == type_; }

 private:
  uint16_t type_;
};

// Destroy records (type 3) whose source is the object.
class PegDoNotDestroyVisitor : public PegMessageVisitor {
 public:
  explicit PegDoNotDestroyVisitor(PegThing* thing) : thing_(thing) {}
  bool Test(const PegMessage& m) override { return m.type == kMsgDestroy && m.source == thing_; }

 private:
  PegThing* thing_;
};

class PegMessageQueue {
 public:
  static constexpr int kBlockSize = 40;

  PegMessageQueue();
  ~PegMessageQueue();
  PegMessageQueue(const PegMessageQueue&) = delete;
  PegMessageQueue& operator=(const PegMessageQueue&) = delete;

  // Appends a copy of the message; the queued record, or null when no record
  // can be had (the message is lost).
  PegMessage* Push(const PegMessage& message);
  // Overwrites the payload of a queued message with the same type, target and
  // iData, else pushes.
  PegMessage* PushOrUpdate(const PegMessage& message);
  // Removes every queued message with the same type and target, then pushes.
  PegMessage* PushReplacing(const PegMessage& message);
  // Blocking pop: while the queue is empty, shrinks the pool, answers a quit
  // (type 56) when the quit flag is set, or pumps one host event and runs the
  // idle step. The message is copied out.
  void Pop(PegMessage& out);
  // Takes the head message off without waiting; false when the queue is empty.
  bool TakeHead(PegMessage& out);
  // Removes every queued message whose target or source is thing or lies below it.
  void PurgeObject(PegThing* thing);
  bool PurgeMatching(PegMessageVisitor& visitor);
  bool PurgeType(uint16_t type);
  PegMessage* QueueTail();
  // Dispatches everything queued now and meanwhile through the presentation
  // manager, without waiting; type-60 messages are held back and put back at
  // the end. The result of the last dispatch, or 20 as soon as one answers 20.
  // With hold_input, the user's own input (keys and pen messages for no
  // target) from the first key on is held back too, in its order: a modal
  // window about to run takes the keys typed after the one that opened it.
  int16_t DispatchPending(bool hold_input = false);
  // Takes the user's own input (keys and pen messages for no target) out of
  // the queue, in its order.
  std::vector<PegMessage> TakeUserInput();

  PegTimer* SetTimer(PegThing* owner, uint16_t id, uint32_t ticks, int32_t reload);
  // Frees the owner's timer with that id; id 0 frees all of its timers.
  void KillTimer(PegThing* owner, uint16_t id);
  // Frees every timer whose owner is thing or lies below it.
  void KillTimersBelow(PegThing* thing);
  // One tick of the host's 55 ms timer.
  void TickTimers();

  // Called by a dying object: drops every queued record and timer that names
  // it and scrubs copies held outside the queue.
  void ForgetDeleted(PegThing* thing);

  void SetQuit(bool quit) { quit_ = quit ? 1 : 0; }
  bool IsQuitSet() const { return quit_ != 0; }

  bool IsEmpty() const { return head_ == nullptr; }
  size_t Count() const;
  size_t BlockCount() const;
  size_t FreeCount() const;
  size_t TimerCount() const;
  const PegMessage* Head() const { return head_; }
  // Serial number of the last pushed message.
  uint32_t LastSerial() const { return serial_; }
  // A number no other queue of this process has had: with LastSerial it
  // tells whether anything was pushed since a queue was last looked at.
  uint32_t Identity() const { return identity_; }

 private:
  struct Block {
    uint16_t count = 0;
    PegMessage* records = nullptr;
    Block* next = nullptr;
  };

  bool AddBlock();
  PegMessage* TakeFreeRecord();
  void FreeRecord(PegMessage* record);
  void ShrinkPool();
  // Unlinks the records selected by `selected` (in queue order) and returns copies.
  std::vector<PegMessage> Extract(const std::vector<PegMessage*>& selected);

  Block* blocks_ = nullptr;
  PegMessage* head_ = nullptr;
  PegMessage* tail_ = nullptr;
  PegMessage* free_head_ = nullptr;
  PegMessage* free_tail_ = nullptr;
  PegTimer* timers_ = nullptr;
  uint32_t quit_ = 0;
  uint32_t serial_ = 0;
  uint32_t identity_ = 0;
  // Lists of copies held outside the queue, scrubbed by ForgetDeleted.
  std::vector<std::vector<PegMessage>*> held_copies_;
};
