/*
 * Passes both file screen calls unchanged to the object FrameworkHooks returns and hands its
 * answer back, so callers depend on the hooks and not on the screens.
 */
#include "framework/dialogs/files_screen.h"

#include "framework/framework_shell_hooks.h"

int32_t RunFilesScreen(QVString& item, QVString& folder, int32_t kind, uint8_t itemType, FileValidater* validator,
                       uint16_t titleId) {
  return FrameworkHooks().RunStorageDialog(item, folder, kind, itemType, validator, titleId);
}

int32_t RunFlashFilesScreen(QVString& item, QVString& folder, int32_t kind, int32_t root, uint16_t titleId) {
  return FrameworkHooks().RunFlashFileDialog(item, folder, kind, root, titleId);
}
