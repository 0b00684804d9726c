/*
 * Keeps numbered graph functions as items in main memory: finds, reads, restyles, stores and
 * deletes them by names built from a prefix and a number. Reading goes through one helper that
 * checks the item and yields its token text and attribute block; the field setters read the block,
 * change one field and write it back. Storing writes the new items first and only then deletes the
 * number's other names, because a lookup stops at the first name it finds. Main memory is the only
 * shared state, and text pointers handed out point straight into it.
 */
#include "apps/graphtable/records/graph_functions.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/kept_items.h"
#include "storage/memory/main_memory.h"

namespace graphtable {

namespace {

// The header word of the current item format, and the header's size.
constexpr uint32_t kCurrentFormat = 4;
// The block's 8 bytes end at 20, which is the header size, so one size check against the header
// covers both the format word at 8 and the whole block.
constexpr uint32_t kAttributeOffset = 12;

// The prefixes in the order the search tries them.
constexpr const char* kMainPrefixes[] = {"y", "x", "r", kShadePrefix};

// out must hold kGraphNameSize bytes, whatever the length of the prefix.
void PrefixedName(char* out, const char* prefix, uint32_t number) {
  std::snprintf(out, kGraphNameSize, "%s%u", prefix, number);
}

// One stored function item of "system": false when it is missing, not a
// function text variable or shorter than its header. *text is its token
// text when that ends inside the item, else null; the block is read, with
// the default colour when the header word is not the current one.
bool ReadFunctionItem(const char* name, uint32_t number, const uint8_t** text, GraphAttributes* attributes) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // All failing returns come before the first write to *text or *attributes, so a caller's earlier
  // values survive a false result.
  if (McsFindItem(kGraphFolder, name, &type, nullptr, &data, &size) != kMcsOk) return false;
  if (type != kFunctionItemType || data == nullptr || size < kFunctionItemHeaderSize) return false;
  *attributes = GraphAttributes::FromBytes(data + kAttributeOffset);
  // Only the colour is replaced; type, style and selection still come from the stored block.
  // Number 7, for example, gets colour entry 2, 0xF986.
  if (ItemWord(data, 8) != kCurrentFormat) attributes->colour = DefaultGraphColour(static_cast<int32_t>(number));
  *text = nullptr;
  uint32_t offset = 0, length = 0;
  // offset < size is tested before the subtraction, which would otherwise wrap around and let
  // memchr run past the item.
  if (GetTextVarTokens(kGraphFolder, name, &offset, &length) == 0 && offset < size &&
      std::memchr(data + offset, 0, size - offset) != nullptr)
    *text = data + offset;
  // An item without a usable text still counts as found, so its attributes can be shown and its
  // number is taken.
  return true;
}

bool Exists(const char* name) { return McsFindItem(kGraphFolder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk; }

void DeleteNamed(const char* prefix, uint32_t number) {
  char name[kGraphNameSize];
  PrefixedName(name, prefix, number);
  McsDeleteItem(kGraphFolder, name);
}

// Reads the block of the named item, lets change alter it and writes it
// back; a missing item is skipped.
template <class Change>
void UpdateAttributes(const char* name, Change change) {
  uint8_t bytes[8];
  if (ReadTextVarAttributes(kGraphFolder, name, bytes) != 0) return;
  GraphAttributes attributes = GraphAttributes::FromBytes(bytes);
  change(attributes);
  attributes.ToBytes(bytes);
  WriteTextVarAttributes(kGraphFolder, name, bytes);
}

// The yt name is tried whatever the type is, and also when the type is unknown and the first name
// comes out empty. This keeps both halves of a parametric pair alike.
template <class Change>
void UpdateWithPartner(uint16_t type, uint32_t number, Change change) {
  char name[kGraphNameSize];
  GraphFunctionName(name, type, static_cast<int32_t>(number));
  if (name[0] != 0) UpdateAttributes(name, change);
  PrefixedName(name, kParametricYPrefix, number);
  UpdateAttributes(name, change);
}

}  // namespace

// Must mirror FromBytes: type in bytes 0 and 1, style in 2, selection in 3, colour in 4 and 5,
// reserved in 6 and 7. memcpy lets the buffer have any alignment.
void GraphAttributes::ToBytes(uint8_t out[8]) const {
  std::memcpy(out, &type, 2);
  out[2] = style;
  out[3] = selected;
  std::memcpy(out + 4, &colour, 2);
  std::memcpy(out + 6, &reserved, 2);
}

GraphAttributes GraphAttributes::FromBytes(const uint8_t in[8]) {
  GraphAttributes a;
  std::memcpy(&a.type, in, 2);
  a.style = in[2];
  a.selected = in[3];
  std::memcpy(&a.colour, in + 4, 2);
  std::memcpy(&a.reserved, in + 6, 2);
  return a;
}

// Null for an unknown id, so callers test the row before using it.
const GraphFunctionType* FindGraphFunctionType(uint16_t id) {
  for (uint32_t i = 0; i < kGraphFunctionTypeCount; ++i)
    if (kGraphFunctionTypes[i].id == id) return &kGraphFunctionTypes[i];
  return nullptr;
}

// out is emptied first, so an unknown type leaves an empty name, which callers test through the
// first character. A negative number gives the bare prefix, while 0 still gets its digit.
void GraphFunctionName(char* out, uint16_t type, int32_t number) {
  out[0] = 0;
  const GraphFunctionType* row = FindGraphFunctionType(type);
  if (row == nullptr) return;
  if (number < 0) std::snprintf(out, kGraphNameSize, "%s", row->prefix);
  else PrefixedName(out, row->prefix, static_cast<uint32_t>(number));
}

// text must already be terminated and have room for the symbol, since strcat checks neither.
void AppendRelationSymbol(char* text, uint16_t type) {
  if (const GraphFunctionType* row = FindGraphFunctionType(type)) std::strcat(text, row->relation);
}

uint16_t DefaultGraphColour(int32_t number) {
  static constexpr uint16_t kColours[5] = {0x0000, 0x633F, 0xF986, 0x0660, 0xF99B};
  // The remainder takes the sign of the dividend: -3 % 5 is -3, which the next line turns into
  // index 2.
  const int32_t rest = number % 5;
  return kColours[rest < 0 ? rest + 5 : rest];
}

uint16_t TypeOfSetupValue(int32_t setupValue) {
  // Relies on the type ids following kTypeY without a gap, in the order of the setup values.
  if (setupValue >= 0 && setupValue <= 11) return static_cast<uint16_t>(kTypeY + setupValue);
  return setupValue == 12 ? kTypeShade : kTypeY;
}

uint32_t TypeToDropDownIndex(int32_t setupValue) {
  if (setupValue < 1 || setupValue > 12) return 0;
  const GraphFunctionType* row = FindGraphFunctionType(TypeOfSetupValue(setupValue));
  // A row with a negative dropDownIndex has no entry of its own and falls back to 0.
  return row != nullptr && row->dropDownIndex >= 0 ? static_cast<uint32_t>(row->dropDownIndex) : 0;
}

uint8_t DefaultLineStyle(uint16_t type) {
  const GraphFunctionType* row = FindGraphFunctionType(type);
  return row != nullptr ? row->defaultStyle : 0;
}

// The first main prefix that reads successfully ends the search, so *text2 stays null for it. Only
// when all of them fail are xt and yt read, and either one alone is enough for a result of 1.
int32_t FindGraphFunctionByNumber(uint32_t number, const uint8_t** text1, const uint8_t** text2,
                                  GraphAttributes* attributes) {
  *text1 = nullptr;
  *text2 = nullptr;
  GraphAttributes block;
  char name[kGraphNameSize];
  bool found = false;
  for (const char* prefix : kMainPrefixes) {
    PrefixedName(name, prefix, number);
    if (ReadFunctionItem(name, number, text1, &block)) {
      *attributes = block;
      return 1;
    }
  }
  PrefixedName(name, "xt", number);
  found = ReadFunctionItem(name, number, text1, &block);
  PrefixedName(name, kParametricYPrefix, number);
  const uint8_t* second = nullptr;
  GraphAttributes partner;
  if (ReadFunctionItem(name, number, &second, &partner)) {
    *text2 = second;
    // When both halves exist, the block of yt wins over that of xt. A separate variable receives
    // it, so a missing yt leaves the xt block in place.
    block = partner;
    found = true;
  }
  if (!found) {
    block = GraphAttributes{};
    block.colour = DefaultGraphColour(static_cast<int32_t>(number));
  }
  *attributes = block;
  return found ? 1 : 0;
}

uint16_t GetGraphFunctionColour(uint16_t type, uint32_t number) {
  char name[kGraphNameSize];
  GraphFunctionName(name, type, static_cast<int32_t>(number));
  const uint8_t* text = nullptr;
  GraphAttributes attributes;
  // The empty name of an unknown type skips the lookup and ends at the default colour.
  if (name[0] != 0 && ReadFunctionItem(name, number, &text, &attributes)) return attributes.colour;
  return DefaultGraphColour(static_cast<int32_t>(number));
}

void DeleteGraphFunctionMain(uint32_t number) {
  for (const char* prefix : kMainPrefixes) DeleteNamed(prefix, number);
}

void DeleteGraphFunction(uint32_t number) {
  DeleteGraphFunctionMain(number);
  DeleteNamed("xt", number);
  DeleteNamed(kParametricYPrefix, number);
}

void DeleteGraphFunctionAndXt(uint32_t number) {
  DeleteGraphFunctionMain(number);
  DeleteNamed("xt", number);
}

void DeleteGraphFunctionAndYt(uint32_t number) {
  DeleteGraphFunctionMain(number);
  DeleteNamed(kParametricYPrefix, number);
}

void DeletePictureFunction(uint32_t number) { DeleteNamed("py", number); }

void DeleteAllGraphFunctions() {
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) DeleteGraphFunction(n);
}

