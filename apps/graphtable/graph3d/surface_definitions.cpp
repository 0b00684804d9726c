/*
 * Reads, writes and deletes the stored items behind each numbered surface, and converts the
 * attribute block between its struct and its eight stored bytes. A lookup tries the z name first
 * and turns to the three parametric names only when that fails, so a z item hides parametric items
 * of the same number. Both store functions go through one helper and differ only in what becomes
 * of the old item after a failure. The token pointers handed out point into the item's own data in
 * main memory, so they must be used before the next store or delete.
 */
#include "apps/graphtable/graph3d/surface_definitions.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "algebra/core/runtime/result_codes.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "storage/memory/main_memory.h"

namespace graphtable {

namespace {

constexpr uint32_t kCurrentFormat = 4;
constexpr uint32_t kAttributeOffset = 12;

void NamedPart(char* out, const char* prefix, uint32_t number) {
  std::snprintf(out, kGraphNameSize, "%s%u", prefix, number);
}

// One item: false when it is missing, not a function text or shorter than
// its header; *tokens its token text when that ends inside the item.
bool ReadSurfaceItem(const char* name, const uint8_t** tokens, SurfaceAttributes* attributes, uint32_t* format) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kGraphFolder, name, &type, nullptr, &data, &size) != kMcsOk) return false;
  // This test has to come before the reads below, which take the format word and the block
  // straight from the item's bytes.
  if (type != kFunctionItemType || data == nullptr || size < kFunctionItemHeaderSize) return false;
  *attributes = SurfaceAttributes::FromBytes(data + kAttributeOffset);
  *format = ItemWord(data, 8);
  *tokens = nullptr;
  uint32_t offset = 0, length = 0;
  // offset < size is tested first so that size - offset cannot wrap. A text without its zero byte
  // leaves *tokens null although the function answers true, so the pointer has to be tested apart
  // from the result.
  if (GetTextVarTokens(kGraphFolder, name, &offset, &length) == 0 && offset < size &&
      std::memchr(data + offset, 0, size - offset) != nullptr)
    *tokens = data + offset;
  return true;
}

// Reads the whole block and writes it back with byte 3 changed, which keeps the kind and both
// colours. A missing item is left missing.
void SetSelectedByte(const char* name, uint8_t selected) {
  uint8_t bytes[8];
  if (ReadTextVarAttributes(kGraphFolder, name, bytes) != 0) return;
  bytes[3] = selected;
  WriteTextVarAttributes(kGraphFolder, name, bytes);
}

}  // namespace

// The 16-bit fields are copied in the machine's own byte order; FromBytes has to mirror these
// offsets exactly.
void SurfaceAttributes::ToBytes(uint8_t out[8]) const {
  std::memcpy(out, &kind, 2);
  out[2] = reserved;
  out[3] = selected;
  std::memcpy(out + 4, &colour, 2);
  std::memcpy(out + 6, &colour2, 2);
}

SurfaceAttributes SurfaceAttributes::FromBytes(const uint8_t in[8]) {
  SurfaceAttributes a;
  std::memcpy(&a.kind, in, 2);
  a.reserved = in[2];
  a.selected = in[3];
  std::memcpy(&a.colour, in + 4, 2);
  std::memcpy(&a.colour2, in + 6, 2);
  return a;
}

void Make3DFunctionName(uint32_t number, char* out, uint16_t kind) {
  NamedPart(out, kind == kSurfaceKindParametric ? "Xst" : "z", number);
}

