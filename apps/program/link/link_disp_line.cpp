/*
 * Turns the current source of a list row, an entry, a folder record or a label, into the texts
 * ValLineControl draws. ShowsSomething, ShownName and Draw pick the source in the same order:
 * lineKind 1 first, then recordKind 0, then the label. Keep that order alike in the three, or a
 * row could report one name and draw another.
 */
#include "apps/program/link/link_disp_line.h"

#include "apps/program/interpreter/commands/prog_group_tables.h"
#include "apps/program/link/link_entries.h"
#include "guikit/core/peg_message.h"
#include "system/folder_table.h"

const char* LinkTypeAbbreviation(uint8_t type, int32_t programKind) { return prog::ItemLineText(type, programKind); }

LinkDispLine2Class::LinkDispLine2Class(const PegRect& rect, uint16_t id, uint16_t style)
    : ValLineControl(rect, nullptr, id, style, kValLineVariable) {}

void LinkDispLine2Class::SetLineEnabled(bool on) {
  if (on)
    Enable();
  else
    Disable();
}

bool LinkDispLine2Class::ShowsSomething() const {
  if (lineKind == 1) return entry != nullptr;
  if (recordKind == 0) return record != nullptr && static_cast<const shell::FolderRecord*>(record)->name[0] != 0;
  return label[0] != 0;
}

const char* LinkDispLine2Class::ShownName() const {
  if (lineKind == 1) return ItemNameText(entry);
  if (recordKind == 0) return record != nullptr ? static_cast<const shell::FolderRecord*>(record)->name : "";
  return label;
}

int32_t LinkDispLine2Class::HandleMessage(const PegMessage& message) {
  // Pointer moves and leaves end here with 0, so the base line's handler never gets them.
  if (message.type == kMsgPointerMove || message.type == kMsgPointerLeave) return 0;
  return ValLineControl::HandleMessage(message);
}

void LinkDispLine2Class::Draw() {
  // The base draws a folder line with its count and "!" mark, and a line
  // with a type as a variable line; an entry line shows only its name.
  if (!ShowsSomething()) {
    SetTexts("", "");
  } else if (lineKind == 1) {
    variant = kValLineVariable;
    SetTexts(ItemNameText(entry), "");
  } else if (recordKind == 0) {
    variant = kValLineFolder;
    const auto* r = static_cast<const shell::FolderRecord*>(record);
    SetTexts(r->name, r->countText);
  } else {
    variant = kValLineVariable;
    // Three strings share the label buffer, so the name has 8 characters and a NUL, the type 4 and
    // a NUL (bytes 9 to 13), the size 6 and a NUL (14 to 20).
    SetTexts(label, label + kLinkLabelSizeOffset, label + kLinkLabelTypeOffset);
  }
  ValLineControl::Draw();
}