void DeleteGraphSheetFunctions(uint32_t sheet) {
  // Sheets count from 0 and lines from 1: sheet 2 covers numbers 41 to 60.
  if (sheet >= kGraphSheetCount) return;
  for (uint32_t k = 1; k <= kGraphSheetLines; ++k) DeleteGraphFunction(kGraphSheetLines * sheet + k);
}

uint32_t GetItemTypeByte(const char* folder, const char* name) {
  uint8_t type = 0;
  const int32_t code = McsFindItem(folder, name, &type, nullptr, nullptr, nullptr);
  // Clearing the low byte keeps a failure apart from a real type, which fits in 0 to 255. A code
  // of 50, for example, gives 0xFFFFFF00.
  if (code != kMcsOk) return static_cast<uint32_t>(-code) & ~0xFFu;
  return type;
}

uint32_t GetItemDataSize(const char* folder, const char* name) {
  uint32_t size = 0;
  // A result of 0 does not tell a missing item from an empty one.
  if (McsFindItem(folder, name, nullptr, nullptr, nullptr, &size) != kMcsOk) return 0;
  return size;
}

void SetGraphFunctionStyle(uint16_t type, uint32_t number, uint8_t style) {
  UpdateWithPartner(type, number, [style](GraphAttributes& a) { a.style = style; });
}

