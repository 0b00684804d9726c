// The Program language's argument services that the statistics commands use:
// a statement cursor walks the text of one statement behind its command
// token; each service reads or steps over one comma-separated argument.
//
// The services are reached through a table of hooks (ProgServices). Until
// the Program interpreter installs its own readers, the default is the one
// of program_services_defaults.cpp, which reads a typed statement
// text (calculator text) and evaluates each argument through the kernel's
// guarded entry.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The work buffer an argument's expression image is copied into.
inline constexpr uint32_t kProgWorkSize = 30720;

// Argument types as ProgReadArgument reports them.
inline constexpr uint8_t kProgTypeReal = 1;
inline constexpr uint8_t kProgTypeComplex = 2;
inline constexpr uint8_t kProgTypeString = 5;
inline constexpr uint8_t kProgTypeList = 10;
inline constexpr uint8_t kProgTypeMatrix = 12;
inline constexpr uint8_t kProgTypeImage = 18;

// Flags of a read: an argument was present; it was the statement's last.
inline constexpr uint8_t kProgArgPresent = 0x01;
inline constexpr uint8_t kProgArgLast = 0x10;

// An evaluated argument: a complex pair for numbers, or the image (in the
// caller's work buffer) for anything else.
struct ProgArgSlot {
  OBCD re{};
  OBCD im{};
  const uint8_t* image = nullptr;
};

// A variable name read from an argument: folder (empty: the current one)
// and item name.
struct ProgNameBuffer {
  char folder[9] = {};
  char name[9] = {};
};

struct ProgServices {
  // mode 1: an expression result is turned into a number where it can be.
  uint16_t (*readArgument)(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type, uint8_t* flags,
                           uint8_t mode);
  // The argument's text without its surrounding blanks (into text, at most
  // capacity - 1 bytes and a NUL).
  uint16_t (*readRawArgument)(const char** cursor, char* text, uint32_t capacity, uint32_t* length,
                              uint8_t* flags);
  uint16_t (*readName)(const char** cursor, ProgNameBuffer* name, uint8_t* flags);
  void (*skipSeparator)(const char** cursor);
  // Number (types 1, 2) to expression image (type 18, into work) and back.
  uint16_t (*convertArgument)(ProgArgSlot* slot, uint8_t* work, uint8_t type);
  // Stores a formula (typed or token text) as the variable folder\name.
  uint16_t (*storeFormula)(const char* folder, const char* name, const char* text, uint32_t length);
  // The text of the keywords On and Off as the statement holds them.
  const char* (*keywordText)(uint16_t token);
  // A variable reference in token text (length bytes) parsed as the
  // interpreter reads one: the folder (empty when none is given), the name
  // (a system variable's keyword text) and the kind (0 a plain name, 1 a
  // system variable such as list1, other kinds element references and the
  // like); 0 or the parse error.
  uint16_t (*parseReference)(const char* tokens, uint32_t length, ProgNameBuffer* name, uint8_t* kind);
};

// The installed services (the defaults until replaced); null restores them.
void ProgInstallServices(const ProgServices* services);
const ProgServices& ProgGetServices();

// The defaults' table.
const ProgServices& ProgDefaultServices();

inline uint16_t ProgReadArgument(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type,
                                 uint8_t* flags, uint8_t mode) {
  return ProgGetServices().readArgument(cursor, slot, work, type, flags, mode);
}
inline uint16_t ProgReadRawArgument(const char** cursor, char* text, uint32_t capacity, uint32_t* length,
                                    uint8_t* flags) {
  return ProgGetServices().readRawArgument(cursor, text, capacity, length, flags);
}
inline uint16_t ProgReadName(const char** cursor, ProgNameBuffer* name, uint8_t* flags) {
  return ProgGetServices().readName(cursor, name, flags);
}
inline void ProgSkipSeparator(const char** cursor) { ProgGetServices().skipSeparator(cursor); }
inline uint16_t ProgConvertArgument(ProgArgSlot* slot, uint8_t* work, uint8_t type) {
  return ProgGetServices().convertArgument(slot, work, type);
}
inline uint16_t ProgStoreFormula(const char* folder, const char* name, const char* text, uint32_t length) {
  return ProgGetServices().storeFormula(folder, name, text, length);
}

inline uint16_t ProgParseReference(const char* tokens, uint32_t length, ProgNameBuffer* name, uint8_t* kind) {
  return ProgGetServices().parseReference(tokens, length, name, kind);
}

inline constexpr uint16_t kTokenOff = 0xE8B8;
inline constexpr uint16_t kTokenOn = 0xE8B9;
