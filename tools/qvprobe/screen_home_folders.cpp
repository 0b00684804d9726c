/*
 * Copies files between a host directory and the folders of the storage memory.
 * LoadHomeStorageFolders goes one level deep into sub-folders with the right ending and replaces
 * storage files of the same name; SaveHomeStorageFolders writes the storage folders back through
 * work files. Both stop at the first file that fails, and what was copied before it stays.
 */
#include "tools/qvprobe/screen_home_folders.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"

namespace {

namespace fs = std::filesystem;

// Takes the ending in either case and wants at least one character before it: main.shf passes,
// .SHF alone does not.
bool EndsWithShf(const std::string& name) {
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == ".SHF";
}

// A storage name that can be one component of a host path.
bool IsPlainComponent(const std::string& name) {
  // A slash would split the name into two components and a zero byte would end the path early.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

bool LoadHomeStorageFolders(const std::string& dir, std::string* error) {
  std::error_code ec;
  // A directory that does not exist yet is no error: there is nothing to load.
  if (!fs::is_directory(dir, ec)) return true;
  FlashFileSystem& storage = FlashGetFileSystem();
  for (const fs::directory_entry& folder : fs::directory_iterator(dir, ec)) {
    const std::string folderName = folder.path().filename().string();
    if (!folder.is_directory(ec) || folder.is_symlink(ec) || !EndsWithShf(folderName)) continue;
    if (storage.FindFolder(folderName) == nullptr && storage.CreateFolder(folderName) < 0) {
      *error = "cannot make storage folder " + folderName;
      return false;
    }
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path(), ec)) {
      if (!file.is_regular_file(ec) || file.is_symlink(ec)) continue;
      const std::string path = folderName + "\\" + file.path().filename().string();
      std::ifstream in(file.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The file is opened for appending below, so an old one of this name has to go first.
      storage.Delete(path);
      // The handle stays -1 when the file cannot be created, and the write is then skipped.
      const int handle = storage.CreateFile(path, false) >= 0 ? storage.Open(path, kFlashModeAppend) : -1;
      const bool written = handle > 0 && storage.Write(handle, bytes.data(), static_cast<uint32_t>(bytes.size()),
                                                       -1) == static_cast<int>(bytes.size());
      // Closed before the result is looked at, so a failed write leaves no handle open.
      if (handle > 0) storage.Close(handle);
      if (!written) {
        *error = "cannot read " + file.path().string() + " into the storage memory";
        return false;
      }
    }
  }
  // Filling the storage from DIR does not count as a change to it.
  storage.SetModified(false);
  return true;
}

bool SaveHomeStorageFolders(const std::string& dir, std::string* error) {
  std::error_code ec;
  for (const auto& folder : FlashGetFileSystem().Folders()) {
    if (folder->files.empty() || !IsPlainComponent(folder->Name())) continue;
    const fs::path target = fs::path(dir) / folder->Name();
    // A failure here is not tested; it shows when the work file cannot be opened.
    fs::create_directories(target, ec);
    for (const auto& file : folder->files) {
      if (!IsPlainComponent(file->Name())) continue;
      const fs::path path = target / file->Name();
      // The work file lies in the target folder, so the rename stays within one directory and puts
      // the new file in place of the old in one step. The stream's own block closes it before the
      // rename.
      const fs::path work = target / (file->Name() + ".part");
      {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file->data.data()), static_cast<std::streamsize>(file->data.size()));
        if (!out) {
          fs::remove(work, ec);
          *error = "cannot write " + path.string();
          return false;
        }
      }
      fs::rename(work, path, ec);
      if (ec) {
        fs::remove(work, ec);
        *error = "cannot write " + path.string();
        return false;
      }
    }
  }
  return true;
}
