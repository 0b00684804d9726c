// Runs, calls and frames: ProgRun's loop over the statements of a program and
// the programs it calls, user functions called from an expression, typed
// Main lines, the frames kept in the local levels, pausing and the location
// of an error.
#include "apps/program/interpreter/prog_run.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/prog_queue.h"
#include "numbers/obcd.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"

namespace prog {

namespace {

constexpr uint32_t kImageLimit = 30720;
constexpr uint16_t kTokUndefined = 0xE408;

uint16_t Mapped(int32_t code) { return static_cast<uint16_t>(McsErrorToCalcError(code)); }

// The main-memory state marker is kept across the frame items, which are
// the interpreter's own bookkeeping.
class MarkerScope {
 public:
  // The destructor puts the marker back on every return path, including the early error returns of
  // the frame functions.
  MarkerScope() { McsGetStateMarker(marker_); }
  ~MarkerScope() { McsSetStateMarker(marker_); }

 private:
  uint8_t marker_[16];
};

// The control record of the innermost run, which a function call made from
// inside it saves in its frame.
ProgControlRecord* g_activeControl = nullptr;

// Keeps the heap while the interpreter runs inside a kernel evaluation: its
// evaluations may not drop the caller's trees.
class HeapHold {
 public:
  // Remembers whether the heap was already locked, so that a nested hold leaves the lock to the
  // outer one. Only the hold that found the heap unlocked unlocks it again.
  HeapHold() : held_(CasHeapLocked()) { CasLockHeap(); }
  ~HeapHold() {
    if (!held_) CasUnlockHeap();
  }

