// The block of memory the host lends the algebra kernel for one run of the
// calculator software. The host's run body fills HostAlgebraArena with a
// fresh block before the kernel sets up its heap and releases it after the
// run; the kernel reads the global and never frees the block itself except
// through HostReleaseAlgebraArena.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint32_t kHostAlgebraArenaSize = 524288;

// The current block, or nullptr when the host has provided none.
extern uint8_t* HostAlgebraArena;

// Takes a fresh block of kHostAlgebraArenaSize bytes (releasing a block still
// held), stores it in HostAlgebraArena and returns it; nullptr when refused.
uint8_t* HostAllocAlgebraArena();

// Frees the current block (if any) and clears HostAlgebraArena.
void HostReleaseAlgebraArena();

// Tests make the host refuse the block: while set, HostAllocAlgebraArena
// returns nullptr.
void HostSetArenaRefused(bool refused);

}  // namespace platform
