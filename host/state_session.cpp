#include "host/state_session.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "exchange/home_folder_services.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/files/settings_file.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/files/state_file_lock.h"
#include "storage/flash/home_folder.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The folder a file's path names it in.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A path the session may keep its state in: a regular file or nothing yet,
// in a folder that can be written (a device such as /dev/zero, or a folder
// that is gone or read-only, is not).
bool IsUsableStatePath(const std::string& path) {
  platform::EntryStatus status;
  if (platform::StatEntry(path, status, true) == 0 && (status.isFolder || status.isSpecial)) return false;
  return platform::CanWriteInFolder(FolderOf(path));
}

// Renames file to the first free "NAME-N.qvz" beside path (never over a
// file, never the state file's own name); the name, or "" when none is free.
std::string KeepBeside(const std::string& file, const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? path.substr(0, dot) : path;
  for (int n = 1; n <= 9999; ++n) {
    const std::string candidate = base + "-" + std::to_string(n) + ".qvz";
    const int error = platform::RenameEntryNoReplace(file, candidate);
    if (error == 0) return candidate;
    if (error != EEXIST) return "";
  }
  return "";
}

}  // namespace

// Every writer of a state file holds its lock while it writes, and the
// caller holds that lock now, so no temporary file found belongs to a save
// that is still running.
void SettleStaleSaveFiles(const std::string& path, std::vector<std::string>& kept) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = FolderOf(path);
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries) != 0) return;
  for (const platform::FolderEntry& entry : entries) {
    if (entry.name.size() != prefix.size() + 6 || entry.name.compare(0, prefix.size(), prefix) != 0) continue;
    if (entry.status.isFolder || entry.status.isLink || entry.status.isSpecial) continue;
    const std::string stale = folder + "/" + entry.name;
    struct stat st {};
    if (::lstat(stale.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (IsWholeStateFile(stale)) {
      const std::string keep = KeepBeside(stale, path);
      if (!keep.empty()) {
        kept.push_back(keep);
        continue;
      }
    }
    platform::RemoveFileEntry(stale);
  }
}

StateSession OpenStateSession(FlashFileSystem& fs, const std::string& settings_folder) {
  StateSession session;
  session.settings_folder = settings_folder;
  platform::SettingsFile settings;
  if (!settings_folder.empty()) settings.Load(settings_folder + "/Settings.ini");
  // The home folder's lookup when the program installed it, else the
  // stored value.
  const std::string stored = settings.GetString("App", "HomeFolder", "");
  if (!stored.empty()) SetHomeFolder(stored);
  const std::string home = GetHomeFolder();
  shell::SetLanguageSetting(static_cast<uint32_t>(settings.GetInt("App", "Language", 1)));

  // The remembered document, else (or when it cannot hold a state file)
  // "default.qvz" in the home folder or the settings folder.
  session.path = settings.GetString("App", "LastDocumentPath", "");
  if (session.path.empty() || !IsUsableStatePath(session.path)) {
    const std::string folder = !home.empty() ? home : settings_folder;
    session.path = folder.empty() ? std::string() : folder + "/default.qvz";
  }
  NewCalculatorState(fs);
  // A file another calculator holds is neither read nor written: its
  // contents are that calculator's to save.
  auto inUse = [&session] {
    session.in_use = true;
    session.in_use_path = session.path;
    session.path.clear();
  };
  if (!session.path.empty() && !LockStateFile(session.path, &session.lock)) inUse();
  if (!session.path.empty()) SettleStaleSaveFiles(session.path, session.kept_saves);
  if (!session.path.empty() && Exists(session.path)) {
    if (LoadStateFile(fs, session.path) == 1) {
      session.loaded = true;
    } else {
      session.load_failed = true;
      session.damaged_path = session.path;
      session.path = exchange::MakeUniquePath(session.path, ".qvz");
      NewCalculatorState(fs);
      if (!session.path.empty() && !LockStateFile(session.path, &session.lock)) inUse();
    }
  }
  // A state file that may not be written is read and kept as it is: what
  // is done from now on is saved to a new file beside it, whichever way the
  // run ends, and the start says so.
  if (session.loaded && platform::IsReadOnlyFile(session.path) &&
      platform::CanWriteInFolder(FolderOf(session.path))) {
    const std::string next = exchange::MakeUniquePath(session.path, ".qvz");
    platform::FileLock lock;
    if (!next.empty() && LockStateFile(next, &lock)) {
      session.read_only_path = session.path;
      session.path = next;
      session.lock = std::move(lock);
    }
  }
  // A folder that may not be written (a read-only home folder) is said at
  // the start, not after a whole session that cannot be kept.
  if (!session.path.empty() && !platform::CanWriteInFolder(FolderOf(session.path)))
    session.unwritable_folder = FolderOf(session.path);
  // So is a settings folder that may not be written (where the state file's
  // path and the language are kept).
  if (!settings_folder.empty() && !platform::CanWriteInFolder(settings_folder))
    session.unwritable_settings_folder = settings_folder;
  fs.SetLoadFailed(false);
  shell::SystemDataVersionCheck();
  return session;
}

bool MoveStateSession(StateSession* session, const std::string& path, platform::FileLock* held) {
  if (session == nullptr || path.empty() || path == session->path) return true;
  if (held != nullptr && held->Held()) {
    session->lock = std::move(*held);
  } else if (!LockStateFile(path, &session->lock)) {
    return false;
  }
  session->path = path;
  return true;
}

std::string StateInUseText(const StateSession& session) {
  if (!session.in_use) return std::string();
  return StateFileInUseText(session.in_use_path) + ". This calculator closes without it.";
}

std::string StateLoadFailureText(const StateSession& session) {
  if (!session.load_failed) return std::string();
  std::string text = "The state file could not be read. A new calculator was started";
  text += session.path.empty() ? std::string(".") : " and is saved to " + session.path + ".";
  return text + " The old file is kept unchanged: " + session.damaged_path;
}

std::string StateStartNoticeText(const StateSession& session) {
  std::string text = StateLoadFailureText(session);
  for (const std::string& kept : session.kept_saves) {
    if (!text.empty()) text += " ";
    text += "The last save was interrupted before it replaced the state file; what it saved is kept: " + kept;
  }
  if (!session.read_only_path.empty()) {
    if (!text.empty()) text += " ";
    text += "The state file may not be written: " + session.read_only_path +
            ". It is kept unchanged; what is done in this calculator is saved to " + session.path + ".";
  }
  if (!session.unwritable_folder.empty()) {
    if (!text.empty()) text += " ";
    text += "The folder of the state file may not be written: " + session.unwritable_folder +
            ". What is done in this calculator cannot be saved when it closes.";
  }
  if (!session.unwritable_settings_folder.empty()) {
    if (!text.empty()) text += " ";
    text += "The settings folder may not be written: " + session.unwritable_settings_folder +
            ". The state file in use and the language are not remembered for the next start.";
  }
  return text;
}

int32_t SaveStateSession(FlashFileSystem& fs, const StateSession& session, int* host_error) {
  int error = 0;
  if (host_error != nullptr) *host_error = 0;
  if (session.path.empty()) return 0;
  if (SaveStateFile(fs, session.path, &error) == 1) return 1;
  if (host_error != nullptr) *host_error = error;
  // A file or folder that may not be written is "Locked or Protected"; any
  // other failure (a full disk, a folder gone) is the host's own, said with
  // the system's reason (StateSaveFailureText).
  return error == EACCES || error == EPERM || error == EROFS ? kStateFileProtected : 0;
}

std::string StateSaveFailureText(const std::string& path, int host_error) {
  return "Unable to save changes to " + path + ": " +
         (host_error != 0 ? std::strerror(host_error) : "the state could not be written") +
         ". OK closes without saving; Cancel goes back to the calculator.";
}

void FinishStateSession(const StateSession& session, bool saved) {
  if (session.settings_folder.empty() || session.in_use) return;
  platform::SettingsFile settings;
  const std::string file = session.settings_folder + "/Settings.ini";
  settings.Load(file);
  if (saved) settings.SetString("App", "LastDocumentPath", session.path);
  settings.SetInt("App", "Language", static_cast<int>(shell::GetLanguageSetting()));
  settings.Save(file);
}

bool CloseStateSession(FlashFileSystem& fs, const StateSession& session) {
  if (session.path.empty()) return false;
  const bool saved = SaveStateSession(fs, session) == 1;
  FinishStateSession(session, saved);
  return saved;
}
