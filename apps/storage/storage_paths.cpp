// The storage screen over the storage memory and the flash drive: the start
// path from the caller's folder, the path line, entering and leaving
// folders, the reload with the over-200-files warning, and the choices that
// open and save a file there.
#include <string>
#include <vector>

#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_popups.h"
#include "apps/storage/storage_texts.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/file_list/line_visitors.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/screens/folder_listing.h"
#include "storage/flash/notebook_names.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/flash/screens/remembered_storage_names.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "system/messages.h"

namespace {

constexpr char kEllipsis[] = "\xEE\x8F";
constexpr int32_t kMaxDepth = 3;

// The device of a root's storage operations: the storage memory for root 8,
// the flash drive (the home folder) for the others.
int DeviceOfRoot(int32_t root) { return root; }

// Both parts are optional: ("A\B", "x") gives the prefix and A\B\x, ("A", "") the folder itself
// without a trailing backslash, ("", "x") a name directly under the root.
std::u16string FlashPathOf(const std::string& path, const std::string& name) {
  std::string text = kFlashPrefix;
  if (!path.empty()) text += path;
  if (!name.empty()) text += (path.empty() ? "" : "\\") + name;
  return WidenText(text);
}

// Counts components, one more than the backslashes: "" is 0, "A" is 1, "A\B" is 2. A trailing
// backslash would count as a further level.
int32_t DepthOf(const std::string& path) {
  if (path.empty()) return 0;
  int32_t depth = 1;
  for (char c : path)
    if (c == '\\') ++depth;
  return depth;
}

// Whether "\\fls0\" + path names an existing folder of the root's storage.
bool StorageFolderExists(int32_t root, const std::string& path) {
  if (path.empty()) return true;
  if (root == kStorageMemoryDevice) {
    // The storage memory has one level of folders, so a path with a backslash cannot name one. The
    // compare below is exact, case included; InitStoragePath strips .SHF beforehand.
    if (path.find('\\') != std::string::npos) return false;
    for (const std::string& folder : FillNotebookFolderNames())
      if (folder == path) return true;
    return false;
  }
  FlashPath flash;
  FlashEntryInfo info;
  // The kind of an entry sits in the low five bits of type; without the mask other set bits would
  // spoil the compare.
  return flash.GetEntryInfoOnDevice(FlashPathOf(path, "").c_str(), DeviceOfRoot(root), &info) == 0 &&
         (info.type & 0x1F) == kFlashTypeFolder;
}

// Whether the file path\name exists in the root's storage.
bool StorageFileExists(int32_t root, const std::string& path, const std::string& name) {
  // Tested before the suffix is added, since an empty name would otherwise become a lookup for the
  // suffix alone.
  if (name.empty()) return false;
  FlashPath flash;
  FlashEntryInfo info;
  std::string file = name;
  if (root == kStorageMemoryDevice) NormaliseSuffix(file, ".WSX");
  std::string folder = path;
  if (root == kStorageMemoryDevice && !folder.empty()) NormaliseSuffix(folder, ".SHF");
  return flash.GetEntryInfoOnDevice(FlashPathOf(folder, file).c_str(), DeviceOfRoot(root), &info) == 0 &&
         (info.type & 0x1F) != kFlashTypeFolder;
}

bool IsTooLong(const std::string& path) { return path.size() > kStoragePathLimit; }

// Raises a to z and leaves other bytes alone, so names that differ in the case of an accented
// letter stay different.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// path_ and depth_ are set as a pair here and in EnterFolder: depth_ is the number of components
// in path_.
void StorageManager::InitStoragePath() {
  path_.clear();
  depth_ = 0;
  if (folder_.IsEmpty()) {
    folder_.Assign("");
    // Without a folder the item is looked up at the root, but just for kinds 6 and 7 and the
    // storage memory; otherwise the name is kept unchecked. A missing item also clears the
    // remembered name, held in rememberedName_ for the storage memory and through
    // SetRememberedStorageName for other roots.
    if ((kind_ == 6 || kind_ == 7 || root_ == kStorageMemoryDevice) &&
        !StorageFileExists(root_, path_, item_.Text())) {
      item_.Assign("");
      if (root_ == kStorageMemoryDevice) {
        rememberedName_.clear();
      } else {
        SetRememberedStorageName("");
      }
    }
  } else {
    // The caller's folder is the start path when it names an existing
    // folder at most three levels down; otherwise the screen starts at the
    // root with both names cleared.
    std::string folder = folder_.Text();
    if (root_ == kStorageMemoryDevice) StripSuffix(".SHF", folder);
    const int32_t depth = DepthOf(folder);
    // Depth and length are tested before the device is asked. A good folder is kept even if its
    // file is missing; then the item and rememberedName_ are cleared.
    if (depth <= kMaxDepth && !IsTooLong(folder) && StorageFolderExists(root_, folder)) {
      path_ = folder;
      depth_ = depth;
      if (!StorageFileExists(root_, path_, item_.Text())) {
        item_.Assign("");
        rememberedName_.clear();
      }
    } else {
      folder_.Assign("");
      item_.Assign("");
      rememberedName_.clear();
      SetRememberedStorageName("");
    }
  }
  fileLevel_ = depth_ >= 1 ? 1 : 0;
  PathLabel();
}

void StorageManager::PathLabel() {
  std::string text = path_.empty() ? std::string("\\ ") + StorageText(kMsgRootDirectory) : "\\" + path_;
  // Eleven pixels are left free; a text exactly as wide as the rest still fits.
  const int width = outer.Width() - 11;
  auto wide = [&](const std::string& t) {
    const int16_t w = PegTextWidth(t.c_str(), 0);
    return w > width;
  };
  if (!path_.empty() && wide(text)) {
    // "\…\" and as many trailing components as fit; the ellipsis alone
    // when not even the last one does.
    std::vector<std::string> parts;
    // Splits at the backslashes: "A\B\C" gives A, B and C, the last added after the loop since no
    // backslash follows it.
    size_t start = 0;
    for (size_t at; (at = path_.find('\\', start)) != std::string::npos; start = at + 1)
      parts.push_back(path_.substr(start, at - start));
    parts.push_back(path_.substr(start));
    std::string tail;
    std::string shortened = kEllipsis;
    // Runs from the last component to the front and stops at the first text that is too wide. With
    // A\B\C it tries the ellipsis with \C, then with \B\C; if the second does not fit, the first
    // is kept. Testing i before the decrement lets the unsigned index reach 0 without wrapping
    // inside the loop.
    for (size_t i = parts.size(); i-- > 0;) {
      const std::string candidate = "\\" + parts[i] + tail;
      if (wide(std::string("\\") + kEllipsis + candidate)) break;
      tail = candidate;
      shortened = std::string("\\") + kEllipsis + tail;
    }
    text = shortened;
  }
  pathLine_ = text;
  if (nameLine_ != nullptr) {
    nameLine_->SetText(pathLine_.c_str());
    if (nameLine_->parent == this && IsVisible()) {
      nameLine_->Invalidate();
      nameLine_->Draw();
    }
  }
}

std::string StorageManager::EntryText() const {
  if (entry_ == nullptr || entry_->GetMathWindow() == nullptr) return "";
  QVString text;
  entry_->GetMathWindow()->GetLinearText(text, false);
  return text.Text();
}

void StorageManager::SetEntryText(const char* text) {
  if (entry_ == nullptr || entry_->GetMathWindow() == nullptr) return;
  MathWindowQV* editor = entry_->GetMathWindow();
  // An unchanged text is left alone, which keeps the cursor where it is; a new one moves it to the
  // end. Null counts as empty.
  if (EntryText() == (text != nullptr ? text : "")) return;
  editor->SetText(text != nullptr ? text : "");
  editor->PlaceCursorAtEnd();
  if (IsVisible()) {
    entry_->Invalidate();
    entry_->Draw();
  }
}

// An empty entry gives false without a box, a backslash gives false after one.
bool StorageManager::CheckEntryName() {
  const std::string text = EntryText();
  if (text.empty()) return false;
  if (text.find('\\') != std::string::npos) {
    shell::ShowMessageBox(StorageText(kMsgErrorTitle), StorageText(kMsgInvalidName), shell::kBoxStyleError);
    return false;
  }
  return true;
}

// Both directions change path_ and depth_ together and then share the tail, which takes folder
// name, label and list from them. A refusal returns before either is changed.
void StorageManager::EnterFolder(QVLineItem* line, bool enter) {
  if (!storage_) return;
  if (enter) {
    if (line == nullptr) return;
    if (depth_ >= kMaxDepth) {
      StorageErrorBox(kMsgSubFolders);
      return;
    }
    const std::string name = line->OperationName();
    const std::string next = path_.empty() ? name : path_ + "\\" + name;
    if (IsTooLong(next)) {
      StorageErrorBox(kMsgTooManyLevels);
      return;
    }
    path_ = next;
    ++depth_;
  } else if (depth_ > 0) {
    // "A\B" becomes "A"; "A", having no backslash, becomes the empty root path.
    const size_t at = path_.rfind('\\');
    path_ = at == std::string::npos ? std::string() : path_.substr(0, at);
    --depth_;
  } else {
    if (root_ == 4 || root_ == 5 || root_ == 6) {
      if (QVLineItem* current = list_->FindItem(folder_.Text(), false, false)) list_->SelectItem(current);
      UpdateNameLine();
    }
    return;
  }
  fileLevel_ = depth_ >= 1 ? 1 : 0;
  SetFolderName(path_.c_str());
  SetItemName("");
  PathLabel();
  ReloadChecked(true);
  // OpenFromStorage enters a selected folder only in state kSelectIdle, so a list just rebuilt
  // does not lead it straight into another folder.
  list_->selectState = kSelectRebuilt;
  FocusEntryLine();
  SetEntryText("");
}

void StorageManager::ReloadChecked(bool warn) {
  // Cleared before ReloadList and read after it, so the warning speaks of this listing and not of
  // an earlier one.
  listedOver200_ = 0;
  ReloadList(path_.c_str());
  if (warn && listedOver200_ != 0) StorageErrorBox(kMsgOver200Files);
  list_->Resize(list_->outer);
  ResizeLineVisitor(list_).Visit(list_);
  if (IsVisible()) {
    list_->Invalidate();
    list_->Draw();
  }
  UpdateNameLine();
}

void StorageManager::OpenFromStorage() {
  if (!CheckEntryName()) {
    // Kind 17 takes a folder as its answer: without a usable name it ends with OK and path_ as the
    // folder, while other kinds stay on the screen.
    if (kind_ == 17) {
      SetFolderName(path_.c_str());
      EndWith(kButtonOk);
    }
    return;
  }
  const std::string name = EntryText();
  std::string folder = path_;
  std::string file = name;
  if (root_ == kStorageMemoryDevice) {
    if (!folder.empty()) NormaliseSuffix(folder, ".SHF");
    NormaliseSuffix(file, ".WSX");
  }
  FlashPath flash;
  FlashEntryInfo info;
  const int found = flash.GetEntryInfoOnDevice(FlashPathOf(folder, file).c_str(), DeviceOfRoot(root_), &info);
  // A name that belongs to a folder does not end the screen; the selected folder is entered
  // instead, provided the list is idle.
  if (found == 0 && (info.type & 0x1F) == kFlashTypeFolder) {
    QVLineItem* selected = list_->SelectedLine();
    if (selected != nullptr && selected->IsFolder() && selected->IsSelected() && list_->selectState == kSelectIdle)
      EnterFolder(selected, true);
    return;
  }
  if (found != 0) {
    refillSuppressed_ = 1;
    shell::ShowErrorBox(kErrorNotFound, 0);
    refillSuppressed_ = 0;
    return;
  }
  if (root_ == kStorageMemoryDevice) rememberedName_ = name;
  SetFolderName(folder.c_str());
  SetItemName(file.c_str());
  // The flash file dialog's setters drop the notebook extensions; the
  // caller's strings get them.
  folder_.Assign(folder.c_str());
  item_.Assign(file.c_str());
  EndWith(kButtonOk);
}

void StorageManager::SaveToStorage() {
  if (root_ == kStorageMemoryDevice && depth_ == 0) {
    // A folder chosen on the top level is the one saved in, under the
    // name typed.
    QVLineItem* selected = list_->SelectedLine();
    if (selected == nullptr || !selected->IsFolder() || !selected->IsSelected()) {
      StorageErrorBox(kMsgSelectFolder);
      return;
    }
    // EnterFolder empties the entry line, so the typed name is kept and put back afterwards. A
    // depth still at 0 means that the folder was refused and there is nowhere to save.
    const std::string typed = EntryText();
    EnterFolder(selected, true);
    if (depth_ == 0) return;
    SetEntryText(typed.c_str());
  }
  std::string name = EntryText();
  if (name.empty()) return;
  auto invalid = [&] {
    refillSuppressed_ = 1;
    shell::ShowErrorBox(kErrorInvalidName, 0);
    refillSuppressed_ = 0;
  };
  if (name.find('\\') != std::string::npos || !IsTidyEntryName(name, 0) || !HasNoHostForbiddenChar(name, false)) {
    invalid();
    return;
  }
  // Four roots have a fixed extension: at root 2 "data" becomes "data.qvz". The empty string skips
  // the step, and a 0 from AppendExtensionIfMissing is treated as an invalid name.
  const char* extension = root_ == 9 ? ".q2p" : root_ == 10 ? ".q2b" : root_ == 2 ? ".qvz" : root_ == 11 ? ".csv" : "";
  if (extension[0] != 0 && AppendExtensionIfMissing(name, extension) == 0) {
    invalid();
    return;
  }
  if (root_ == kStorageMemoryDevice && IsReservedStorageName(path_.c_str(), name.c_str(), kErrorInvalidName)) return;
  // name already carries its extension here and is compared in full, a to z without regard to
  // case: "Data.qvz" meets "DATA.QVZ".
  const std::string upper = Upper(name);
  for (PegThing* c = list_->first_child; c != nullptr; c = c->next) {
    if (!IsLineItem(c)) continue;
    auto* line = static_cast<QVLineItem*>(c);
    if (Upper(line->Name()) != upper) continue;
    // A folder of that name cannot be overwritten. For a file the user is asked first; in the
    // storage memory a locked file is refused even after consent.
    if (line->IsFolder()) {
      invalid();
      return;
    }
    if (AskStorageOverwrite(name) != kStorageAnswerOk) return;
    if (root_ == kStorageMemoryDevice && line->IsLocked() != 0) {
      StorageErrorBox(kMsgLocked);
      return;
    }
    break;
  }
  // Nothing is written here: the screen ends with the save button's id and leaves the target in
  // folder_ and item_. The storage memory remembers the name without the suffix, other roots with
  // their extension.
  std::string folder = path_;
  std::string file = name;
  if (root_ == kStorageMemoryDevice) {
    rememberedName_ = name;
    NormaliseSuffix(folder, ".SHF");
    NormaliseSuffix(file, ".WSX");
  } else {
    SetRememberedStorageName(name.c_str());
  }
  folder_.Assign(folder.c_str());
  item_.Assign(file.c_str());
  EndWith(kStorageButtonSave);
}

void StorageManager::ViewSelectedPicture() {
  QVLineItem* line = list_->SelectedLine();
  if (line == nullptr || line->IsFolder()) return;
  FlashPathSet reader;
  PictureBitmap picture;
  const PictureRect whole{0, 0, kPictureMaxSide - 1, kPictureMaxSide - 1};
  const int code = reader.LoadPictureBitmap(FlashPathOf(path_, line->OperationName()).c_str(), whole, 0, 0, -1,
                                            &picture, nullptr);
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  RunViewBitmapPopup(StorageText(kMsgPreview), picture);
}

// True means that the box for code has been shown, so callers just stop. Suffixes are stripped and
// a to z compared without regard to case, so "main.SHF" and "Main" are the same folder. Null reads
// as empty and does not match.
bool StorageManager::IsReservedStorageName(const char* folder, const char* name, int32_t code) {
  std::string item = name != nullptr ? name : "";
  StripSuffix(".WSX", item);
  std::string in = folder != nullptr ? folder : "";
  StripSuffix(".SHF", in);
  if (Upper(in) != "MAIN" || Upper(item) != "WORKSHEAF SAVE") return false;
  shell::ShowErrorBox(code, 0);
  return true;
}
