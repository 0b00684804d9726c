/*
 * Maps a help box's address to the field its text speaks of, copying the field's id and class name
 * so both stay readable after the field is gone.
 */
#include "guikit/core/help_owner.h"

#include <map>
#include <typeinfo>

#include "guikit/core/peg_thing.h"

namespace {

std::map<const PegThing*, PegHelpOwnerInfo>& Owners() {
  static std::map<const PegThing*, PegHelpOwnerInfo> owners;
  return owners;
}

}  // namespace

void PegSetHelpOwner(const PegThing* helpBox, const PegThing* field) {
  if (helpBox == nullptr) return;
  PegHelpOwnerInfo info;
  info.field = field;
  if (field != nullptr) {
    info.fieldId = field->id;
    info.fieldClass = typeid(*field).name();
  }
  Owners()[helpBox] = info;
}

bool PegGetHelpOwner(const PegThing* helpBox, PegHelpOwnerInfo* info) {
  auto found = Owners().find(helpBox);
  if (found == Owners().end()) return false;
  if (info != nullptr) *info = found->second;
  return true;
}

// Without this, a new box allocated at the same address would inherit the old entry.
void PegForgetHelpBox(const PegThing* helpBox) { Owners().erase(helpBox); }
