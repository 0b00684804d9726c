// The state file of the desktop program: which file holds the calculator's
// state, loading it before the first run and saving it at program end.
//
// The file is `LastDocumentPath` in section App of "Settings.ini", else
// "default.qvz" in the home folder (the exchange layer's, when the program
// installed it, else `HomeFolder` of that section, else the settings folder). A missing file starts a fresh calculator. A file that
// exists but fails to load is never overwritten: the run starts fresh and
// the state is saved under a new name beside it ("NAME-1.qvz", "NAME-2.qvz",
// ..., none when all names to "NAME-9999.qvz" are taken), which becomes `LastDocumentPath`. Saving writes a new file and
// renames it over the old one; a temporary file of such a save that was
// never renamed (the program killed meanwhile), left beside the state file,
// is looked at when the next session opens (it holds the file's lock, so no
// save of another calculator can be running): a whole
// state (written and synced, killed only before its rename) is kept beside
// the state file under the next free "NAME-N.qvz" and the box at the start
// names it; anything else is removed.
//
// One calculator at a time keeps a state file: a session holds the lock of
// its file (the hidden lock file ".NAME.lock" beside it, removed when the
// session ends) for as long as it lives, and a session whose file is locked
// by another calculator reads nothing, is saved nowhere and says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"
#include "storage/files/state_file_lock.h"

class FlashFileSystem;

struct StateSession {
  std::string settings_folder;  // where "Settings.ini" lives (empty: none)
  std::string path;             // the state file the session saves to (empty while in use elsewhere)
  bool loaded = false;          // the file was read
  bool load_failed = false;     // the file exists but could not be read
  std::string damaged_path;     // that file, kept as it is (empty unless load_failed)
  bool in_use = false;          // another calculator holds the file
  std::string in_use_path;      // that file (empty unless in_use)
  platform::FileLock lock;      // the lock of path while the session lives
  std::vector<std::string> kept_saves;  // whole states of interrupted saves, kept under these names
  std::string unwritable_folder;        // the state file's folder when it may not be written (said at the start)
  std::string read_only_path;           // the state file read when it may not be written (path is then a new
                                        // file beside it; said at the start)
  std::string unwritable_settings_folder;  // settings_folder when it may not be written (said at the start)
};

// The temporary files "NAME.tmpXXXXXX" of saves of path that were never
// renamed into place (the saving program killed), looked at by a holder of
// path's lock: a whole state (killed between its sync and its rename) is
// kept as the next free "NAME-N.qvz" beside path, its name added to kept;
// the rest is removed.
void SettleStaleSaveFiles(const std::string& path, std::vector<std::string>& kept);
// Chooses the file, takes its lock and loads it into fs (a fresh state when
// it is missing, unreadable or in use by another calculator). The language
// setting is read too and selected.
StateSession OpenStateSession(FlashFileSystem& fs, const std::string& settings_folder);
// Moves the session to the state file at path (the exchange renamed the
// current document or made another one current) with its lock: the lock
// held (taken by the caller, moved into the session) or one taken now.
// False, and the session left on its file with its lock, when another
// calculator holds the file.
bool MoveStateSession(StateSession* session, const std::string& path, platform::FileLock* held = nullptr);
// The storage error code of a state file that may not be written ("Locked or
// Protected").
constexpr int32_t kStateFileProtected = 50;

// What the box at the start says when the state file could not be read
// (empty when it was): that it could not be read, that a new calculator
// was started, where that one is saved and where the old file is kept.
std::string StateLoadFailureText(const StateSession& session);
// The whole box at the start: the failure above, then where the states of
// interrupted saves were kept, then that the state file's folder and the
// settings folder may not be written; empty when there is nothing to say.
std::string StateStartNoticeText(const StateSession& session);
// The title of that box.
constexpr const char* kStateLoadFailureTitle = "State File";
// What the box at the start says when another calculator holds the state
// file (empty when none does): that the file is in use and this window
// closes without it.
std::string StateInUseText(const StateSession& session);
// Saves the state: 1 when the file was written, else the storage error code
// of the failure (kStateFileProtected, or 0 for any other, the host's own
// failure), with the system's errno in host_error when given.
int32_t SaveStateSession(FlashFileSystem& fs, const StateSession& session, int* host_error = nullptr);
// The host's box for a save that failed for a reason of its own (a full
// disk): "Unable to save changes to PATH: REASON." and what OK and Cancel do.
std::string StateSaveFailureText(const std::string& path, int host_error);
// Writes `LastDocumentPath` (when saved) and `Language` back.
void FinishStateSession(const StateSession& session, bool saved);
// Both: saves the state and writes the settings back; true when the file
// was written.
bool CloseStateSession(FlashFileSystem& fs, const StateSession& session);