bool Find3DFunction(uint32_t number, const uint8_t** first, const uint8_t** second, const uint8_t** third,
                    SurfaceAttributes* attributes) {
  const uint8_t* parts[3] = {nullptr, nullptr, nullptr};
  SurfaceAttributes found;
  uint32_t format = kCurrentFormat;
  char name[kGraphNameSize];
  NamedPart(name, "z", number);
  bool any = ReadSurfaceItem(name, &parts[0], &found, &format);
  if (!any) {
    static constexpr const char* kPrefixes[3] = {"Xst", "Yst", "Zst"};
    // Each part is looked up on its own. With only Xst5 and Yst5 stored, the result is true, the
    // third text is null and the block comes from Yst5.
    for (int i = 0; i < 3; ++i) {
      NamedPart(name, kPrefixes[i], number);
      SurfaceAttributes block;
      uint32_t word = 0;
      if (ReadSurfaceItem(name, &parts[i], &block, &word)) {
        // The last item found gives the block and the format word (a
        // surface without its Zst item is read by the part it has).
        found = block;
        format = word;
        any = true;
      }
    }
  }
  if (first != nullptr) *first = parts[0];
  if (second != nullptr) *second = parts[1];
  if (third != nullptr) *third = parts[2];
  if (!any) {
    found = SurfaceAttributes{};
    found.colour = DefaultGraphColour(static_cast<int32_t>(number));
    found.colour2 = 0;
  } else if (format != kCurrentFormat) {
    // Only the colours are replaced for the older form; kind and selected stay as read from the
    // item.
    found.colour = DefaultGraphColour(static_cast<int32_t>(number));
    found.colour2 = 0;
  }
  if (attributes != nullptr) *attributes = found;
  return any;
}

bool CurrentSheetHas3DFunction() {
  // Surface numbers start at 1: with twenty lines a sheet, sheet 2 gives 20 * 2 + 1 = 41 and the
  // loop covers 41 to 60.
  const uint32_t first = kGraphSheetLines * static_cast<uint32_t>(GetGraph3DSheetIndex()) + 1;
  for (uint32_t n = first; n < first + kGraphSheetLines; ++n)
    if (Find3DFunction(n, nullptr, nullptr, nullptr, nullptr)) return true;
  return false;
}

void Delete3DFunction(uint32_t number) {
  // Trying all four names removes a surface without knowing its kind, including parametric items
  // hidden behind a z item.
  for (const char* prefix : {"z", "Xst", "Yst", "Zst"}) {
    char name[kGraphNameSize];
    NamedPart(name, prefix, number);
    McsDeleteItem(kGraphFolder, name);
  }
}

namespace {

// The store leaves the named item as it was when it fails.
int32_t StoreSurfaceText(const char* name, const char* text, const SurfaceAttributes& attributes,
                         uint32_t* errorPos) {
  uint8_t block[8];
  attributes.ToBytes(block);
  const char* params = LookupSpecialVarName(name);
  return StoreTokenisedText(kGraphFolder, name, text, params != nullptr ? params : "", block, errorPos);
}

}  // namespace

int32_t Store3DFunctionItem(const char* name, const char* text, const SurfaceAttributes& attributes,
                            uint32_t* errorPos) {
  const int32_t code = StoreSurfaceText(name, text, attributes, errorPos);
  // A text that cannot be stored takes the old item with it; one that main
  // memory has no room for leaves the old item stored.
  if (code != 0 && code != kCasErrInsufficientMemory) McsDeleteItem(kGraphFolder, name);
  return code;
}

int32_t Store3DFunctionItemKeeping(const char* name, const char* text, const SurfaceAttributes& attributes,
                                   uint32_t* errorPos) {
  return StoreSurfaceText(name, text, attributes, errorPos);
}

void Set3DFunctionSelected(uint32_t number, uint16_t kind, uint8_t selected) {
  char name[kGraphNameSize];
  if (kind == kSurfaceKindParametric) {
    // All three parts get the same byte, because Find3DFunction takes the block from whichever
    // part it finds last.
    for (const char* prefix : {"Xst", "Yst", "Zst"}) {
      NamedPart(name, prefix, number);
      SetSelectedByte(name, selected);
    }
  } else {
    NamedPart(name, "z", number);
    SetSelectedByte(name, selected);
  }
}

int32_t Reset3DGraphData() {
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) Delete3DFunction(n);
  // A failure here returns with the surfaces already deleted and the current sheet not yet set
  // back.
  if (int32_t code = ResetSheetNames(kSheet3DRecord)) return code;
  SetGraph3DSheetIndex(0);
  return 0;
}

}  // namespace graphtable
