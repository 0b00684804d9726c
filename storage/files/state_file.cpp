#include "storage/files/state_file.h"

#include <memory>
#include <set>

#include "storage/objects/calc_text.h"
#include "storage/files/checked_stream.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_name_sanitise.h"
#include "storage/files/memory_images.h"
#include "storage/hooks/setup_services.h"

namespace {

// What a state file holds, read into a separate file system first.
struct LoadedState {
  FlashFileSystem fs;
  bool memoryLoaded = false;
  uint32_t entries = 0;
  uint64_t totalSize = 0;
};

bool ReadRecords(CheckedStream& stream, uint16_t version, LoadedState& state) {
  FlashFolder* current = nullptr;
  uint8_t tag = 0;
  uint16_t folderCount = 0;  // announces the folders; nothing is reserved for it
  if (!stream.ReadU16(folderCount)) return false;
  bool more = stream.ReadU8(tag);
  while (more) {
    if (tag == 0 || tag > 6) return false;
    if (tag == kFlashFolderTag) {
      auto folder = std::make_unique<FlashFolder>();
      if (!folder->Load(stream)) return false;
      current = state.fs.FindFolder(folder->Name());
      if (current == nullptr) {
        if (++state.entries > FlashFileSystem::kMaxEntries + 1) return false;
        current = folder.get();
        state.fs.Folders().push_back(std::move(folder));
      }
    } else if (tag == kFlashFileTag) {
      // A file record before any folder record has no folder to go to; the
      // file is damaged rather than read out of step.
      if (current == nullptr) return false;
      auto file = std::make_unique<FlashFile>();
      if (!file->Load(stream)) return false;
      bool present = false;
      for (const auto& other : current->files) present = present || TextCompare(other->Name().c_str(), file->Name().c_str()) == 0;
      if (!present) {
        state.totalSize += file->Size();
        if (++state.entries > FlashFileSystem::kMaxEntries + 1 || state.totalSize > FlashFileSystem::kCapacity)
          return false;
        current->files.push_back(std::move(file));
      }
    } else if (version == kFlashImageVersion) {
      return false;  // tags 3 to 6 belong to whole states only
    } else if (tag == kMemorySectionTag) {
      if (!ReadMemorySection(state.fs, stream)) return false;
      state.memoryLoaded = true;
    } else if (tag == kChecksumTag) {
      // The checksum closes a whole state: its two digits are the last bytes
      // of the file, so that nothing cut off, replaced or appended goes
      // unnoticed.
      uint8_t expected = stream.Finish();
      uint8_t checksum = 0;
      if (stream.Remaining() != 2 || !stream.ReadU8(checksum) || checksum != expected) return false;
      return state.memoryLoaded;
    }
    more = stream.ReadU8(tag);
  }
  // Only a storage-memory image may end without a checksum.
  return version == kFlashImageVersion;
}

// A name made unique among `taken` by "~N" in front of a short extension.
std::string UniqueName(const std::string& name, const std::set<std::string>& taken) {
  size_t dot = name.rfind('.');
  size_t split = dot != std::string::npos && name.size() - dot <= 4 ? dot : name.size();
  for (unsigned n = 2;; ++n) {
    std::string candidate = name.substr(0, split) + "~" + std::to_string(n) + name.substr(split);
    if (taken.count(candidate) == 0) return candidate;
  }
}

// Sanitises the names of one list. A name that would become equal to
// another name of the list is made unique instead, so that no entry is
// dropped when the file is read again; a sanitised name too long to store
// is left as it was. Returns whether any name changed.
template <typename T>
bool SanitiseNames(std::vector<std::unique_ptr<T>>& list) {
  std::set<std::string> taken;
  for (const auto& element : list) taken.insert(element->Name());
  bool changed = false;
  for (const auto& element : list) {
    std::string name = element->Name();
    SanitiseFlashName(name);
    if (name == element->Name()) continue;
    taken.erase(element->Name());
    if (taken.count(name) != 0) name = UniqueName(name, taken);
    if (name.size() > kFlashMaxNameBytes) {
      taken.insert(element->Name());
      continue;
    }
    taken.insert(name);
    element->SetName(name);
    changed = true;
  }
  return changed;
}

}  // namespace

int SaveStateFile(FlashFileSystem& fs, const std::string& path, int* hostError) {
  CheckedStream stream(path, true);
  stream.WriteU16(kStateFileVersion);
  stream.WriteU16(static_cast<uint16_t>(fs.Folders().size()));
  bool written = stream.IsGood();
  for (const auto& folder : fs.Folders()) {
    if (!written) break;
    written = folder->Save(stream);
  }
  written = written && WriteMemorySection(fs, stream) == 1;
  if (written) {
    stream.WriteU8(kChecksumTag);
    stream.WriteU8(stream.Finish());
  } else {
    stream.MarkFailed();  // the half-written file is thrown away, the old one kept
  }
  stream.Close();
  if (hostError != nullptr) *hostError = stream.HostError();
  if (!stream.IsGood()) return 0;
  fs.SetModified(false);
  fs.SetLoadFailed(false);
  TakeMemorySnapshot(fs);
  return 1;
}

int LoadStateFile(FlashFileSystem& fs, const std::string& path) {
  LoadedState state;
  state.fs.Memory().SetBase(fs.Memory().Base());
  CheckedStream stream(path, false);
  uint16_t version = 0;
  bool loaded = stream.ReadU16(version) && (version == kFlashImageVersion || version == kStateFileVersion) &&
                ReadRecords(stream, version, state);
  stream.Close();
  if (!loaded) {
    if (!fs.Memory().HasBlock()) NewCalculatorState(fs);
    fs.SetLoadFailed(true);
    return 0;
  }
  fs.DestroyFolders();
  fs.Folders() = std::move(state.fs.Folders());
  if (state.memoryLoaded) {
    fs.Memory().Adopt(state.fs.Memory().Release());
    MakeMemoryCurrent(fs);
    SystemDataVersionCheck();
    LoadSetupFlags();
    TakeMemorySnapshot(fs);
  } else if (!fs.Memory().HasBlock()) {
    ResetMemory(fs);  // storage memory only, into a file system that had no main memory yet
  }
  fs.SetModified(false);
  fs.SetLoadFailed(false);
  return 1;
}

bool IsWholeStateFile(const std::string& path) {
  LoadedState state;
  CheckedStream stream(path, false);
  uint16_t version = 0;
  const bool whole = stream.ReadU16(version) && version == kStateFileVersion && ReadRecords(stream, version, state);
  stream.Close();
  return whole;
}

int OpenStateFile(FlashFileSystem& fs, const std::string& path) {
  DiscardAll(fs);
  NewCalculatorState(fs);
  if (!LoadStateFile(fs, path)) return 0;
  bool changed = SanitiseNames(fs.Folders());
  for (const auto& folder : fs.Folders()) changed = SanitiseNames(folder->files) || changed;
  if (!changed) return 1;
  return SaveStateFile(fs, path);
}