 private:
  bool held_;
};

// The offset of the position from the current program's item data.
uint16_t PositionOffset(const ProgPosition* pos, uint32_t* offset) {
  const uint8_t* at = PosGet(pos);
  char folder[9], name[9];
  GetCurrentProgram(folder, name);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // An offset has a meaning only for text in main memory. A position in a buffer, a missing item
  // or a pointer outside the item's data gives kErrDamaged, and *offset is not written.
  if (at == nullptr || pos->buffer != nullptr || McsFindItem(folder, name, nullptr, nullptr, &data, &size) != 0 ||
      at < data || at >= data + size)
    return kErrDamaged;
  *offset = static_cast<uint32_t>(at - data);
  return 0;
}

// The rest of a statement and its separator.
void SkipCallingStatement(ProgPosition* pos) {
  const uint8_t* p = PosGet(pos);
  if (p == nullptr) return;
  uint32_t length = 0;
  ScanToTerminator(p, kScanArgument, &length);
  PosAdvance(pos, length);
  p = PosGet(pos);
  // At a 0xFF byte there is no separator to step over, so the position stays on it for the
  // statement loop to see.
  if (*p != 0xFF) PosAdvance(pos, SeparatorLength(p));
}

// Binds the argument list in the work buffer to the parameters of the list
// text (the local level of the new frame is current).
uint16_t BindArguments(const char* params, const uint8_t* workBuffer) {
  std::vector<std::string> names;
  {
    std::string list(params);
    size_t start = 0;
    // Empty text gives no names at all. For "a,b" the first pass finds the comma at 1 and takes
    // "a", then start is 2, no comma follows, and "b" ends the loop.
    while (!list.empty()) {
      size_t comma = list.find(',', start);
      std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      names.push_back(one);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // ProgDetectCall zeroes the first two bytes of the work buffer for a call without arguments. No
  // list is stored then, and count stays 0, which matches an empty parameter list.
  const bool hasList = ImageBytes(workBuffer) != 0 && CasImageDataType(workBuffer) == kTypeList;
  uint16_t count = 0;
  if (hasList) {
    McsDeleteItem(kWorkFolder, kArgumentList);
    if (uint32_t code = CasStoreListImage(kWorkFolder, kArgumentList, workBuffer, 0)) return static_cast<uint16_t>(code);
    McsGetListSize(kWorkFolder, kArgumentList, nullptr, nullptr, nullptr, &count);
  }
  // The counts are compared before any local is declared: two parameters with one argument give 45
  // and the loop is never entered.
  uint16_t status = names.size() != count ? 45 : 0;
  for (uint32_t i = 0; status == 0 && i < names.size(); ++i) {
    VarRef ref{};
    status = ParseVarRef(reinterpret_cast<const uint8_t*>(names[i].data()), static_cast<uint32_t>(names[i].size()),
                         &ref, kRefLocal, false);
    // Failures leave the loop instead of returning, so that the temporary argument list is still
    // deleted below.
    if (status != 0) break;
    uint32_t level = 0;
    if (int32_t code = LocalDeclare(ref.name, &level)) {
      status = Mapped(code);
      break;
    }
    char local[9] = {};
    LocalLevelFolder(local, &level);
    std::memcpy(ref.folder, local, 9);
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    if (int32_t code = McsGetListElement(kWorkFolder, kArgumentList, i, &size, &data, &type)) {
      status = Mapped(code);
      break;
    }
    // The element is copied out of the stored list first, because the stores below write to main
    // memory while data still points into it.
    std::vector<uint8_t> element(data, data + size);
    if (type == kElementImage) {
      uint32_t imageType = CasImageDataType(element.data());
      // Plain numbers travel in a NumberPair, as in the next branch. Here the value is in the
      // image and the pair is empty, so a real or complex image is passed under the image type
      // instead.
      if (imageType == kTypeReal || imageType == kTypeComplex) imageType = kTypeImage;
      NumberPair none{};
      status = StoreValue(&none, element.data(), &ref, static_cast<uint8_t>(imageType));
    } else if (type == kElementReal || type == kElementComplex) {
      NumberPair pair{};
      std::memcpy(&pair, element.data(), std::min<size_t>(element.size(), sizeof pair));
      status = StoreValue(&pair, nullptr, &ref, type == kElementReal ? kTypeReal : kTypeComplex);
    } else {
      status = Mapped(McsStoreItem(local, ref.name, type, static_cast<uint32_t>(element.size()), element.data()));
    }
  }
  if (hasList) McsDeleteItem(kWorkFolder, kArgumentList);
  return status;
}

}  // namespace

// Saves the caller in a new local level as two items, the return address and the control record.
// The callee's parameters are later declared in this same level, so one pop removes the frame and
// the locals together.
uint16_t ProgPushFrame(ProgPosition* pos, const ProgControlRecord* control) {
  MarkerScope marker;
  ProgReturnAddress address{};
  char folder[9], name[9];
  GetCurrentProgram(folder, name);
  std::memcpy(address.folder, folder, 9);
  std::memcpy(address.name, name, 9);
  // Kinds 1 and 3 return into program text and need the offset of the position. The other kinds
  // have no such text, and their offset stays 0. This comes before LocalPush, so a failure here
  // leaves no level behind.
  if (control->frameKind == 1 || control->frameKind == 3) {
    if (uint16_t code = PositionOffset(pos, &address.offset)) return code;
  }
  char level[9] = {};
  if (int32_t code = LocalPush(level, nullptr)) return Mapped(code);
  int32_t code = McsStoreItem(level, kAddressItem, kFrameItemType, sizeof address, &address);
  if (code == 0) code = McsStoreItem(level, kControlItem, kFrameItemType, sizeof *control, control);
  // A frame with only one of its items could not be popped properly, so the new level is dropped
  // again.
  if (code != 0) {
    LocalPop(0);
    return Mapped(code);
  }
  return 0;
}

// Undoes ProgPushFrame: both items are read before the level that holds them is popped. If either
// read fails the level is popped all the same, and neither *control nor the current program is
// changed.
uint16_t ProgPopFrame(ProgPosition* pos, ProgControlRecord* control) {
  MarkerScope marker;
  char level[9] = {};
  uint32_t number = 0;
  if (int32_t code = LocalLevelFolder(level, &number)) return Mapped(code);
  ProgReturnAddress address{};
  ProgControlRecord saved{};
  int32_t code = McsReadItemData(level, kAddressItem, 0, sizeof address, &address);
  if (code == 0) code = McsReadItemData(level, kControlItem, 0, sizeof saved, &saved);
  if (code != 0) {
    LocalPop(0);
    return Mapped(code);
  }
  address.folder[8] = 0;
  address.name[8] = 0;
  *control = saved;
  SetCurrentProgram(address.folder, address.name);
  LocalPop(0);
  // The pointer is rebuilt from the item's present address and the saved offset, since the item
  // may have moved during the call. If the caller's item is gone or has become shorter than the
  // offset, the result is kErrDamaged, with the frame already popped.
  if (saved.frameKind == 1 || saved.frameKind == 3) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(address.folder, address.name, nullptr, nullptr, &data, &size) != 0 || address.offset >= size)
      return kErrDamaged;
    PosSetMemory(pos, data + address.offset);
  }
  return 0;
}

// Switches from the caller to a program or function: the frame is pushed first, while position and
// control still describe the caller, then the arguments are bound and the position is set to the
// callee's text. *control is altered only after every check has passed, so a failed entry leaves
// the caller's record as it was.
uint16_t ProgEnter(ProgPosition* pos, const char* folder, const char* name, uint8_t* workBuffer, uint32_t,
                   ProgControlRecord* control, uint8_t kind) {
  if (uint16_t code = ProgPushFrame(pos, control)) return code;
  // A failed entry undoes its own frame, so that its caller pops nothing.
  auto fail = [&](uint16_t code) {
    ProgControlRecord restored{};
    ProgPopFrame(pos, &restored);
    return code;
  };
  ProgItemView view;
  if (uint16_t code = ViewProgItem(folder, name, &view)) return fail(code);
  // Kinds 2 and 3 are calls from an expression and accept only an 'H' item. ProgCallAsFunction
  // looks for this 32 to tell a program from a function.
  if ((kind == 2 || kind == 3) && view.type != 'H') return fail(32);
  // A copy, because binding stores items in main memory while the view points into it.
  const std::string params(reinterpret_cast<const char*>(view.params));
  SetCurrentProgram(folder, name);
  if (uint16_t code = BindArguments(params.c_str(), workBuffer)) return fail(code);
  // Viewed a second time for the same reason: the text pointer taken before the binding may be out
  // of date.
  if (uint16_t code = ViewProgItem(folder, name, &view)) return fail(code);
  PosSetMemory(pos, view.text);
  BcdSetZero(&control->switchValue);
  control->forState = 1;
  control->condition = 0;
  control->frameKind = kind;
  return 0;
}

// Looks whether the statement is a program call of the form name(arguments). A result of 0 with
// *enterOut 0 means that there is nothing to enter, and with 1 that the caller must enter the
// named program with the arguments now in the work buffer. The position is moved only for a text
// program, whose statement is skipped here.
uint16_t ProgDetectCall(ProgPosition* pos, uint8_t* workBuffer, uint32_t bufferSize, char* calleeFolder,
                        char* calleeName, uint8_t mode, uint8_t* enterOut) {
  *enterOut = 0;
  const uint8_t* p = PosGet(pos);
  if (p == nullptr) return kErrDamaged;
  while (*p == 0x20) ++p;
  const uint8_t* open = p;
  while (open - p <= 17 && *open != '(' && ClassifyTerminator(open, kScanStatement) == kTermNone)
    open += CharLength(open);
  // The "(" must come after 1 to 17 bytes of name; otherwise the statement is left to the
  // statement loop.
  if (*open != '(' || open == p || open - p > 17) return 0;
  VarRef ref{};
  if (ParseVarRef(p, static_cast<uint32_t>(open - p), &ref, kRefExisting, false) != 0 || ref.kind != 0) return 0;
  char folder[9] = {};
  std::memcpy(folder, ref.folder, 9);
  if (McsResolveVariable(folder, ref.name) != 0) return 0;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsFindItem(folder, ref.name, &type, nullptr, &data, &size)) return Mapped(code);
  // Functions and other items return here, so the stricter syntax checks below apply to 'G' items
  // only. A statement such as f(1)+2 with a function f is thus run as an expression.
  if (type != 'G') return 0;
  if (mode != kModeProgram) return 107;
  const uint8_t* close = open + 1;
  while (*close != ')') {
    if (ClassifyTerminator(close, kScanStatement) != kTermNone) return 8;
    close += CharLength(close);
  }
  const uint8_t* after = close + 1;
  while (*after == 0x20) ++after;
  // Only blanks may stand between ")" and the end of the statement: a program call followed by +1
  // gives 2.
  if (ClassifyTerminator(after, kScanStatement) == kTermNone) return 2;
  uint32_t kind = 1;
  // The kind is the four bytes at offset 8, read only when the item has at least 12 bytes; a
  // shorter item counts as kind 1. Kind 0 is opened as text and never entered.
  if (size >= 12) std::memcpy(&kind, data + 8, 4);
  if (kind == 0) {
    const uint16_t code = OpenProgTextOut(folder, ref.name);
    ProgSkipStatement(pos);
    return code;
  }
  // Copied out of the program text, since evaluating the arguments may move the item they stand
  // in.
  std::vector<uint8_t> args(open + 1, close);
  if (args.empty()) {
    std::memset(workBuffer, 0, 2);
  } else if (uint16_t code = EvaluateArgumentList(args.data(), static_cast<uint32_t>(args.size()), workBuffer,
                                                  bufferSize)) {
    return code;
  }
  std::memcpy(calleeFolder, folder, 9);
  std::memcpy(calleeName, ref.name, 9);
  *enterOut = 1;
  return 0;
}

