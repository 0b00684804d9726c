// Folder storage/hooks: the calls storage makes up to higher layers (setup
// services, busy state, heap check, parking system items, the screen's draw
// bracket, the expression-image byte order, the kernel heap hold), each a
// small hook with a harmless default that the higher layer installs.
//
// What the system shell does after main memory was replaced or created.
//
// The shell's LoadSetupFlags (reload the setup flags' RAM copy; returns a
// code), SystemDataVersionCheck (migrate settings written by another
// software version) and CreateDefaultSettings (create the default settings
// records), reached through hooks that the shell (system/setup_flags.h)
// installs with SetSetupServices; until then (and in tests) they do nothing.
#pragma once

struct SetupServices {
  int (*loadSetupFlags)() = nullptr;
  void (*systemDataVersionCheck)() = nullptr;
  void (*createDefaultSettings)() = nullptr;
};

inline SetupServices& SetupServiceHooks() {
  static SetupServices hooks;
  return hooks;
}

inline void SetSetupServices(const SetupServices& hooks) { SetupServiceHooks() = hooks; }

inline int LoadSetupFlags() {
  return SetupServiceHooks().loadSetupFlags != nullptr ? SetupServiceHooks().loadSetupFlags() : 0;
}
inline void SystemDataVersionCheck() {
  if (SetupServiceHooks().systemDataVersionCheck != nullptr) SetupServiceHooks().systemDataVersionCheck();
}
inline void CreateDefaultSettings() {
  if (SetupServiceHooks().createDefaultSettings != nullptr) SetupServiceHooks().createDefaultSettings();
}
