/*
 * Collects what a run changed in two flags, one for graph functions and one for graph settings,
 * and turns them into one notification. After a program run only the functions flag counts; after
 * a Main line the settings flag is folded into it first, in a queued message or at once when there
 * is no queue. The application's hooks are plain pointers and are skipped while null.
 */
#include "apps/program/interpreter/prog_app_hooks.h"

#include "algebra/core/entries/program/program_calls.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"

namespace prog {
namespace {

ProgTextOutFn g_textOut = nullptr;
GraphChangedNotifierFn g_graphNotifier = nullptr;
bool g_graphChanged = false;
bool g_settingsChanged = false;

}  // namespace

void SetProgTextOutHook(ProgTextOutFn hook) { g_textOut = hook; }
void SetGraphChangedNotifier(GraphChangedNotifierFn notifier) { g_graphNotifier = notifier; }

uint16_t OpenProgTextOut(const char* folder, const char* name) {
  return g_textOut != nullptr ? g_textOut(folder, name) : 0;
}

bool& GraphChangedFlag() { return g_graphChanged; }

void MarkGraphChanged() {
  g_graphChanged = true;
  CasSetGraphRefreshFlag();
}

void MarkGraphSettingsChanged() {
  g_settingsChanged = true;
  CasSetGraphRefreshFlag();
}

// The settings flag is dropped even when nothing is told, so a setting changed in a run does not
// surface after a later line. The functions flag is cleared once the notifier has returned, so a
// mark made inside the notifier is dropped with it.
void ProgNotifyGraphChanged() {
  g_settingsChanged = false;
  if (!g_graphChanged) return;
  if (g_graphNotifier != nullptr) g_graphNotifier();
  g_graphChanged = false;
  ProgNotifyGraphChange();
}

namespace {

// Receives the queued notification; it lives as long as the program.
class GraphChangeMessenger : public PegThing {
 public:
  GraphChangeMessenger() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage&) override {
    // After a Main line a changed setting is told like changed functions.
    if (g_settingsChanged) g_graphChanged = true;
    // The folding has to come before this call, which clears g_settingsChanged before it looks at
    // g_graphChanged.
    ProgNotifyGraphChanged();
    return 0;
  }
};

constexpr uint16_t kMsgGraphChanged = 0xA51A;

}  // namespace

void NotifyGraphChangeAfterLine() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) {
    if (g_settingsChanged) g_graphChanged = true;
    ProgNotifyGraphChanged();
    return;
  }
  static GraphChangeMessenger* messenger = new GraphChangeMessenger;
  queue->PushOrUpdate(PegMessage(kMsgGraphChanged, messenger, messenger));
}

}  // namespace prog
