// LinkDispLine2Class: one line of the Communication dialog's list. An entry
// line shows a row of the dialog's own lists; a folder line a main-memory
// folder record (its count text on the right, "!" when its second flag
// byte's bit 0 is set); an item line a variable of a folder through its
// label (name, type abbreviation, size text and flag byte). Pressing and
// drawing are the Variable Manager's lines' (check box toggles with signal
// 9 or 10, elsewhere the line becomes current with 11, or 8 when it was).
#pragma once

#include <cstdint>

#include "framework/file_list/val_line_control.h"

struct LinkEntry;

constexpr uint32_t kLinkLabelSize = 22;
constexpr uint32_t kLinkLabelTypeOffset = 9;
constexpr uint32_t kLinkLabelSizeOffset = 14;
constexpr uint32_t kLinkLabelFlagOffset = 21;

// The type abbreviation of an item line by the item's type byte and, for a
// program, its kind (-1 unknown).
const char* LinkTypeAbbreviation(uint8_t type, int32_t programKind);

class LinkDispLine2Class : public ValLineControl {
 public:
  LinkDispLine2Class(const PegRect& rect, uint16_t id, uint16_t style);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  void SetMarked(bool on) { SetSearchHit(on); }
  void SetLineEnabled(bool on);
  // What the line shows: true for a row with something in it.
  bool ShowsSomething() const;
  // The shown name (the entry's, the folder's or the item's).
  const char* ShownName() const;

  // The item line's label: the name (8 bytes and a NUL), from byte 9 the
  // type abbreviation, from byte 14 the size text, byte 21 the flag byte.
  char label[kLinkLabelSize] = {};
  int32_t recordKind = 1;  // 0 folder line, 1 item line
  LinkEntry* entry = nullptr;
  uint8_t lineKind = 1;  // 1 entry line, 0 folder or item line
};
