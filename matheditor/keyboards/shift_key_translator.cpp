/*
 * Turns a key press into the text or command assigned to that key, and keeps the assignments in a
 * stored list. The translator works from a copy in memory: Load fills it from the list, and
 * Translate reads nothing else. The setters write only the list, so a change takes effect at the
 * next Load; writing the defaults updates both. A text that starts with byte 0x01 names a command,
 * and other texts are pasted as they are.
 */
#include "matheditor/keyboards/shift_key_translator.h"

#include <cstring>

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/shell_hooks.h"
#include "matheditor/keyboards/soft_keys.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_chars.h"

namespace {

constexpr const char* kFolder = "system";
constexpr const char* kName = "shiftK";

struct KeyEntry {
  uint16_t code;
  const char* assignment;  // the default, or null
};

// The position here is also the element number in the stored list, so reordering rows would attach
// saved texts to other keys.
const KeyEntry kKeys[kShiftKeyCount] = {
    {61, "\x01 C"},          {0xEDB8, "\x01 X"},   {0xEDB9, "\x01 V"}, {0xEDBA, "\x01 Z"},
    {94, "\x01 S"},          {47, "\x01 D"},       {40, "\xED\xB4"},   {41, "\xED\x6E"},
    {44, "|"},               {49, "sin("},         {50, "cos("},       {51, "tan("},
    {52, "\x01 E"},          {53, "ln("},          {54, "\x01 L"},     {55, nullptr},
    {56, nullptr},           {57, nullptr},        {48, "\xEE\x04"},   {46, "\xEE\x01"},
    {0xEE03, "\xEE\x05"},    {0xEE10, nullptr},    {45, nullptr},      {43, nullptr},
    {13, "ans"},             {kNegationChar, "\xEE\x0F"},
};

struct CommandEntry {
  const char* text;
  uint16_t signal;
  const char* second;  // shown by the editing dialog; pasted for a template outside a math window
  bool isTemplate;
};

// Both strings of a row serve as lookup keys and are compared whole, so each must stay unique
// within its column.
const CommandEntry kCommands[] = {
    {"\x01 X", 1026, "Cut", false},     {"\x01 V", 1028, "Paste", false},
    {"\x01 C", 1027, "Copy", false},    {"\x01 Z", 3846, "Undo", false},
    {"\x01 D", 3863, "/", true},        {"\x01 S", 3875, "\xEE\x50(", true},
    {"\x01 L", 3878, "log(", true},     {"\x01 E", 3862, "\xEE\x02^(", true},
};


// Copies text into a 16-byte element, cut to 12 bytes at a character
// boundary (a two-byte character is never split) and zero-filled.
void ToElement(const char* text, char (&element)[kShiftKeyElementSize]) {
  std::memset(element, 0, sizeof element);
  if (text == nullptr) return;
  int n = 0;
  while (text[n] != 0) {
    // A lead byte right before the terminator counts as one byte, so the scan can't step over the
    // end. With 11 single bytes and then a two-byte character, 11 + 2 exceeds 12 and only the 11
    // are kept.
    const int size = PegIsLeadByte(static_cast<uint8_t>(text[n])) && text[n + 1] != 0 ? 2 : 1;
    if (n + size > kShiftKeyTextLimit) break;
    n += size;
  }
  std::memcpy(element, text, static_cast<size_t>(n));
}

int32_t WriteElement(uint32_t index, const char* text) {
  char element[kShiftKeyElementSize];
  ToElement(text, element);
  return McsWriteListElement(kFolder, kName, kShiftKeyElementSize, index, kElementString, element);
}

// Reads an element as text; false when it cannot be read or is not a text.
bool ReadElement(uint32_t index, char (&out)[kShiftKeyElementSize]) {
  std::memset(out, 0, sizeof out);
  uint8_t type = 0;
  char raw[kShiftKeyElementSize] = {};
  if (McsReadListElement(kFolder, kName, kShiftKeyElementSize, index, &type, raw) != 0 || type != kElementString)
    return false;
  // The stored bytes need not contain a zero, so the text is ended at byte 12 before it is scanned
  // as a string.
  raw[kShiftKeyTextLimit] = 0;
  ToElement(raw, out);
  return true;
}

// True when "shiftK" is a list of 27 elements of 16 bytes each.
bool RecordIsSound() {
  // Checks the list's shape only; ReadElement checks the type of each element when it is read.
  uint16_t count = 0;
  uint8_t itemType = 0;
  if (McsGetListSize(kFolder, kName, &itemType, nullptr, nullptr, &count) != 0 || itemType != kMcsTypeList ||
      count != kShiftKeyElements)
    return false;
  for (uint32_t i = 0; i < kShiftKeyElements; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    if (McsGetListElement(kFolder, kName, i, &size, &data, &type) != 0 || size != kShiftKeyElementSize) return false;
  }
  return true;
}

bool CreateRecord() {
  if (McsCreateList(kFolder, kName, kShiftKeyElementSize, kShiftKeyElements, kElementString) != 0) return false;
  WriteDefaultAssignments();
  return true;
}

}  // namespace

ShiftKeyTranslator& TheShiftKeyTranslator() {
  static ShiftKeyTranslator translator;
  return translator;
}

int ShiftKeyIndexOf(uint16_t code) {
  for (int i = 0; i < kShiftKeyCount; ++i)
    if (kKeys[i].code == code) return i;
  return -1;
}

