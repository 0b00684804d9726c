// The statistics engine's and the Statistics application's Program commands
// in the command table, and the argument services through which they read
// the token text of their statement.
#include <cstring>
#include <vector>

#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "statistics/commands/app_command_table.h"
#include "statistics/commands/program_services.h"
#include "statistics/commands/stat_commands.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/main_memory.h"

namespace prog {

namespace {

// Views the caller's own cursor under the byte type the readers take, so their advance moves that
// cursor and not a copy.
const uint8_t** Cursor(const char** cursor) { return reinterpret_cast<const uint8_t**>(cursor); }

// A number comes back in re and im with a null image. Any other value leaves slot->image pointing
// into work, so the slot is usable only while the caller keeps that buffer alive and unchanged.
uint16_t ReadArgument(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type, uint8_t* flags,
                      uint8_t) {
  NumberPair pair{};
  slot->image = nullptr;
  uint16_t code = ReadExpressionAt(Cursor(cursor), &pair, work, type, flags, 1);
  if (code != 0) return code;
  slot->re = pair.re;
  slot->im = pair.im;
  if (*type != kTypeReal && *type != kTypeComplex && *type != 0) slot->image = work;
  return 0;
}

uint16_t ReadRaw(const char** cursor, char* text, uint32_t capacity, uint32_t* length, uint8_t* flags) {
  return ReadRawAt(Cursor(cursor), text, capacity, length, flags);
}

uint16_t ReadName(const char** cursor, ProgNameBuffer* name, uint8_t* flags) {
  char text[256];
  uint32_t length = 0;
  if (uint16_t code = ReadRawAt(Cursor(cursor), text, sizeof text, &length, flags)) return code;
  *name = ProgNameBuffer{};
  // A missing argument is a success with a freshly initialised name, so callers have to look at
  // the name or the flags to notice it.
  if (length == 0) return 0;
  VarRef ref{};
  if (uint16_t code = ParseVarRef(reinterpret_cast<const uint8_t*>(text), length, &ref, kRefExisting, true))
    return code;
  // A system list such as list1 is read where the list editor keeps it.
  if (ref.kind >= 1 && ref.kind <= 3) {
    ToSystemStorageName(&ref);
    std::strcpy(ref.folder, "system");
  }
  std::memcpy(name->folder, ref.folder, 9);
  std::memcpy(name->name, ref.name, 9);
  return 0;
}

void SkipSeparator(const char** cursor) {
  const uint8_t* p = *Cursor(cursor);
  // At a terminator the cursor stays put, so a call at the end of the statement cannot step over
  // its closing NUL; otherwise one whole character is skipped, be it one byte or two.
  if (ClassifyTerminator(p, kScanArgument) == kTermNone) *cursor += CharLength(p);
}

// Works in both directions: kTypeImage builds an image from the slot's numbers in work, any other
// type reads the slot's image back into re and im and fails with 4 when there is none.
uint16_t ConvertArgument(ProgArgSlot* slot, uint8_t* work, uint8_t type) {
  NumberPair pair{slot->re, slot->im};
  if (type == kTypeImage) {
    // Passing the complex type hands over both parts, whether or not the imaginary one is zero.
    if (uint16_t code = ConvertValue(&pair, work, kTypeComplex)) return code;
    slot->image = work;
    return 0;
  }
  if (slot->image == nullptr) return 4;
  // The conversion gets a writable copy, which leaves the image the slot points to as it was.
  std::vector<uint8_t> image(slot->image, slot->image + ImageBytes(slot->image));
  if (uint16_t code = ConvertValue(&pair, image.data(), kTypeImage)) return code;
  slot->re = pair.re;
  slot->im = pair.im;
  return 0;
}

uint16_t StoreFormula(const char* folder, const char* name, const char* text, uint32_t length) {
  std::vector<uint8_t> image(kProgWorkSize, 0);
  NumberPair pair{};
  uint8_t type = 0;
  if (uint16_t code = EvaluateText(reinterpret_cast<const uint8_t*>(text), length, &pair, image.data(),
                                   kProgWorkSize, &type, 0, kProgWorkSize))
    return code;
  // A numeric result lies in pair, so it must become an image first: the item is always stored
  // under the image type.
  if (type == kTypeReal || type == kTypeComplex) {
    if (uint16_t code = ConvertValue(&pair, image.data(), type)) return code;
  }
  // The size is rounded up to a multiple of four with zero bytes behind the image: 13 bytes become
  // 16, and 16 stay 16.
  std::vector<uint8_t> padded((ImageBytes(image.data()) + 3) & ~3u, 0);
  std::memcpy(padded.data(), image.data(), ImageBytes(image.data()));
  int32_t stored = McsStoreItem(folder, name, kTypeImage, static_cast<uint32_t>(padded.size()), padded.data());
  return static_cast<uint16_t>(McsErrorToCalcError(stored));
}

const char* KeywordText(uint16_t token) {
  // Static arrays keep the returned pointer valid after the call.
  static const char kOn[3] = {static_cast<char>(0xE8), static_cast<char>(0xB9), 0};
  static const char kOff[3] = {static_cast<char>(0xE8), static_cast<char>(0xB8), 0};
  if (token == kTokenOn) return kOn;
  if (token == kTokenOff) return kOff;
  return "";
}

// Unlike ReadName, this parses the reference as a store target and does not redirect system lists;
// the caller gets the kind and decides.
uint16_t ParseReference(const char* tokens, uint32_t length, ProgNameBuffer* name, uint8_t* kind) {
  *name = ProgNameBuffer{};
  *kind = 0;
  VarRef ref{};
  if (uint16_t code = ParseVarRef(reinterpret_cast<const uint8_t*>(tokens), length, &ref, kRefStore, false))
    return code;
  std::memcpy(name->folder, ref.folder, 9);
  std::memcpy(name->name, ref.name, 9);
  *kind = ref.kind;
  return 0;
}

// The initialisers are positional, so their order has to follow the members of ProgServices.
const ProgServices kTokenServices{ReadArgument, ReadRaw,      ReadName,   SkipSeparator, ConvertArgument,
                                  StoreFormula, KeywordText, ParseReference};

// A copy of the statement behind the command token, the position moved past
// it: a handler reads the copy, since its stores may move the program's text.
std::vector<char> TakeStatement(ProgPosition* pos) {
  const uint8_t* p = PosGet(pos);
  uint32_t length = 0;
  ScanToTerminator(p, kScanArgument, &length);
  std::vector<char> statement(p, p + length);
  statement.push_back(0);
  // The position moves before the handler runs, so it stands behind the arguments even when the
  // handler fails.
  PosAdvance(pos, length);
  return statement;
}

}  // namespace

const ProgServices& ProgTokenTextServices() { return kTokenServices; }

uint16_t ProgStatEngineCommand(ProgPosition* pos, uint16_t token) {
  uint32_t count = 0;
  const StatCommandEntry* table = StatCommandTable(&count);
  // InvNormCD shares the handler of InvNorm.
  const uint16_t wanted = token == 0xE928 ? 0xE8AB : token;
  const StatCommandEntry* entry = nullptr;
  for (uint32_t i = 0; i < count && entry == nullptr; ++i)
    if (table[i].token == wanted) entry = &table[i];
  // An unknown token returns before TakeStatement, leaving the position where it was.
  if (entry == nullptr) return 2;
  // The temporary copy lives until the full expression ends, so the text outlasts the handler call
  // but no pointer into it may be kept.
  return entry->handler(TakeStatement(pos).data());
}

uint16_t ProgStatAppCommand(ProgPosition* pos, uint16_t token) {
  return StatRunAppCommand(token, TakeStatement(pos).data());
}

}  // namespace prog
