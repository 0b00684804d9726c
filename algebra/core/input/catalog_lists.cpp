/*
 * Fills pages of catalog names by walking a category in order and keeping the entries that fall on
 * the page. CatalogPage feeds each entry to PageWalk, which counts it, settles the start position
 * from a search letter and writes the slots. CatalogUserFunctions collects function names from the
 * library folder into a sorted, packed list of the form CatalogPage takes as userNames;
 * CatalogFreeList releases it. The combined category merges such a list with a fixed table, so the
 * list has to be sorted beforehand.
 */
#include "algebra/core/input/catalog_lists.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "algebra/core/generated/catalog_list_data.h"
#include "storage/memory/main_memory.h"

namespace {

inline uint8_t Byte(const char* at) { return static_cast<uint8_t>(*at); }
inline bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr uint8_t kFunctionItemType = 72;

// The symbols at the end of the command list, in their order, and the three
// two-byte names that sort under a letter: CatalogCompareEntries ranks them.
const char* const kRankedSymbols[] = {
    "+", "-", "\xee\x10", "/", "^", "^2", "^(-1)", "=", "\xee\x11", "<", ">", "\xee\x12", "\xee\x13",
    "!", "%", "|", "\xee\x07", "\xee\x06", "\xee\x0f", ":=", "#", "'", "\"", "\xee\x04", "\xee\x05"};
const char kExponentMark[] = "\xee\x03";
const char kEPower[] = "\xee\x02^";
const char kImaginaryUnit[] = "\xee\x01";

// -1 when the name is none of the ranked symbols, else its rank.
int32_t SymbolRank(const char* name) {
  if (std::strcmp(name, kExponentMark) == 0) return 1;
  if (std::strcmp(name, kEPower) == 0) return 3;
  if (std::strcmp(name, kImaginaryUnit) == 0) return 5;
  for (size_t i = 0; i < sizeof(kRankedSymbols) / sizeof(kRankedSymbols[0]); ++i)
    if (std::strcmp(name, kRankedSymbols[i]) == 0) return 10 + static_cast<int32_t>(i);
  return -1;
}

// Places a name in a coarse band so that symbols can be ordered against letters. kExponentMark (1)
// comes after names in A to D (0) and before capital E (2); kImaginaryUnit (5) comes after capital
// I (4) and before small i (6).
int32_t NameRank(const char* name) {
  int32_t rank = SymbolRank(name);
  if (rank >= 0) return rank;
  uint8_t c = Byte(name);
  if ((c >= 'a' && c <= 'd') || (c >= 'A' && c <= 'D')) return 0;
  if (c == 'E') return 2;
  if ((c >= 'F' && c <= 'I') || (c >= 'e' && c <= 'h')) return 4;
  if (IsAsciiLetter(c)) return 6;
  return 33;
}

// Writes text into a page slot, cut to the slot's 18 bytes and a NUL.
void SlotAppend(char* slot, const char* text) {
  // Appending starts where the last call stopped, so a slot must begin zeroed, as CatalogPage's
  // memset makes it.
  size_t used = std::strlen(slot);
  for (const char* p = text; *p && used + 1 < kCatalogSlotBytes; ++p) slot[used++] = *p;
  slot[used] = 0;
}

// Style 1 gives "name(", style 2 "name ", style 3 " name " and the others the bare name. A name
// that fills the slot loses what would follow it.
void WriteStyled(char* slot, const char* name, uint8_t style) {
  if (style == 3) SlotAppend(slot, " ");
  SlotAppend(slot, name);
  if (style == 1) SlotAppend(slot, "(");
  if (style == 2 || style == 3) SlotAppend(slot, " ");
}

// A name of at most `bytes` bytes from a fixed-size entry, always terminated.
void EntryName(const char* entry, uint32_t bytes, char* out) {
  uint32_t i = 0;
  for (; i < bytes && entry[i]; ++i) out[i] = entry[i];
  out[i] = 0;
}

// The walk over one category: each entry in order, with what its slot shows.
struct PageWalk {
  char (*page)[kCatalogSlotBytes];
  uint8_t searchLetter;
  // Negative while no start is known. The 64-bit type leaves room for -1 beside every 32-bit
  // index.
  int64_t position;
  uint32_t index = 0;

  void Visit(const char* name, const char* text, uint8_t style) {
    // Only the first name that reaches the letter sets the position; after that it is no longer
    // negative. The search uses name, while the slot shows text.
    if (searchLetter != 0 && position < 0 && CatalogKey(name, searchLetter) >= 0) position = index;
    if (position >= 0 && index >= position && index < position + kCatalogPageSlots)
      WriteStyled(page[index - position], text, style);
    // Counting goes on beyond the page, which makes the final index the number of entries in the
    // category.
    ++index;
  }
};

}  // namespace