void SetGraphFunctionSelected(uint16_t type, uint32_t number, uint8_t selected) {
  UpdateWithPartner(type, number, [selected](GraphAttributes& a) { a.selected = selected; });
}

void SetGraphFunctionColour(uint16_t type, uint32_t number, uint16_t colour) {
  UpdateWithPartner(type, number, [colour](GraphAttributes& a) { a.colour = colour; });
}

// oldType serves only to find the item; its name stays as it is and just the type field changes.
void SetGraphFunctionType(uint16_t oldType, uint32_t number, uint16_t type) {
  char name[kGraphNameSize];
  GraphFunctionName(name, oldType, static_cast<int32_t>(number));
  if (name[0] != 0) UpdateAttributes(name, [type](GraphAttributes& a) { a.type = type; });
}

int32_t StoreGraphFunction(uint32_t number, const GraphAttributes& attributes, const char* text,
                           const char* text2, uint32_t* errorPos) {
  if (number < 1 || number > kGraphFunctionCount || text == nullptr) return 32;
  // Zeroed so that names[1] stays empty for a single function and matches no name in the clean-up
  // loop.
  char names[2][kGraphNameSize] = {};
  GraphFunctionName(names[0], attributes.type, static_cast<int32_t>(number));
  // Refused before anything in main memory is touched, as are the bad arguments above.
  if (names[0][0] == 0 || attributes.type == kTypePicture) return 32;
  const bool parametric = attributes.type == kTypeParametric;
  if (parametric) PrefixedName(names[1], kParametricYPrefix, number);
  const char* texts[2] = {text, text2 != nullptr ? text2 : ""};
  uint8_t block[8];
  attributes.ToBytes(block);
  // The old items stay stored until the new ones are written: each store
  // leaves its own item as it was when it fails, and the first half of a
  // pair goes back to its old text when the second fails. The old items are
  // kept in the program's memory, which needs no room in main memory.
  const int parts = parametric ? 2 : 1;
  McsKeptItems kept;
  for (int i = 0; i < parts; ++i) kept.Keep(kGraphFolder, names[i]);
  int32_t code = 0;
  // Stops at the first failing half, so code and *errorPos belong to that half.
  for (int i = 0; i < parts && code == 0; ++i) {
    const char* params = LookupSpecialVarName(names[i]);
    code = StoreTokenisedText(kGraphFolder, names[i], texts[i], params != nullptr ? params : "", block, errorPos);
  }
  if (code != 0) kept.PutBack();
  if (code != 0) return code;
  // The other names of the number go, so that the search finds this one.
  for (const char* prefix : {"y", "x", "r", kShadePrefix, "xt", "yt"}) {
    char other[kGraphNameSize];
    PrefixedName(other, prefix, number);
    // Spares the names just written. Storing a y function as number 7 over a parametric one
    // removes xt7 and yt7; storing a parametric one keeps both.
    if (std::strcmp(other, names[0]) != 0 && std::strcmp(other, names[1]) != 0 && Exists(other))
      McsDeleteItem(kGraphFolder, other);
  }
  return 0;
}

