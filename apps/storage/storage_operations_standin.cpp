// Stand-in for the storage screen's operations on checked lines (delete,
// rename, move, lock and unlock, import and export to .qxz files) and its
// storage-memory choices (open and save in the storage memory), which the
// issue that builds the storage-memory file screens and checked-item
// operations replaces. Until then the commands leave the lines and the
// memory as they are, and Import and Export do not end the screen.
#include "apps/storage/storage_manager.h"

void StorageManager::DeleteChecked() {}
void StorageManager::RenameSelected() {}
bool StorageManager::ImportChecked() { return false; }
bool StorageManager::ExportChecked() { return false; }
void StorageManager::SaveToStorage() {}
void StorageManager::OpenFromStorage() {}
void StorageManager::MoveChecked() {}
void StorageManager::LockChecked(bool) {}