uint16_t ProgLocateError(char* folder, char* name, const uint8_t** positionOut, uint32_t* lineOut) {
  ProgPosition* pos = CurrentPosition();
  *lineOut = 0;
  *positionOut = PosGet(pos);
  GetCurrentProgram(folder, name);
  ProgItemView view;
  if (uint16_t code = ViewProgItem(folder, name, &view)) return code;
  const uint8_t* at = *positionOut;
  // A position outside the program's text has no line number. *lineOut stays 0 then, but the names
  // and *positionOut are already filled in.
  if (pos->buffer != nullptr || at == nullptr || at < view.text || at >= view.end) return kErrDamaged;
  uint32_t line = 1;
  bool afterForStart = false;
  for (const uint8_t* p = view.text; p < at;) {
    // These tokens are stepped over together with the four bytes after them; a zero among those
    // would otherwise be counted as a line end.
    if (p[0] == 0xE8 && (p[1] == 0x02 || p[1] == 0x03 || p[1] == 0x04)) {
      p += 6;
      continue;
    }
    if (p[0] == 0xE8 && p[1] == 0x09) afterForStart = true;
    if (p[0] == 0x00) {
      if (afterForStart)
        afterForStart = false;
      else
        ++line;
    }
    p += CharLength(p);
  }
  *lineOut = line;
  return 0;
}

