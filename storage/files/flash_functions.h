// The storage memory as plain functions over the calculator's global file
// system, as the calculator software and the flash-drive access layer call it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/files/flash_file_system.h"

FlashFileSystem& FlashGetFileSystem();

int FlashOpen(const std::string& path, int mode);
int FlashClose(int handle);
int FlashCreateFile(const std::string& path, int ignored, bool allowOneMore);
int FlashCreateFileDefault(const std::string& path);
int FlashSetAttributes(const std::string& path, uint8_t attributes);
int FlashRead(int handle, void* destination, uint32_t count);
int FlashWrite(int handle, const void* source, uint32_t count);
int FlashDelete(const std::string& path);
int FlashRename(const std::string& oldPath, const std::string& newPath);
int FlashCreateFolder(const std::string& name);
uint32_t FlashFileSize(int handle);
uint32_t FlashFreeBytes();
int FlashGetInfo(const std::string& path, uint32_t* size, uint8_t* type, uint8_t* attributes);
int FlashFindFirst(const std::string& pattern, std::unique_ptr<FlashSearchHandle>& handle, std::string* name,
                   uint32_t* size, uint8_t* type, uint8_t* attributes);
int FlashFindFirstNoAttributes(const std::string& pattern, std::unique_ptr<FlashSearchHandle>& handle,
                               std::string* name, uint32_t* size, uint8_t* type);
int FlashFindNext(FlashSearchHandle* handle, std::string* name, uint32_t* size, uint8_t* type, uint8_t* attributes);
int FlashFindNextNoAttributes(FlashSearchHandle* handle, std::string* name, uint32_t* size, uint8_t* type);
int FlashFindClose(std::unique_ptr<FlashSearchHandle>& handle);
uint32_t FlashEntryCount();
int FlashExists(const std::string& path);