const CatalogEntry* CatalogFixedList(uint32_t category) {
  switch (category) {
    case kCatalogFunctions:
      return kCatalogFunctionList;
    case kCatalogSystemVariables:
      return kCatalogSystemVariableList;
    case kCatalogCommands:
      return kCatalogCommandList;
    case kCatalogAll:
      return kCatalogAllList;
    default:
      return nullptr;
  }
}

uint32_t CatalogPage(char page[kCatalogPageSlots][kCatalogSlotBytes], const char* userNames,
                     const char* libraryNames, uint32_t category, uint8_t searchLetter, uint32_t* position) {
  if (!page) return 0;
  std::memset(page, 0, kCatalogPageSlots * kCatalogSlotBytes);
  int64_t start = position ? *position : 0;
  if (start == kCatalogNoPosition) start = -1;
  // A search letter overrides the position passed in. Without a letter, kCatalogNoPosition leaves
  // the page empty but still gets the count.
  if (searchLetter != 0) start = -1;
  PageWalk walk{page, searchLetter, start};
  char name[kCatalogLibraryNameBytes + 1];

  switch (category) {
    case kCatalogFunctions:
      for (const CatalogEntry* e = kCatalogFunctionList; e->name[0]; ++e) walk.Visit(e->name, e->name, 1);
      break;
    case kCatalogSystemVariables:
      for (const CatalogEntry* e = kCatalogSystemVariableList; e->name[0]; ++e) walk.Visit(e->name, e->name, 0);
      break;
    case kCatalogCommands:
      for (const CatalogEntry* e = kCatalogCommandList; e->name[0]; ++e) walk.Visit(e->name, e->name, e->style);
      break;
    case kCatalogUser:
      for (const char* u = userNames; u && u[0]; u += kCatalogUserNameBytes) {
        EntryName(u, kCatalogUserNameBytes - 1, name);
        walk.Visit(name, name, 1);
      }
      for (const char* l = libraryNames; l && l[0]; l += kCatalogLibraryNameBytes) {
        EntryName(l, kCatalogLibraryNameBytes - 1, name);
        // At most 8 bytes of the name; a two-byte character that would
        // reach past byte 8 is left out whole so the text stays well formed.
        char shown[kCatalogLibraryNameBytes + 2];
        TextCopyBytesN(shown, name, 8);
        uint32_t cut = 0;
        // With seven one-byte characters before a two-byte one, the last would end at 9, past 8,
        // so cut stays at 7.
        for (const char* p = shown; *p && p + (CalcIsLead(Byte(p)) ? 2 : 1) <= shown + 8; TextNextChar(&p))
          cut = static_cast<uint32_t>(p - shown) + (CalcIsLead(Byte(p)) ? 2 : 1);
        shown[cut] = 0;
        // The search sees the full name even when the shown text was cut.
        walk.Visit(name, shown, 1);
      }
      break;
    case kCatalogAll: {
      const CatalogEntry* e = kCatalogAllList;
      const char* u = (userNames && userNames[0]) ? userNames : nullptr;
      // A merge of two sorted lists that ends when both are used up; u turns null at the end of
      // the user names.
      while (e->name[0] || u) {
        bool takeUser = false;
        if (u) EntryName(u, kCatalogUserNameBytes - 1, name);
        if (!e->name[0])
          takeUser = true;
        else if (u)
          takeUser = CatalogCompareEntries(name, e->name) < 0;
        if (takeUser) {
          walk.Visit(name, name, 1);
          u += kCatalogUserNameBytes;
          if (!u[0]) u = nullptr;
        } else {
          walk.Visit(e->name, e->name, e->style);
          ++e;
        }
      }
      break;
    }
    default:
      return 0;
  }
  // Hands back the start actually used, so a caller that searched by letter can page on from
  // there; kCatalogNoPosition means the letter was not reached.
  if (position) *position = walk.position < 0 ? kCatalogNoPosition : static_cast<uint32_t>(walk.position);
  return walk.index;
}

char* CatalogUserFunctions() {
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  uint32_t count = 0;
  const uint8_t* records = nullptr;
  uint16_t items = 0;
  if (McsFindFolder("library", &entry, &index) == kMcsOk && entry) {
    items = McsLoad16(entry + McsFolderEntry::kCount);
    records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
    // Without records both loops below have nothing to do, and the answer is an empty list, not
    // null.
    if (!records) items = 0;
    for (uint16_t i = 0; i < items; ++i)
      if (records[i * kMcsRecordSize + McsItemRecord::kType] == kFunctionItemType) ++count;
  }
  // The limit applies in folder order, before sorting, so functions beyond it are missing whatever
  // their names.
  if (count > kCatalogUserLimit) count = kCatalogUserLimit;
  // The extra zeroed entry ends the list for the walks in CatalogPage.
  char* list = static_cast<char*>(std::calloc(count + 1, kCatalogUserNameBytes));
  if (!list) return nullptr;
  uint32_t filled = 0;
  for (uint16_t i = 0; i < items && filled < count; ++i) {
    const uint8_t* record = records + i * kMcsRecordSize;
    if (record[McsItemRecord::kType] != kFunctionItemType) continue;
    std::memcpy(list + filled * kCatalogUserNameBytes, record + McsItemRecord::kName, kMcsNameSize);
    ++filled;
  }
  CatalogSort(reinterpret_cast<char(*)[kCatalogUserNameBytes]>(list), filled);
  return list;
}