// Saves the innermost position and control record in the work folder, where ProgRun finds them
// when it resumes. The frames of the outer programs stay in their local levels. The dispatcher has
// already stepped over the token, so the saved offset lies behind it.
uint16_t ProgPause(ProgPosition* pos, const ProgControlRecord* control) {
  ProgReturnAddress address{};
  char folder[9], name[9];
  GetCurrentProgram(folder, name);
  std::memcpy(address.folder, folder, 9);
  std::memcpy(address.name, name, 9);
  if (uint16_t code = PositionOffset(pos, &address.offset)) return code;
  MarkerScope marker;
  int32_t code = McsStoreItem(kWorkFolder, kAddressItem, kFrameItemType, sizeof address, &address);
  if (code == 0) code = McsStoreItem(kWorkFolder, kControlItem, kFrameItemType, sizeof *control, control);
  return code != 0 ? Mapped(code) : kStatusPaused;
}

// Drops everything a paused run keeps: its local levels, its pinned items and the two saved items.
// Without the latter a resume fails at its first read.
void ProgDiscardPaused() {
  LocalClearAll();
  McsClearAllPinned();
  shell::SetComPortOpenFlag(0);
  MarkerScope marker;
  McsDeleteItem(kWorkFolder, kAddressItem);
  McsDeleteItem(kWorkFolder, kControlItem);
}