bool EnsureShiftKeyRecord() {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  // Only element 0 is probed, so a list of the wrong length passes here; Load follows up with
  // RecordIsSound.
  if (McsGetListElement(kFolder, kName, 0, &size, &data, &type) == 0) return true;
  return CreateRecord();
}

void WriteDefaultAssignments() {
  ShiftKeyTranslator& t = TheShiftKeyTranslator();
  std::memset(t.Assignments, 0, sizeof t.Assignments);
  // The switch is an ordinary text element: a nonzero first byte means on, an empty text means
  // off.
  WriteElement(kShiftKeySwitchElement, "\x01");
  t.SwitchedOn = true;
  for (int i = 0; i < kShiftKeyCount; ++i) {
    if (kKeys[i].assignment == nullptr) continue;
    ToElement(kKeys[i].assignment, t.Assignments[i]);
    WriteElement(static_cast<uint32_t>(i), kKeys[i].assignment);
  }
}

void ResetShiftKeyAssignments() {
  // Deleting comes first because the defaults skip keys that have none: written over the old list,
  // they would leave the user's texts on those keys.
  McsDeleteItem(kFolder, kName);
  CreateRecord();
}

void GetShiftKeyAssignment(int index, QVString& out) {
  out.Assign("");
  if (index < 0 || index >= kShiftKeyCount) return;
  char text[kShiftKeyElementSize];
  if (ReadElement(static_cast<uint32_t>(index), text)) out.Assign(text);
}

void SetShiftKeyAssignment(int index, const char* text) {
  if (index < 0 || index >= kShiftKeyCount) return;
  WriteElement(static_cast<uint32_t>(index), text);
}

void SetShiftKeyAssignmentsOn(bool on) { WriteElement(kShiftKeySwitchElement, on ? "\x01" : ""); }

uint16_t ShiftKeyCodeAt(int index) { return index >= 0 && index < kShiftKeyCount ? kKeys[index].code : 0; }

void GetShiftKeyAssignmentShown(int index, QVString& out) {
  GetShiftKeyAssignment(index, out);
  for (const CommandEntry& c : kCommands)
    if (std::strcmp(out.Text(), c.text) == 0) out.Assign(c.second);
}

// The match is on the whole text, so a typed "/" is stored as the division template and "Cut" as
// the command, while "Cuts" stays plain text. No command text equals a shown name, so a replaced
// text can't match again later in the loop.
void SetShiftKeyAssignmentShown(int index, const char* shown) {
  const char* text = shown != nullptr ? shown : "";
  for (const CommandEntry& c : kCommands)
    if (std::strcmp(text, c.second) == 0) text = c.text;
  SetShiftKeyAssignment(index, text);
}

void ShiftKeyTranslator::Load() {
  std::memset(Assignments, 0, sizeof Assignments);
  SwitchedOn = false;
  // If the list can't be created, the table stays empty and the switch off, and Translate then
  // consumes no key.
  if (!EnsureShiftKeyRecord()) return;
  // A damaged item (from a state file) is recreated with the defaults.
  if (!RecordIsSound()) ResetShiftKeyAssignments();
  for (int i = 0; i < kShiftKeyCount; ++i) {
    char text[kShiftKeyElementSize];
    // An element that can't be read leaves its slot as it was: empty, or the default if the list
    // was just recreated.
    if (ReadElement(static_cast<uint32_t>(i), text)) std::memcpy(Assignments[i], text, sizeof text);
  }
  char onOff[kShiftKeyElementSize];
  SwitchedOn = ReadElement(kShiftKeySwitchElement, onOff) && onOff[0] != 0;
}

// Does not test the Shift state itself; the caller must offer keys only while Shift is active.
// False means nothing was sent to the focus.
bool ShiftKeyTranslator::Translate(const PegMessage& message, PegThing* focus) {
  if (focus == nullptr || !SwitchedOn) return false;
  const int index = ShiftKeyIndexOf(message.iData);
  if (index < 0) return false;
  const char* text = Assignments[index];
  if (text[0] == 0) return false;
  if (text[0] == 0x01) {
    for (const CommandEntry& command : kCommands) {
      if (std::strcmp(text, command.text) != 0) continue;
      // Where the focus takes no templates, the plain text replaces the command and goes on to the
      // paste below. Key 52 by default sends signal 3862 to a math window, but elsewhere pastes
      // the second string of its row.
      if (command.isTemplate && !TakesTemplateCommands(focus)) {
        text = command.second;
        break;
      }
      // The copy keeps the key message's other fields; only the type changes.
      PegMessage signal = message;
      signal.type = PegSignalType(command.signal, kSignalClicked);
      focus->HandleMessage(signal);
      return true;
    }
    // Still starting with 0x01 means that no row matched; the key is left unconsumed so that the
    // raw marker is never pasted.
    if (text[0] == 0x01) return false;  // no command of that text
  }
  PegMessage paste = message;
  paste.type = kMsgPaste;
  PasteThroughKeyboardClipboard(focus, text, paste);
  return true;
}

void InstallShiftKeyTranslator() {
  KitHooks().ShiftKeyAssignment = [](const PegMessage& key, PegThing* focus) -> int {
    return TheShiftKeyTranslator().Translate(key, focus) ? 1 : 0;
  };
  KitHooks().LoadShiftKeyAssignments = [] { TheShiftKeyTranslator().Load(); };
}
