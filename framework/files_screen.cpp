/*
 * Forwards each dialog request through one installed function pointer; with none installed it
 * deletes the validator itself, so the caller gives up ownership either way, and answers Cancel.
 */
#include "framework/files_screen.h"

#include "guikit/core/peg_message.h"
#include "storage/flash/storage_manager_services.h"

namespace {

FilesScreenFn g_screen = nullptr;

}  // namespace

void SetFilesScreen(FilesScreenFn screen) { g_screen = screen; }

int32_t RunFilesScreen(QVString& item, QVString& folder, int32_t kind, uint8_t itemType, FileValidater* validator,
                       uint16_t titleId) {
  if (g_screen == nullptr) {
    delete validator;
    return kButtonCancel;
  }
  return g_screen(item, folder, kind, itemType, validator, titleId);
}
