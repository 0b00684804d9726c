// What the folders and files ask and tell the user during a transfer or a
// rename: the conflict question before an item is stored over another one
// (answers remembered while a QWXUserResponseScope is open), the message
// when a storage refuses an item, and the file-name rule of files on the
// computer's side.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/objects/qwx_object.h"

class PegThing;

// 0 nothing in the way, 1 overwrite, 2 skip, 3 cancel, 17 overwrite and
// 18 skip for the rest of the transfer. The condition is CheckStore's byte.
uint32_t AskOverwrite(QWXObjectRef folder, PegThing* parent, QWXObjectRef item, uint8_t condition);
// "Insufficient space", "File limit reached", ... by CheckStore's reason.
void ShowMemoryError(PegThing* parent, uint8_t code);
// False (after its message) for a name a file on the computer cannot take.
bool CheckWindowsFileName(const std::string& name);