// Runs a program and all programs it calls in one loop, without recursion. The inner loop executes
// statements of the current program and enters callees; when a program ends, its frame is popped
// and the caller goes on behind the calling statement. The frame under the first program has kind
// 0, and popping it ends the run. folder and name are outputs too: after an error they name the
// program in which it happened.
uint16_t ProgRun(char* folder, char* name, uint8_t* workBuffer, uint32_t bufferSize, const uint8_t** positionOut,
                 uint32_t* lineOut, uint8_t resume) {
  ProgPosition* pos = CurrentPosition();
  SetInterpreterKind(2);
  PosSetMemory(pos, nullptr);
  ProgControlRecord control{};
  ProgControlRecord* outerControl = g_activeControl;
  // Points to a local record, so every way out, the early returns of a failed resume included,
  // must put the outer pointer back.
  g_activeControl = &control;
  char callee[2][9] = {};
  uint8_t enterNew = 0;
  uint32_t levels = 0;
  bool returnedValue = false;
  uint16_t status = 0;
  uint16_t final = 0;
  bool reported = false;
  *lineOut = 0;
  *positionOut = nullptr;
  bool skipCaller = false;
  if (resume == 0) {
    LocalClearAll();
    McsClearAllPinned();
    shell::SetComPortOpenFlag(0);
    {
      MarkerScope marker;
      McsDeleteItem(kWorkFolder, kAddressItem);
      McsDeleteItem(kWorkFolder, kControlItem);
    }
    control.frameKind = 0;
    std::strncpy(callee[0], folder, 8);
    std::strncpy(callee[1], name, 8);
    enterNew = 1;
  } else {
    ProgReturnAddress address{};
    int32_t code = McsReadItemData(kWorkFolder, kAddressItem, 0, sizeof address, &address);
    if (code == 0) code = McsReadItemData(kWorkFolder, kControlItem, 0, sizeof control, &control);
    if (code != 0) {
      g_activeControl = outerControl;
      return Mapped(code);
    }
    address.folder[8] = 0;
    address.name[8] = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(address.folder, address.name, nullptr, nullptr, &data, &size) != 0 || address.offset >= size) {
      g_activeControl = outerControl;
      return kErrDamaged;
    }
    PosSetMemory(pos, data + address.offset);
    SetCurrentProgram(address.folder, address.name);
    {
      MarkerScope marker;
      McsDeleteItem(kWorkFolder, kAddressItem);
      McsDeleteItem(kWorkFolder, kControlItem);
    }
    // The paused run's frames are still in the local levels, so the count starts at their depth.
    // The rest of the pause statement is then skipped like a calling statement.
    levels = LocalLevel();
    skipCaller = true;
  }
  while (true) {
    if (skipCaller) {
      SkipCallingStatement(pos);
      skipCaller = false;
    }
    uint8_t done = 0;
    // The status is not cleared when a frame is popped. A callee that ended with kStatusReturned
    // must therefore not keep its caller from continuing, while an error or Stop skips this loop
    // in each caller and so unwinds the run frame by frame.
    while ((status == 0 || status == kStatusReturned) && !done) {
      if (control.frameKind == 1 && !enterNew) {
        uint16_t code = ProgDetectCall(pos, workBuffer, bufferSize, callee[0], callee[1], kModeProgram,
                                       &enterNew);
        if (code != 0) {
          status = code;
          break;
        }
      }
      if (enterNew) {
        ++levels;
        // A failed entry has undone its own frame: the pop below then
        // belongs to the caller, or fails at the bottom of the run.
        uint16_t code = ProgEnter(pos, callee[0], callee[1], workBuffer, bufferSize, &control, 1);
        if (code != 0)
          --levels;
        else
          code = Mapped(McsPin(callee[0], callee[1]));
        enterNew = 0;
        if (code != 0) {
          status = code;
          break;
        }
        // Back to the call check, since the first statement of the callee may itself be a program
        // call.
        continue;
      }
      status = ProgRunStatements(pos, workBuffer, bufferSize, &control, kModeProgram, &done);
      DispatchQueuedMessages();
      // Trees are dropped between statements only when no error trap is active; inside one, an
      // evaluation further out may still be using them.
      if (CasTrapDepth() == 0) CasHeapReset();
      if (status == kStatusPaused) {
        // Leaves without popping, because the frames are needed for the resume.
        final = status;
        goto finish;
      }
      if (status == kStatusEnd) status = 0;
    }
    if (status != 0 && status != kStatusReturned && status != kStatusStop && !reported) {
      final = status;
      // The error must be located before the pop, which replaces the current program and the
      // position by the caller's. reported then keeps the outer frames from overwriting this first
      // location.
      ProgLocateError(folder, name, positionOut, lineOut);
      reported = true;
    }
    {
      const uint16_t before = status;
      uint16_t code = ProgPopFrame(pos, &control);
      if (levels > 0) --levels;
      if (code != 0) {
        // A failed pop becomes the result only when the program had ended normally or by Stop; an
        // error found earlier keeps its place.
        if (before == 0 || before == kStatusStop) {
          final = code;
          if (!reported) ProgLocateError(folder, name, positionOut, lineOut);
        } else if (!reported) {
          final = before;
        }
        reported = true;
        goto finish;
      }
      // Only a Return that ends the outermost program makes the run answer 0, to show that there
      // is a value; other normal ends answer kStatusEnd.
      if (before == kStatusReturned && levels == 0) returnedValue = true;
    }
    if (control.frameKind == 0) break;
    skipCaller = true;
  }