void CatalogFreeList(char* list) { std::free(list); }

// Answers 0 when the name belongs to the letter, 100 when it lies beyond it and -100 when the walk
// should go on. Searching C with no such name stops at the first D name, since 100 also ends the
// search.
int32_t CatalogKey(const char* name, uint8_t searchLetter) {
  if (!name) return -100;
  uint8_t key = Byte(name);
  // These three symbols are keyed as E, e and i, so a search for those letters can stop at them.
  if (std::strcmp(name, kExponentMark) == 0)
    key = 'E';
  else if (std::strcmp(name, kEPower) == 0)
    key = 'e';
  else if (std::strcmp(name, kImaginaryUnit) == 0)
    key = 'i';
  // The search for '*' matches the first entry that does not start with a letter.
  if (searchLetter == '*') return IsAsciiLetter(key) ? -100 : 0;
  if (searchLetter < 'A' || searchLetter > 'Z') return -100;
  if (key == searchLetter || key == searchLetter + 32) return 0;
  if (key >= 'A' && key <= 'Z') return searchLetter < key ? 100 : -100;
  bool smallLetter = key >= 'a' && key <= 'z';
  // Names that start with no letter count as beyond every letter, so a search past the last letter
  // name lands on a symbol that follows.
  if (!smallLetter || searchLetter < key - 32) return 100;
  return -100;
}

int32_t CatalogCompareNames(const char* a, const char* b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  for (;;) {
    uint8_t ca = Byte(a), cb = Byte(b);
    // The shorter name comes first when it is the start of the other: "ab" against "abc" gives 0 -
    // 99.
    if (ca == 0 || cb == 0) return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
    bool twoA = CalcIsLead(ca) && a[1] != 0, twoB = CalcIsLead(cb) && b[1] != 0;
    bool letterA = IsAsciiLetter(ca) || IsExtendedLetter(a), letterB = IsAsciiLetter(cb) || IsExtendedLetter(b);
    // Letters come before other characters, and below that one-byte characters before two-byte
    // ones.
    if (letterA != letterB) return letterA ? -100 : 100;
    if (twoA != twoB) return twoA ? 100 : -100;
    if (twoA) {
      uint8_t ta = Byte(a + 1), tb = Byte(b + 1);
      // Two-byte letters are ordered by their second byte first and the lead byte only on a tie;
      // other two-byte characters go the other way round.
      if (letterA) {
        if (ta != tb) return static_cast<int32_t>(ta) - static_cast<int32_t>(tb);
        if (ca != cb) return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
      } else {
        if (ca != cb) return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
        if (ta != tb) return static_cast<int32_t>(ta) - static_cast<int32_t>(tb);
      }
      a += 2;
      b += 2;
      continue;
    }
    if (letterA) {
      // The low five bits are the same for both cases: B (0x42) and b (0x62) both give 2. A
      // difference in case decides at once, so "Az" comes before "ab".
      int32_t la = ca & 0x1F, lb = cb & 0x1F;
      if (la != lb) return la - lb;
      if (ca != cb) return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);  // the capital first
    } else if (ca != cb) {
      return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
    }
    ++a;
    ++b;
  }
}

int32_t CatalogCompareEntries(const char* a, const char* b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  // One ranked symbol is enough to compare by band: "+" against "abs" gives 10 - 0, so "+" comes
  // later. Two ordinary names are compared character by character.
  if (SymbolRank(a) >= 0 || SymbolRank(b) >= 0) return NameRank(a) - NameRank(b);
  return CatalogCompareNames(a, b);
}

void CatalogSort(char names[][kCatalogUserNameBytes], uint32_t count) {
  if (!names || count < 2) return;
  for (uint32_t pass = 0; pass + 1 < count; ++pass) {
    bool swapped = false;
    // Each pass carries the largest remaining name to the end, so the next can stop one entry
    // earlier. Equal names are not swapped and keep their order.
    for (uint32_t i = 0; i + 1 < count - pass; ++i) {
      if (CatalogCompareNames(names[i], names[i + 1]) > 0) {
        char tmp[kCatalogUserNameBytes];
        std::memcpy(tmp, names[i], kCatalogUserNameBytes);
        std::memcpy(names[i], names[i + 1], kCatalogUserNameBytes);
        std::memcpy(names[i + 1], tmp, kCatalogUserNameBytes);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}
