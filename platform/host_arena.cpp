/*
 * Keeps one malloc block in a global. Allocating releases the old block first, so pointers into it
 * become invalid even when the new request is refused.
 */
#include "platform/host_arena.h"

#include <cstdlib>

namespace platform {

uint8_t* HostAlgebraArena = nullptr;

namespace {
bool g_refused = false;
}

uint8_t* HostAllocAlgebraArena() {
  HostReleaseAlgebraArena();
  if (g_refused) return nullptr;
  HostAlgebraArena = static_cast<uint8_t*>(std::malloc(kHostAlgebraArenaSize));
  return HostAlgebraArena;
}

void HostReleaseAlgebraArena() {
  std::free(HostAlgebraArena);
  HostAlgebraArena = nullptr;
}

void HostSetArenaRefused(bool refused) { g_refused = refused; }

}  // namespace platform
