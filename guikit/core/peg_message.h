// The kit's message record and the names of the message types, signals, key
// codes and standard button ids that travel in it.
#pragma once

#include <cstdint>
#include <cstring>

#include "guikit/core/peg_rect.h"

class PegThing;

// Message types used by the kit.
enum : uint16_t {
  kMsgAdd = 1,
  kMsgRemove = 2,
  kMsgDestroy = 3,
  kMsgResize = 4,
  kMsgClose = 6,
  kMsgHide = 7,
  kMsgShow = 8,
  kMsgPointerMove = 9,
  kMsgPointerDown = 10,
  kMsgPointerUp = 11,
  kMsgPointer2Down = 12,
  kMsgPointer2Up = 13,
  kMsgRedraw = 14,
  kMsgDrawOnly = 15,
  kMsgGainFocus = 16,
  kMsgLoseFocus = 17,
  kMsgPointerEnter = 18,
  kMsgPointerLeave = 19,
  kMsgEndRun = 20,
  kMsgStartMoveResize = 22,
  kMsgParentResized = 23,
  kMsgScrollV = 24,
  kMsgScrollH = 25,
  kMsgTimer = 30,
  kMsgKey = 31,
  kMsgKey2 = 32,
  kMsgCut = 33,
  kMsgCopy = 34,
  kMsgPaste = 35,
  kMsgReactivate = 40,
  kMsgCloseRequest = 44,
  kMsgPause = 45,
  kMsgMayLoseFocus = 49,
  kMsgMayGainFocus = 50,
  kMsgModalStart = 51,
  kMsgStartRun = 52,
  kMsgQuit = 56,
  kMsgModalOwner = 57,
  kMsgDeferredRedraw = 58,
  kMsgHeldForLoop = 60,
  kMsgClipboardText = 62,
  kMsgRotationError = 66,
  kMsgOrientationA = 67,
  kMsgOrientationB = 68,
  kMsgModalAboutToRun = 71,
  kMsgPointer2Move = 75,
  kMsgFirstSignal = 128,
  kMsgFirstCommand = 16384,
};

// Kit signals.
enum : uint8_t {
  kSignalResized = 0,
  kSignalFocusGained = 1,
  kSignalFocusLost = 2,
  kSignalClicked = 8,
};

// Key codes (iData of key messages).
enum : uint16_t {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyShiftPassedOn = 45,
  kKeyCloseTop = 653,
  kKeyShiftOther = 60978,
  kKeyShiftLatch = 61106,
};

// Standard button ids; a window answers the id of the button that closed it.
enum : uint16_t {
  kButtonClosed = 1000,
  kButtonOk = 1002,
  kButtonCancel = 1003,
  kButtonAbort = 1005,
  kButtonYes = 1006,
  kButtonNo = 1007,
  kButtonRetry = 1008,
  kButtonExe = 1020,
  kButtonEsc = 1021,
  kButtonInput = 1022,
  kButtonSet = 1023,
  kButtonGoto = 1024,
  kButtonCopy = 1025,
  kButtonDefault = 1034,
};

// Modifier value of Shift in the low half of a key word.
constexpr uint16_t kShiftModifier = 3;

// The type of signal `signal` of the object with id `id` (16-bit arithmetic).
constexpr uint16_t PegSignalType(uint16_t id, uint8_t signal) {
  return static_cast<uint16_t>(kMsgFirstSignal + 16 * id + signal);
}
// The object id and the signal of a signal message's type (0 for any other
// message).
constexpr uint16_t PegSignalSource(uint16_t type) {
  return type >= kMsgFirstSignal ? static_cast<uint16_t>((type - kMsgFirstSignal) >> 4) : 0;
}
constexpr uint8_t PegSignalOf(uint16_t type) {
  return type >= kMsgFirstSignal ? static_cast<uint8_t>((type - kMsgFirstSignal) & 15) : 0;
}

struct PegMessage {
  uint16_t type = 0;
  uint16_t iData = 0;
  PegThing* target = nullptr;
  PegThing* source = nullptr;
  PegMessage* link = nullptr;  // queue and free-list link; meaningless outside the queue
  uint8_t payload[8] = {};     // rectangle, packed point, key word, pointer or two words
  uint32_t serial = 0;         // set by the queue when pushed: later pushes have higher numbers

  PegMessage() = default;
  explicit PegMessage(uint16_t t, PegThing* to = nullptr, PegThing* from = nullptr) : type(t), target(to), source(from) {}

  uint32_t Word(int index) const {
    uint32_t w;
    std::memcpy(&w, payload + 4 * index, 4);
    return w;
  }
  void SetWord(int index, uint32_t w) { std::memcpy(payload + 4 * index, &w, 4); }
  PegRect Rect() const {
    PegRect r;
    std::memcpy(&r, payload, sizeof r);
    return r;
  }
  void SetRect(const PegRect& r) { std::memcpy(payload, &r, sizeof r); }
  uint32_t Point() const { return Word(0); }
  void SetPoint(uint32_t packed) { SetWord(0, packed); }
  void SetPoint(int16_t x, int16_t y) { SetWord(0, PegPackPoint(x, y)); }
  template <typename T>
  T* Pointer() const {
    T* p;
    std::memcpy(&p, payload, sizeof p);
    return p;
  }
  template <typename T>
  void SetPointer(T* p) {
    std::memset(payload, 0, sizeof payload);
    std::memcpy(payload, &p, sizeof p);
  }
  void ClearPayload() { std::memset(payload, 0, sizeof payload); }

  // iData = code, first payload word = code << 16 (no modifier bits).
  void SetKey(uint16_t code) { SetKey(0, code); }
  // iData = code, first payload word = code << 16 | modifiers.
  void SetKey(uint16_t modifiers, uint16_t code) {
    iData = code;
    SetWord(0, (static_cast<uint32_t>(code) << 16) | modifiers);
  }
  uint16_t KeyModifiers() const { return static_cast<uint16_t>(Word(0) & 0xFFFF); }
};

static_assert(sizeof(PegRect) == 8, "a rectangle fills the payload");

// True for the key codes 600 to 661.
inline bool PegKeyCodeIn600Block(uint16_t code) { return code >= 600 && code <= 661; }

// Splits a signal type into id and signal; 0 for types below 128 (compared as
// a signed 16-bit number), else 1.
int PegSignalSplit(int16_t type, uint16_t& id, uint8_t& signal);

// 33 for 16552, 34 for 16568, 35 for 16584 (the clicks of ids 1026 to 1028),
// else the type unchanged.
uint16_t PegMapStandardButtonSignal(uint16_t type);
