// The picture's name items, its path on the flash drive and the graph
// window that shows it.
#include <cstring>

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/memory/main_memory.h"
#include "guikit/core/kit_globals.h"

namespace {

// Stores the chosen picture as two text items in main memory, one for its folder and one for its
// file, and builds the flash path a graph window loads from. Reading, the room check and writing
// go through the same two helpers, so an absent item and an empty name look alike to callers.
// Writing does not check for room itself; CheckPictureSettingRoom answers that beforehand.
// Clearing goes through the graph window's message queue when it can and deletes the items
// directly otherwise.
constexpr const char* kPictureFolderItem = "PICT_FLD";
constexpr const char* kPictureFileItem = "PICT_FIL";
constexpr const char* kSystemFolder = "system";
constexpr uint8_t kPictureItemType = 5;
constexpr uint32_t kPathLimit = 256;
constexpr uint16_t kCmdPictureGone = 1955;

// One name item: its text (empty when absent or longer than the item size)
// and its stored size; the read's code.
int32_t ReadNameItem(const char* name, std::string* text, uint32_t* size) {
  text->clear();
  if (size != nullptr) *size = 0;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t length = 0;
  if (McsFindItem(kSystemFolder, name, &type, nullptr, &data, &length) != 0) return 0;
  if (size != nullptr) *size = length;
  // The size is already handed out here, so an item too long to be read still counts with its full
  // size in the room check.
  if (length > kPictureNameBytes) return 0;
  // One byte more than the longest item accepted, filled with zeros, so stored text without a
  // terminator still ends inside the buffer.
  char buffer[kPictureNameBytes + 1] = {};
  const int32_t code = McsReadItemData(kSystemFolder, name, 0, length, buffer);
  if (code != 0) return code;
  text->assign(buffer);
  return 0;
}

int32_t WriteNameItem(const char* name, const std::string& text) {
  McsDeleteItem(kSystemFolder, name);
  char buffer[kPictureNameBytes] = {};
  // At most kPictureNameBytes - 1 characters are copied into the zeroed buffer, so the last byte
  // stays 0 and a longer name is cut.
  std::memcpy(buffer, text.data(), text.size() < kPictureNameBytes ? text.size() : kPictureNameBytes - 1);
  return McsStoreItem(kSystemFolder, name, kPictureItemType, kPictureNameBytes, buffer);
}

}  // namespace

uint32_t ReadPictureSetting(std::string* folder, std::string* file) {
  if (folder == nullptr || file == nullptr) return kPictureNoWindow;
  ReadNameItem(kPictureFolderItem, folder, nullptr);
  return static_cast<uint32_t>(ReadNameItem(kPictureFileItem, file, nullptr));
}

uint32_t CheckPictureSettingRoom(const std::string& folder, const std::string& file) {
  std::string oldFolder, oldFile;
  uint32_t folderSize = 0, fileSize = 0;
  ReadNameItem(kPictureFolderItem, &oldFolder, &folderSize);
  const int32_t code = ReadNameItem(kPictureFileItem, &oldFile, &fileSize);
  // An item that keeps its text is rewritten in place of itself.
  uint64_t available = McsGetFreeBytes(nullptr);
  // A stored item frees its bytes plus 20 only if its text changes. With 300 bytes free and two
  // changed items of 100 bytes, 540 are available; two new names need 570, so the result is 4.
  if (folderSize != 0 && oldFolder != folder) available += folderSize + 20;
  if (fileSize != 0 && oldFile != file) available += fileSize + 20;
  const uint64_t needed = (folder.empty() ? 0 : 285) + (file.empty() ? 0 : 285);
  return available < needed ? 4 : static_cast<uint32_t>(code);
}

int32_t WritePictureSetting(const std::string& folder, const std::string& file) {
  // The old folder goes first even when the new one is empty; otherwise a file without a folder
  // would be read back with the previous folder. The file item is written only after the folder
  // step gave 0.
  McsDeleteItem(kSystemFolder, kPictureFolderItem);
  int32_t code = folder.empty() ? 0 : WriteNameItem(kPictureFolderItem, folder);
  if (code == 0) code = WriteNameItem(kPictureFileItem, file);
  return code;
}

std::u16string GraphPicturePath(const std::string& folder, const std::string& file) {
  const std::string text = folder.empty() ? file : folder + "\\" + file;
  // The limit counts a terminator but not the prefix: 255 characters pass, 256 give an empty path,
  // which FlashFileExists takes as "no such file".
  if (text.empty() || text.size() + 1 > kPathLimit) return std::u16string();
  return u"\\\\fls0\\" + WidenText(text);
}

bool FlashFileExists(const std::string& folder, const std::string& file) {
  const std::u16string path = GraphPicturePath(folder, file);
  if (path.empty()) return false;
  FlashPath flash;
  FlashEntryInfo info;
  return flash.GetEntryInfo(path.c_str(), &info) == 0 && info.type != kFlashTypeFolder;
}

void BuildGraphPicturePath(GraphWindow& window, const std::string& folder, const std::string& file) {
  window.SetPicturePath(GraphPicturePath(folder, file));
}

GraphWindow* FindFrameGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* window = frame->ActiveWindow();
  // The active window is preferred; the frame's other window is tried only when the active one is
  // missing or of another type.
  if (window == nullptr || window->type_code != kGraphWindowKind) window = frame->GetOtherWindow(window);
  // The type code has to be tested before the cast, since static_cast checks nothing at run time.
  if (window == nullptr || window->type_code != kGraphWindowKind) return nullptr;
  return static_cast<GraphWindow*>(window);
}

void ClearGraphPictureForProgram() {
  GraphWindow* window = FindFrameGraphWindow();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (window != nullptr && queue != nullptr) {
    // The window forgets its picture when it handles the notification.
    PegMessage gone(kMsgCommand, window, nullptr);
    gone.iData = kCmdPictureGone;
    queue->Push(gone);
    // The items are left alone on this route; deleting them here is only for the case without a
    // graph window or queue.
    return;
  }
  McsDeleteItem(kSystemFolder, kPictureFolderItem);
  McsDeleteItem(kSystemFolder, kPictureFileItem);
}
