// The user's Shift-key assignments: 26 keys of the calculator get a second
// meaning while the calculator's Shift is active (a text to type, an edit
// command or a template), kept in the list variable "shiftK" of folder
// "system" (27 elements of 16 bytes, element type 5: the 26 texts, then the
// on/off switch). The presentation manager offers hardware keys to the
// translator through the kit's hooks; soft keys name themselves as the
// message's source and are never translated.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

class PegThing;
struct PegMessage;

constexpr int kShiftKeyCount = 26;
constexpr uint32_t kShiftKeyElementSize = 16;
constexpr uint32_t kShiftKeyElements = 27;   // the texts and the switch
constexpr uint32_t kShiftKeySwitchElement = 26;
constexpr int kShiftKeyTextLimit = 12;       // bytes of an assignment text

class ShiftKeyTranslator {
 public:
  // Reads the table from "shiftK", recreating a missing or damaged one with
  // the defaults.
  void Load();
  // Applies the assignment of a hardware key while Shift is active: true
  // when the key was consumed.
  bool Translate(const PegMessage& message, PegThing* focus);

  char Assignments[kShiftKeyCount][kShiftKeyElementSize] = {};
  bool SwitchedOn = true;  // element 26 as last loaded
};

// The one translator.
ShiftKeyTranslator& TheShiftKeyTranslator();

// The key codes that can carry an assignment, in table order; -1 for others.
int ShiftKeyIndexOf(uint16_t code);

// Makes sure "shiftK" exists (created with the defaults when element 0
// cannot be found); true when it exists now.
bool EnsureShiftKeyRecord();
// Clears the table and writes the switch (on) and every default.
void WriteDefaultAssignments();
// Deletes "shiftK" and creates it again with the defaults.
void ResetShiftKeyAssignments();
// The stored text of key index (below 26); empty when it cannot be read.
void GetShiftKeyAssignment(int index, QVString& out);
// Stores a text (cut to 12 bytes) as the assignment of key index (below 26).
void SetShiftKeyAssignment(int index, const char* text);
void SetShiftKeyAssignmentsOn(bool on);
// The key code of table position index (below 26); 0 otherwise.
uint16_t ShiftKeyCodeAt(int index);
// The assignment as the editing dialog shows it: a command or template by
// its name ("Cut", "Copy", "Paste", "Undo", "/", ...), other texts as
// stored; and the reverse, storing what the dialog holds.
void GetShiftKeyAssignmentShown(int index, QVString& out);
void SetShiftKeyAssignmentShown(int index, const char* shown);

// Installs Translate and Load as the kit's ShiftKeyAssignment and
// LoadShiftKeyAssignments hooks.
void InstallShiftKeyTranslator();