// Clears the way for a definition that is stored elsewhere: this function deletes rivals and fills
// the block but writes no item itself. It returns 0 on every path, also when the arguments are
// refused and nothing is done.
uint16_t KeepBooksOfDefinedFunction(uint32_t number, uint32_t graphType, uint8_t attributes[8], bool fromTokeniser) {
  // Graph types 0 x, 1 y, 2 r, 3 xt and 4 yt; the 3D Graph's names (5 to 8)
  // are not Graph & Table's.
  static constexpr uint16_t kTypeIds[] = {kTypeX, kTypeY, kTypePolar, kTypeParametric, kTypeParametric};
  // Runs parallel to kTypeIds, both indexed by graphType, so the two must change together.
  static constexpr const char* kPrefixes[] = {"x", "y", "r", "xt", "yt"};
  if (graphType > 4 || number < 1 || number > kGraphFunctionCount) return 0;
  const uint16_t type = kTypeIds[graphType];
  // The names of the number the new function replaces: all others, but an
  // xt or yt keeps its partner.
  for (const char* prefix : {"y", "x", "r", kShadePrefix, "xt", "yt"}) {
    const bool partner = type == kTypeParametric && (std::strcmp(prefix, "xt") == 0 || std::strcmp(prefix, "yt") == 0);
    // The function's own name is skipped too. For graph type 3 and number 4, y4, x4, r4 and the
    // shade name go, while xt4 and yt4 stay.
    if (partner || std::strcmp(prefix, kPrefixes[graphType]) == 0) continue;
    DeleteNamed(prefix, number);
  }
  // The deletions above happen in both cases; only the filling of the block is skipped.
  if (fromTokeniser || attributes == nullptr) return 0;
  GraphAttributes block;
  block.type = type;
  block.style = DefaultLineStyle(type);
  block.selected = 1;
  block.colour = DefaultGraphColour(static_cast<int32_t>(number));
  block.ToBytes(attributes);
  return 0;
}

}  // namespace graphtable
