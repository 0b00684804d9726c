/*
 * Holds the interpreter's global state and turns a position into bytes that may be read. A
 * position with a buffer stands for itself; one without reads its address from a single word in
 * the arena header, so two such positions share one place. Checks against the token area go by the
 * current program's names, so the names and the address must be set to the same program. Each
 * request for a program's view is answered from the last one checked while the store still
 * matches, or else the item's layout is verified anew.
 */
#include "apps/program/interpreter/prog_state.h"

#include <cstring>

#include "algebra/core/input/text_variables.h"
#include "storage/memory/main_memory.h"

namespace prog {

namespace {

ProgPosition g_position;
char g_folder[9] = {};
char g_name[9] = {};
uint64_t g_currentSerial = 1;  // counts the changes of the current program
uint8_t g_kind = 0;
ForLoopState g_for{};
bool g_variablesChanged = false;

// Copies the four bytes instead of casting the pointer, since a word inside an item need not lie
// on a four-byte boundary.
uint32_t Word(const uint8_t* data, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, data + at, 4);
  return v;
}

uint8_t* TrackedWord() { return McsGetArenaBase() + McsArenaHeader::kTrackedAddress; }

}  // namespace

ProgPosition* CurrentPosition() { return &g_position; }

const uint8_t* PosGet(const ProgPosition* pos) {
  if (pos->buffer != nullptr) return pos->buffer + pos->offset;
  uint32_t address = McsLoad32(TrackedWord());
  return address == 0 ? nullptr : McsAddressToPointer(address);
}

void PosSetMemory(ProgPosition* pos, const uint8_t* at) {
  pos->buffer = nullptr;
  pos->offset = 0;
  pos->length = 0;
  McsStore32(TrackedWord(), at == nullptr ? 0 : McsPointerToAddress(at));
}

// The tracked word keeps its value, so the place in main memory outlasts a change to a buffer.
void PosSetBuffer(ProgPosition* pos, const uint8_t* buffer, uint32_t length) {
  pos->buffer = buffer;
  pos->offset = 0;
  pos->length = length;
}

// Checks no limit; PosHas is the test to make beforehand. An unset address stays 0, because 0 plus
// count would pass for a real one.
void PosAdvance(ProgPosition* pos, uint32_t count) {
  if (pos->buffer != nullptr) {
    pos->offset += count;
    return;
  }
  uint32_t address = McsLoad32(TrackedWord());
  if (address != 0) McsStore32(TrackedWord(), address + count);
}

bool PosArea(const ProgPosition* pos, const uint8_t** begin, const uint8_t** end) {
  if (pos->buffer != nullptr) {
    *begin = pos->buffer;
    *end = pos->buffer + pos->length;
    return true;
  }
  ProgItemView view;
  if (ViewProgItem(g_folder, g_name, &view) != 0) return false;
  *begin = view.text;
  *end = view.end;
  return true;
}

bool PosHas(const ProgPosition* pos, uint32_t count) {
  const uint8_t *begin = nullptr, *end = nullptr;
  const uint8_t* at = PosGet(pos);
  if (at == nullptr || !PosArea(pos, &begin, &end)) return false;
  // With 10 bytes of area and the position at byte 7, a count of 3 passes and 4 fails. A position
  // at the end fails even for a count of 0.
  return at >= begin && at < end && static_cast<uint32_t>(end - at) >= count;
}

void SetCurrentProgram(const char* folder, const char* name) {
  // A new serial makes the cached view compare names again before it is used for the current
  // program.
  ++g_currentSerial;
  std::memset(g_folder, 0, sizeof g_folder);
  std::memset(g_name, 0, sizeof g_name);
  // Names are cut at 8 bytes; the buffers keep their closing NUL.
  if (folder != nullptr) std::memcpy(g_folder, folder, strnlen(folder, 8));
  if (name != nullptr) std::memcpy(g_name, name, strnlen(name, 8));
}

void GetCurrentProgram(char* folderOut, char* nameOut) {
  if (folderOut != nullptr) std::memcpy(folderOut, g_folder, 9);
  if (nameOut != nullptr) std::memcpy(nameOut, g_name, 9);
}

bool HasCurrentProgram() { return g_folder[0] != 0 || g_name[0] != 0; }

