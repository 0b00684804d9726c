// The exchange layer's export of a main-memory item: after an application
// saved an item, it hands the item's name, folder and a kind code here; when
// the PC side asked for an export of that kind, the exchange layer writes an
// exported-data copy of the item. The exchange layer installs the hook when
// the program starts; until then (and in tests) nothing is exported.
#pragma once

#include <cstdint>

using ExportToExchangeFileFn = void (*)(const char* item, const char* folder, uint32_t kind);

inline ExportToExchangeFileFn& ExportToExchangeFileHook() {
  static ExportToExchangeFileFn hook = nullptr;
  return hook;
}

// Installs the export (nullptr restores the default, which does nothing).
inline void SetExportToExchangeFileHook(ExportToExchangeFileFn hook) { ExportToExchangeFileHook() = hook; }

inline void ExportToExchangeFile(const char* item, const char* folder, uint32_t kind) {
  if (ExportToExchangeFileHook() != nullptr) ExportToExchangeFileHook()(item, folder, kind);
}
