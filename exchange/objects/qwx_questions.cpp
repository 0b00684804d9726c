/*
 * Settles store conflicts by asking the user, words storage refusals, and checks file names for
 * the computer's side. AskOverwrite tests the bits of the condition byte in a fixed order and the
 * first match decides, so one item brings up one dialog at most. Locked, in-use, used, existing
 * and reserved conflicts each have their own slot in QWXUserResponses, so an answer for all given
 * to one kind does not settle another.
 */
#include "exchange/objects/qwx_questions.h"

#include <cstdio>

#include "exchange/clients/qwx_client.h"
#include "exchange/ui/qwx_dialogs.h"

namespace {

std::string Hex2(uint8_t byte) {
  char text[3];
  // Two digits and the terminator fill the buffer exactly; 0x0A becomes "0a".
  std::snprintf(text, sizeof text, "%.2x", byte);
  return text;
}

std::string ItemInFolder(const char* format, const std::string& item, const std::string& folder) {
  // One name goes in per pass: the text with the item filled in serves as the format for the
  // folder, so formats must name the item first.
  return FormatNamedMessage(FormatNamedMessage(format, item).c_str(), folder);
}

uint32_t Ask(int resource, const char* title, const std::string& message) {
  return GetQWXDialogRunner().AskConflict(resource, title, DetokeniseForDisplay(message));
}

bool IsRemembered(uint32_t answer) {
  return answer == QWXUserResponses::kOverwriteAll || answer == QWXUserResponses::kSkipAll;
}

// The overwrite dialog for one kind of conflict, its "Apply to all" answer
// remembered in the slot.
uint32_t AskOverwriteKind(int slot, const char* title, const char* format, const std::string& item,
                          const std::string& folder) {
  const uint32_t kept = QWXUserResponses::Answer(slot);
  if (IsRemembered(kept)) return kept;
  const uint32_t answer = Ask(kQWXOverwriteDialog, title, ItemInFolder(format, item, folder));
  // A plain overwrite or skip is not kept, so the next conflict of this kind asks again.
  if (IsRemembered(answer)) QWXUserResponses::SetAnswer(slot, answer);
  return answer;
}

}  // namespace

uint32_t AskOverwrite(QWXObjectRef folder, PegThing*, QWXObjectRef item, uint8_t condition) {
  const std::string itemName = item ? item->GetName() : std::string();
  const std::string folderName = folder ? folder->GetName() : std::string();
  // Tested first because a lock outranks the other states: an item both locked and in use gets the
  // locked dialog.
  if (condition & kStoreLocked) {
    const uint32_t kept = QWXUserResponses::Answer(QWXUserResponses::kLocked);
    if (IsRemembered(kept)) return kept;
    const uint32_t answer = Ask(kQWXLockedDialog, "Locked File",
                                ItemInFolder("Can't overwrite locked file \"%s\" in \"%s\"", itemName, folderName));
    // Stored whatever it is, but the test above reuses only the answers for all; after a single
    // skip the next locked item asks again.
    QWXUserResponses::SetAnswer(QWXUserResponses::kLocked, answer);
    return answer;
  }
  if (condition & kStoreInUse)
    return AskOverwriteKind(QWXUserResponses::kInUse, "Overwrite File In Use?",
                            "Overwrite file \"%s\" in use in \"%s\"?", itemName, folderName);
  if (condition & kStoreUsed)
    return AskOverwriteKind(QWXUserResponses::kUsed, "Overwrite Used File?", "Overwrite used file \"%s\" in \"%s\"?",
                            itemName, folderName);
  if (condition & kStoreExists)
    return AskOverwriteKind(QWXUserResponses::kExisting, "Overwrite Existing File?",
                            "Overwrite file \"%s\" in \"%s\"?", itemName, folderName);
  if (condition & kStoreReservedName) {
    const uint32_t kept = QWXUserResponses::Answer(QWXUserResponses::kReserved);
    // Only skip-all is reused here; any other kept answer brings the dialog up again.
    if (kept == QWXUserResponses::kSkipAll) return kept;
    const uint32_t answer =
        Ask(kQWXReservedDialog, "Reserved Name", FormatNamedMessage("\"%s\" is a reserved name", itemName));
    QWXUserResponses::SetAnswer(QWXUserResponses::kReserved, answer);
    return answer;
  }
  // Reached when bits are set but none is a known one; this answer is not remembered.
  if (condition != 0) return Ask(kQWXOverwriteDialog, "Overwrite file?", "Unknown variable condition " + Hex2(condition));
  return QWXUserResponses::kNoAnswer;
}

void ShowMemoryError(PegThing*, uint8_t code) {
  // The code is compared as a whole value, unlike the condition byte above, whose bits may
  // combine.
  switch (code) {
    case kStoreNoRoom: ShowExchangeError("Error", "Insufficient space"); break;
    case kStoreTooManyItems: ShowExchangeError("Error", "File limit reached"); break;
    case kStoreNoFolder: ShowExchangeError("Error", "Invalid folder name or folder limit reached"); break;
    default: ShowExchangeError("Error", "Unknown memory error " + Hex2(code)); break;
  }
}

bool CheckWindowsFileName(const std::string& name) {
  const char* refusal = nullptr;
  // The first failing test picks the message: ".a?" is refused for its dot, not its question mark.
  // An empty name passes the first two tests and is refused as blank, since the search for a
  // non-space character finds none.
  if (!name.empty() && name[0] == '.') {
    refusal = "Name may not start with '.'";
  } else if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
    refusal = "Name may not contain \\/:*?\"<>|";
  } else if (name.find_last_not_of(" \t\r\n\v\f") == std::string::npos) {
    refusal = "Name may not be blank";
  } else if (name.find('\0') != std::string::npos) {
    // A NUL would cut the name short where the file system reads it.
    refusal = "Name may not contain \\/:*?\"<>|";
  }
  if (refusal == nullptr) return true;
  ShowExchangeError("Invalid Name", refusal, false);
  return false;
}
