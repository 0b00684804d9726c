#pragma once

#include <cstdint>
#include <string>

class PegThing;

// Which field a help box's text tells of. A window that shows the help of
// its focused field (a help line, a prompt of what to type) records the
// field with the text; the screen dump reads it back to tell a help box that
// still speaks of a field the focus has left.
struct PegHelpOwnerInfo {
  // Compared, never followed: the field may be gone since.
  const PegThing* field = nullptr;
  uint16_t fieldId = 0;
  std::string fieldClass;
};

// field null: the text is the help of no one field (a page's or a
// calculation's own message).
void PegSetHelpOwner(const PegThing* helpBox, const PegThing* field);
// False for a box that never had an owner recorded.
bool PegGetHelpOwner(const PegThing* helpBox, PegHelpOwnerInfo* info);
void PegForgetHelpBox(const PegThing* helpBox);
