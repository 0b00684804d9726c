/*
 * Tells a lack of room in main memory apart from other codes, and reports through a file's error
 * box that a saved document stayed unopened.
 */
#include "framework/documents/kept_document_room.h"

#include <string>

#include "storage/files/qv_file.h"
#include "storage/memory/main_memory.h"
#include "storage/messages/message_text.h"

static_assert(kKeptDocumentUnsavedCode == kMcsStoreNoRoom);

bool IsNoRoomCode(int32_t code) { return code == kMcsMoveNoRoom || code == kMcsStoreNoRoom; }

void TellKeptDocumentNoRoom(QVFile& file) {
  const char* message = GetMessageText(static_cast<int32_t>(kKeptDocumentNoRoomMessage));
  // The fallback is needed because a std::string cannot be built from null.
  std::string text = message != nullptr ? message : "Insufficient Memory";
  text += "\rThe saved document was kept unopened.";
  file.SetErrorText(text.c_str());
  file.ReportError();
}