namespace {

// The last view checked: a loop asks for the view of its program several
// times a pass, and the view holds while the store has not changed since,
// or changed only by overwriting other items in place (the loop's numbers).
struct CheckedView {
  bool valid = false;
  uint32_t epoch = 0;
  char folder[9] = {};
  char name[9] = {};
  // The current program's serial when the names were those of the current
  // program (0: not known to be): a view asked for with the current
  // program's names then needs no comparison.
  uint64_t currentSerial = 0;
  ProgItemView view;
};
CheckedView g_checkedView;

uint16_t CheckView(const char* folder, const char* name, ProgItemView* view);

}  // namespace

uint16_t ViewProgItem(const char* folder, const char* name, ProgItemView* view) {
  CheckedView& last = g_checkedView;
  const uint32_t epoch = McsStoreEpoch();
  const bool current = folder == g_folder && name == g_name;
  if (last.valid && folder != nullptr && name != nullptr &&
      (last.epoch == epoch || McsUnchangedSince(last.epoch, last.view.data, last.view.size)) &&
      ((current && last.currentSerial == g_currentSerial) ||
       (std::strncmp(last.folder, folder, 8) == 0 && std::strncmp(last.name, name, 8) == 0))) {
    // The epoch moves up to now, so the next request passes on the plain comparison.
    last.epoch = epoch;
    if (current) last.currentSerial = g_currentSerial;
    *view = last.view;
    return 0;
  }
  // Cleared first, so a failed check leaves no older view to be found.
  last.valid = false;
  const uint16_t code = CheckView(folder, name, view);
  if (code == 0 && folder != nullptr && name != nullptr) {
    last.epoch = McsStoreEpoch();
    std::memset(last.folder, 0, sizeof last.folder);
    std::memset(last.name, 0, sizeof last.name);
    std::memcpy(last.folder, folder, strnlen(folder, 8));
    std::memcpy(last.name, name, strnlen(name, 8));
    last.view = *view;
    last.currentSerial = current ? g_currentSerial : 0;
    last.valid = true;
  }
  return code;
}

namespace {

uint16_t CheckView(const char* folder, const char* name, ProgItemView* view) {
  *view = ProgItemView{};
  if (McsFindItem(folder, name, &view->type, nullptr, &view->data, &view->size) != 0) return kErrDamaged;
  if (view->type != kProgramItemType && view->type != kFunctionItemType) return 32;
  // Stored programs are untrusted: every area must lie inside the item and
  // the statements must end in 0xFF.
  if (view->size < 12) return kErrDamaged;
  const uint8_t* data = view->data;
  view->sourceLength = Word(data, 0);
  const uint64_t tokens = Word(data, 4);
  view->kind = Word(data, 8);
  // Summed in 64 bits, so that large stored lengths cannot wrap past the test. For a 40-byte item
  // with 20 bytes of source, 8 token bytes fit exactly (12 + 20 + 8) and 9 give 104.
  if (12ull + view->sourceLength + tokens > view->size || tokens == 0) return kErrDamaged;
  if (view->kind == 3 || view->kind == 4) {
    uint32_t offset = 0, length = 0;
    if (GetTextVarTokens(folder, name, &offset, &length) != 0 || length == 0 ||
        static_cast<uint64_t>(offset) + length > view->size)
      return kErrDamaged;
    view->params = data + (view->kind == 4 ? 20 : 16);
    view->text = data + offset;
    view->end = data + offset + length;
  } else {
    const uint8_t* area = data + 12 + view->sourceLength;
    const uint8_t* areaEnd = area + tokens;
    // The parameter list ends at the first NUL, and the statements begin right behind it.
    const void* nul = std::memchr(area, 0, tokens);
    if (nul == nullptr) return kErrDamaged;
    view->params = area;
    view->text = static_cast<const uint8_t*>(nul) + 1;
    view->end = areaEnd;
  }
  // The order matters: end[-1] belongs to the statements only once text is known to lie before
  // end.
  if (view->text >= view->end || view->end[-1] != 0xFF) return kErrDamaged;
  return 0;
}

}  // namespace

void SetInterpreterKind(uint8_t kind) { g_kind = kind; }
uint8_t GetInterpreterKind() { return g_kind; }

ForLoopState& ForState() { return g_for; }
bool& VariablesChangedFlag() { return g_variablesChanged; }

}  // namespace prog