finish:
  if (!reported) final = status;
  if (final != 0 && final != kStatusReturned) CasSetProgramDecimal(0);
  // A paused run keeps its local levels, pinned items and current program for the resume; every
  // other end clears them.
  if (final != kStatusPaused) {
    LocalClearAll();
    McsClearAllPinned();
    shell::SetComPortOpenFlag(0);
    CasSetProgramDecimal(0);
    RepostCloseRequest();
    SetCurrentProgram("", "");
  }
  g_activeControl = outerControl;
  if (returnedValue) return 0;
  if (final == 0 || final == kStatusReturned || final == kStatusStop) return kStatusEnd;
  return final;
}

// Runs a user function in the middle of an evaluation and leaves its result in the work buffer.
// Kind 3 means that a program is running and must be returned to, kind 2 that none is. The
// caller's control record is copied, so the function's own jumps and loops cannot disturb it.
uint16_t ProgCallAsFunction(const char* folder, const char* name, uint8_t* workBuffer, uint32_t bufferSize) {
  if (CasGetAssistantMode() != 0) return 42;
  HeapHold hold;
  ProgPosition* pos = CurrentPosition();
  const ProgPosition savedPosition = *pos;
  const uint8_t* savedAt = PosGet(pos);
  char savedFolder[9], savedName[9];
  GetCurrentProgram(savedFolder, savedName);
  const uint8_t savedKind = GetInterpreterKind();
  const uint8_t kind = HasCurrentProgram() ? 3 : 2;
  ProgControlRecord caller = g_activeControl != nullptr ? *g_activeControl : ProgControlRecord{};
  caller.frameKind = kind;
  ProgControlRecord control = caller;
  auto restore = [&](uint16_t status) {
    SetCurrentProgram(savedFolder, savedName);
    SetInterpreterKind(savedKind);
    // A buffer position is put back as it was. For kind 3 in main memory ProgPopFrame has already
    // rebuilt the position from its offset, and the old pointer could be out of date; for kind 2
    // the frame holds no offset, so the saved pointer is used.
    if (savedPosition.buffer != nullptr)
      *pos = savedPosition;
    else if (kind == 2)
      PosSetMemory(pos, savedAt);
    return status;
  };
  uint16_t status = ProgEnter(pos, folder, name, workBuffer, bufferSize, &control, kind);
  if (status == 32 && CasGetWorkAreaEvaluationFlag() != 0) {
    // A program named in an expression of a Main line runs as a program;
    // its own run leaves no frame behind.
    char f[9] = {}, n[9] = {};
    std::strncpy(f, folder, 8);
    std::strncpy(n, name, 8);
    const uint8_t* at = nullptr;
    uint32_t line = 0;
    return restore(ProgRun(f, n, workBuffer, bufferSize, &at, &line, 0));
  }
  if (status != 0) return restore(status);
  ProgControlRecord* outerControl = g_activeControl;
  g_activeControl = &control;
  // The default result.
  {
    // The token's bytes, 0xE4 and 0x08, are evaluated into the work buffer before the body runs,
    // so a function that sets no result yields undefined.
    const uint8_t undefined[2] = {static_cast<uint8_t>(kTokUndefined >> 8), static_cast<uint8_t>(kTokUndefined)};
    NumberPair pair{};
    uint8_t type = 0;
    EvaluateText(undefined, 2, &pair, workBuffer, bufferSize, &type, 0, kImageLimit);
  }
  uint8_t done = 0;
  while (!done) {
    char calleeFolder[9], calleeName[9];
    uint8_t enter = 0;
    // In function mode this call can only refuse: a program call gives 107, and enter never
    // becomes 1.
    status = ProgDetectCall(pos, workBuffer, bufferSize, calleeFolder, calleeName, kModeFunction, &enter);
    if (status != 0) break;
    status = ProgRunStatements(pos, workBuffer, bufferSize, &control, kModeFunction, &done);
    if (status != 0 && status != kStatusEnd) break;
    status = 0;
  }
  g_activeControl = outerControl;
  ProgControlRecord restored{};
  // Popped after an error too, since the pop also restores the caller's program and position. Its
  // own code counts only when the body succeeded.
  uint16_t pop = ProgPopFrame(pos, &restored);
  if (status == 0) status = pop;
  if (status != 0) {
    LocalClearAll();
    McsClearAllPinned();
  }
  return restore(status);
}

// Runs a typed line straight from its token buffer, with no current program and no frame of its
// own. On return *tokens points to where execution stopped; it is read before the saved position
// is put back.
uint16_t ProgRunLine(const uint8_t** tokens, uint8_t* workBuffer, uint32_t bufferSize) {
  HeapHold hold;
  SetInterpreterKind(0);
  ProgPosition* pos = CurrentPosition();
  const ProgPosition saved = *pos;
  const uint8_t* line = *tokens;
  // The length includes the closing zero byte, so a line of 4 bytes gives a buffer of 5.
  PosSetBuffer(pos, line, static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(line))) + 1);
  char savedFolder[9], savedName[9];
  GetCurrentProgram(savedFolder, savedName);
  SetCurrentProgram("", "");
  ProgControlRecord control{};
  ProgControlRecord* outerControl = g_activeControl;
  // Lets a function called from the line copy this record as its caller's.
  g_activeControl = &control;
  uint8_t done = 0;
  uint16_t status = ProgRunStatements(pos, workBuffer, bufferSize, &control, kModeLine, &done);
  g_activeControl = outerControl;
  *tokens = PosGet(pos);
  *pos = saved;
  SetCurrentProgram(savedFolder, savedName);
  return status;
}

}  // namespace prog
