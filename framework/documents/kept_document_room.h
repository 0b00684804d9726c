// A document an application keeps in main memory between its runs (its
// state item in "system") that cannot be read because main memory is short
// is not the reader's to consume: it stays stored as it is, the user is told
// "Insufficient Memory" and the application does not save over it.
// A document that is damaged is consumed as before.
#pragma once

#include <cstdint>

class QVFile;

// "Insufficient Memory", the message the error box shows.
constexpr uint32_t kKeptDocumentNoRoomMessage = 353;
// The code an application leaves for the exit warning when what the user
// made after its kept document was left unread cannot be saved (the
// warning says "Insufficient Memory" and that the changes cannot be saved).
constexpr int32_t kKeptDocumentUnsavedCode = 80;

// Whether a main-memory code says the memory had no room (a move or rename
// copies the item and needs room for the copy).
bool IsNoRoomCode(int32_t code);
// Shows "Insufficient Memory" in the error box, with a line saying that the
// saved document was kept unopened (the file's error becomes that text).
void TellKeptDocumentNoRoom(QVFile& file);
