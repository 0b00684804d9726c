/*
 * The handler stores to a sig_atomic_t that TakeHangUp polls, so hang-ups between two polls count
 * as one.
 */
#include "platform/desktop/hangup_signal.h"

#include <signal.h>

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t g_hangUp = 0;
bool g_watching = false;

void OnHangUp(int) { g_hangUp = 1; }

}  // namespace

void WatchHangUp() {
  if (g_watching) return;
  g_watching = true;
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume where they can instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

bool TakeHangUp() {
  if (g_hangUp == 0) return false;
  g_hangUp = 0;
  return true;
}

}  // namespace platform
