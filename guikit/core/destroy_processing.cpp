#include "guikit/core/destroy_processing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"

namespace {

std::vector<PegThing*> g_running;
std::vector<PegThing*> g_parked;
PegRestartCallback g_restart_callback = nullptr;
bool g_restart_pending = false;
bool g_has_folder = false;
bool g_has_item = false;
std::string g_pending_folder;
std::string g_pending_item;

void QueueDestroy(PegThing* thing) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) {
    delete thing;
    return;
  }
  PegMessage destroy(kMsgDestroy, PegGetPresentationManager(), thing);
  if (queue->Push(destroy) == nullptr) PegParkDestroy(thing);
}

}  // namespace

PegActiveHandlerScope::PegActiveHandlerScope(PegThing* thing) : thing_(thing), index_(g_running.size()) {
  g_running.push_back(thing);
}

PegActiveHandlerScope::~PegActiveHandlerScope() {
  // The scope's own entry goes, found by its place: an object deleted while
  // its handler ran left a null there, and a null left behind would make
  // every later destroy wait for a handler that never returns.
  if (index_ < g_running.size() && (g_running[index_] == thing_ || g_running[index_] == nullptr)) {
    g_running.erase(g_running.begin() + static_cast<std::ptrdiff_t>(index_));
  } else {
    for (size_t i = g_running.size(); i-- > 0;) {
      if (g_running[i] == thing_) {
        g_running.erase(g_running.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  if (g_parked.empty()) return;
  std::vector<PegThing*> ready;
  for (size_t i = 0; i < g_parked.size();) {
    if (!PegHandlerRunningAtOrBelow(g_parked[i])) {
      ready.push_back(g_parked[i]);
      g_parked.erase(g_parked.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (PegThing* thing : ready) QueueDestroy(thing);
}

bool PegHandlerRunning() { return !g_running.empty(); }

bool PegHandlerRunningAtOrBelow(const PegThing* thing) {
  if (thing == nullptr) return false;
  for (PegThing* running : g_running) {
    for (const PegThing* t = running; t != nullptr; t = t->parent) {
      if (t == thing) return true;
    }
  }
  return false;
}

void PegParkDestroy(PegThing* thing) {
  if (thing != nullptr && std::find(g_parked.begin(), g_parked.end(), thing) == g_parked.end())
    g_parked.push_back(thing);
}

void PegForgetDeletedHandlerObject(PegThing* thing) {
  std::erase(g_parked, thing);
  std::replace(g_running.begin(), g_running.end(), thing, static_cast<PegThing*>(nullptr));
}

void PegDeleteParkedObjects() {
  while (!g_parked.empty()) {
    PegThing* thing = g_parked.back();
    g_parked.pop_back();
    delete thing;
  }
}

void ProcessDestroyMessages() {
  PegMessageQueue* queue = PegGetMessageQueue();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (queue == nullptr || manager == nullptr) return;
  // Takes out the first destroy message with a source; the copy is handed on
  // after it has left the queue.
  class FirstDestroy : public PegMessageVisitor {
   public:
    bool Test(const PegMessage& m) override {
      if (found_ || m.type != kMsgDestroy || m.source == nullptr) return false;
      found_ = true;
      return true;
    }
    void Removed(PegMessage& copy) override {
      if (copy.type == 0) return;
      message_ = PegMessage(kMsgDestroy, copy.target, copy.source);
      taken_ = true;
    }
    bool found_ = false;
    bool taken_ = false;
    PegMessage message_;
  };
  for (;;) {
    FirstDestroy visitor;
    if (!queue->PurgeMatching(visitor)) break;
    if (visitor.taken_) manager->HandleMessage(visitor.message_);
  }
}

void PegSetRestartCallback(PegRestartCallback callback) { g_restart_callback = callback; }
bool PegIsRestartPending() { return g_restart_pending; }

void PegRequestRestart() {
  if (g_restart_callback == nullptr) return;
  g_restart_pending = true;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgCloseRequest));
}

bool PegRunRestart() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (manager == nullptr || queue == nullptr || g_restart_callback == nullptr) return false;
  queue->SetQuit(false);
  // Every pending destroy addressed to another object than the manager is
  // carried out; the deliveries run after the records have left the queue.
  class DoDestroy : public PegMessageVisitor {
   public:
    explicit DoDestroy(PegThing* keep) : keep_(keep) {}
    bool Test(const PegMessage& m) override {
      return m.type == kMsgDestroy && m.target != nullptr && m.target != keep_;
    }
    void Removed(PegMessage& copy) override {
      if (copy.type != 0 && copy.target != nullptr) copy.target->HandleMessage(copy);
    }

   private:
    PegThing* keep_;
  } visitor(manager);
  queue->PurgeMatching(visitor);
  // Cleared before the launch: a restart asked for while the application
  // starts (F2 or another application while its start shows a box) is
  // carried out after it, where clearing it afterwards left its close to
  // end the calculator.
  g_restart_pending = false;
  g_restart_callback(manager);
  return true;
}

void PegPurgeAfterRestore(PegModalOwner** slot) {
  if (slot == nullptr || *slot == nullptr) return;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) {
    (*slot)->EndOfModal();
    return;
  }
  // Every message pushed by the end-of-modal call comes after this mark.
  const uint32_t mark = queue->LastSerial();
  (*slot)->EndOfModal();
  class PushedAfter : public PegMessageVisitor {
   public:
    explicit PushedAfter(uint32_t mark) : mark_(mark) {}
    bool Test(const PegMessage& m) override { return m.serial > mark_; }

   private:
    uint32_t mark_;
  } visitor(mark);
  queue->PurgeMatching(visitor);
}

void PegSetPendingFile(const char* folder, const char* item) {
  g_has_folder = folder != nullptr;
  g_pending_folder = folder != nullptr ? folder : "";
  g_has_item = item != nullptr;
  g_pending_item = item != nullptr ? item : "";
}

const char* PegGetPendingFileFirst() { return g_has_folder ? g_pending_folder.c_str() : nullptr; }
const char* PegGetPendingFileSecond() { return g_has_item ? g_pending_item.c_str() : nullptr; }

void PegResetRestartState() {
  g_restart_callback = nullptr;
  g_restart_pending = false;
  PegSetPendingFile(nullptr, nullptr);
  g_parked.clear();
  g_running.clear();
}
