// Deferred deletion and the in-place restart of the calculator's application.
//
// An object is never freed while one of its own handlers still runs. The kit
// keeps the objects whose handlers run from the loop (the receiver of every
// dispatch and every window running a modal loop); a destroy message whose
// object is, or holds, such an object is parked and queued again once that
// handler has returned.
#pragma once

#include <cstddef>
#include <cstdint>

class PegThing;
class PegPresentationManager;
class PegMessageQueue;
struct PegMessage;

// Marks `thing` as running a handler for the lifetime of the scope. When the
// outermost scope of a parked object ends, its destroy message is queued again.
class PegActiveHandlerScope {
 public:
  explicit PegActiveHandlerScope(PegThing* thing);
  ~PegActiveHandlerScope();
  PegActiveHandlerScope(const PegActiveHandlerScope&) = delete;
  PegActiveHandlerScope& operator=(const PegActiveHandlerScope&) = delete;

 private:
  PegThing* thing_;
  // The entry's place in the kit's list of running handlers (scopes nest).
  size_t index_;
};

// True while any handler runs from the loop.
bool PegHandlerRunning();
// True when a running handler's object is thing or lies below it.
bool PegHandlerRunningAtOrBelow(const PegThing* thing);
// Holds the deletion of a detached object until its handlers have returned.
void PegParkDestroy(PegThing* thing);
// A dying object leaves the parked list and the running list.
void PegForgetDeletedHandlerObject(PegThing* thing);
// Deletes every parked object (end of a run).
void PegDeleteParkedObjects();

// Carries out the queued destroy messages one at a time, in queue order,
// including those queued meanwhile.
void ProcessDestroyMessages();

using PegRestartCallback = void (*)(PegPresentationManager*);
void PegSetRestartCallback(PegRestartCallback callback);
bool PegIsRestartPending();
// Only with a callback: marks the restart and queues a close request (44).
void PegRequestRestart();
// Carries out pending destroys (except the manager's), creates the current
// application again through the callback and clears the pending flag.
bool PegRunRestart();

// The object left in a modal loop's owner slot: its end-of-modal call runs
// and every message it queued is dropped.
class PegModalOwner {
 public:
  virtual ~PegModalOwner() = default;
  virtual void EndOfModal() = 0;
};
void PegPurgeAfterRestore(PegModalOwner** slot);

void PegSetPendingFile(const char* folder, const char* item);
const char* PegGetPendingFileFirst();
const char* PegGetPendingFileSecond();

// Back to the start state (tests, end of program).
void PegResetRestartState();
