#include "framework/documents/kept_document_room.h"

#include "storage/files/qv_file.h"
#include "storage/memory/main_memory.h"

bool IsNoRoomCode(int32_t code) { return code == kMcsMoveNoRoom || code == kMcsStoreNoRoom; }

void TellKeptDocumentNoRoom(QVFile& file) {
  file.SetMessageError(kKeptDocumentNoRoomMessage);
  file.ReportError();
}
