/*
 * Builds the file screen and runs it until a button ends it, in two forms chosen by the
 * constructor: main memory, with items nested under their folders, and storage memory (storage_
 * set), with a path line and a separate entry line. HandleMessage turns keys, clicks and line
 * selections into changes of folder_ and item_ or into file actions. ReloadList rebuilds the lines
 * and ends in RefreshStatus and UpdateNameLine, which bring the shown names back into step with
 * the selection. EndWith closes the screen through the message queue.
 */
#include "apps/storage/storage_manager.h"

#include <cstring>

#include "apps/storage/storage_artwork.h"
#include "apps/storage/storage_texts.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/files_screen.h"
#include "framework/file_list/line_visitors.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_peg_string.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/qv_window.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "platform/host_display.h"
#include "storage/flash/screens/remembered_storage_names.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/windows/status_bar.h"
#include "guikit/widgets/windows/title_bar.h"
#include "storage/files/compressable_file_system.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "storage/flash/flash_path.h"
#include "platform/host_display.h"

namespace {

// FillFolderList scans these indexes with both ends included, 2 to 89, which makes 88 possible
// folders.
constexpr uint32_t kFirstUserFolder = 2;
constexpr uint32_t kLastUserFolder = 89;
// The field is added and written under this same number, in ReplaceStatusBar and UpdateNameLine.
constexpr uint16_t kStatusField = 2;
// Marks the clicked signal that EndWith sends (word 1 of the message).
constexpr uint32_t kEndWithMark = 0x454E4457;

// The storage memory's Save screen (a Worksheaf notebook saved).
constexpr int32_t kStorageMemorySaveKind = 11;

// A Save in portrait stands above the soft keyboard, which opens on its
// letters page for the name. The landscape screen leaves only about 105
// pixels above the keyboard, too few for the tool bar, list, name line and buttons:
// there a Save takes the module area, as an Open does, and leaves the
// keyboard as it was.
bool SavesAboveKeypad(int32_t kind) { return kind == kFilesSave && !platform::IsLandscapeScreen(); }

// The menus of the menu bars A to H: "View", "Search", "All" and "File" in
// their variants.
constexpr PegMenuDescription kEnd = {nullptr, -1, 0, 0, nullptr};
constexpr PegMenuDescription Item(int32_t text, uint16_t id, uint16_t style = kMenuEnabled) {
  return {nullptr, text, id, style, nullptr};
}
constexpr uint16_t kCheckOff = kMenuEnabled | kMenuCheckItem;
constexpr uint16_t kCheckOn = kMenuEnabled | kMenuCheckItem | kMenuChecked;

// The menu arrays are passed as bare pointers without a length, so each one has to end with kEnd.
const PegMenuDescription kFileMenuFull[] = {
    Item(kMsgCreateFolder, kStorageCmdCreateFolder), Item(kMsgMove, kStorageCmdMove),
    Item(kMsgUnlock, kStorageCmdUnlock),             Item(kMsgLock, kStorageCmdLock),
    Item(kMsgRename, kStorageCmdRename),             Item(kMsgDelete, kStorageCmdDelete),
    kEnd,
};
const PegMenuDescription kFileMenuRename[] = {
    Item(kMsgCreateFolder, kStorageCmdCreateFolder), Item(kMsgRename, kStorageCmdRename),
    Item(kMsgDelete, kStorageCmdDelete), kEnd,
};
const PegMenuDescription kFileMenuCreate[] = {Item(kMsgCreateFolder, kStorageCmdCreateFolder), kEnd};
// The two View menus differ only in which entry starts ticked. The bar picked for a kind has to
// agree with the listView_ that the storage constructor sets: kind 3 gets bar C with Detail ticked
// and listView_ 0.
const PegMenuDescription kViewListMenu[] = {Item(kMsgListView, kStorageCmdListView, kCheckOn),
                                            Item(kMsgDetailView, kStorageCmdDetailView, kCheckOff), kEnd};
const PegMenuDescription kViewDetailMenu[] = {Item(kMsgListView, kStorageCmdListView, kCheckOff),
                                              Item(kMsgDetailView, kStorageCmdDetailView, kCheckOn), kEnd};
const PegMenuDescription kAllMenu[] = {Item(kMsgDeselectAll, kStorageCmdDeselectAll),
                                       Item(kMsgSelectAll, kStorageCmdSelectAll), kEnd};

// A heading has id 0 and so no command of its own. It keeps only a pointer to its entries, which
// therefore have to be arrays that stay alive.
constexpr PegMenuDescription Sub(int32_t text, const PegMenuDescription* menu) {
  return {nullptr, text, 0, kMenuEnabled, menu};
}
const PegMenuDescription kSearch = Item(kMsgSearch, kStorageCmdSearch);

const PegMenuDescription kMenuBarA[] = {Sub(kMsgView, kViewListMenu), kSearch, Sub(kMsgAll, kAllMenu),
                                        Sub(kMsgFile, kFileMenuCreate), kEnd};
const PegMenuDescription kMenuBarB[] = {kSearch, Sub(kMsgFile, kFileMenuFull), kEnd};
const PegMenuDescription kMenuBarC[] = {Sub(kMsgView, kViewDetailMenu), kSearch, Sub(kMsgAll, kAllMenu),
                                        Sub(kMsgFile, kFileMenuRename), kEnd};
const PegMenuDescription kMenuBarD[] = {Sub(kMsgView, kViewListMenu), kSearch, Sub(kMsgFile, kFileMenuRename), kEnd};
const PegMenuDescription kMenuBarF[] = {Sub(kMsgView, kViewListMenu), kSearch, Sub(kMsgFile, kFileMenuCreate), kEnd};
const PegMenuDescription kMenuBarG[] = {Sub(kMsgView, kViewListMenu), kSearch, Sub(kMsgAll, kAllMenu),
                                        Sub(kMsgFile, kFileMenuFull), kEnd};
const PegMenuDescription kMenuBarH[] = {Sub(kMsgView, kViewListMenu), kSearch, Sub(kMsgAll, kAllMenu),
                                        Sub(kMsgFile, kFileMenuCreate), kEnd};

// The menu bar of a kind.
const PegMenuDescription* MenuBarOfKind(int32_t kind) {
  switch (kind) {
    case 5: return kMenuBarA;
    case 6: case 7: return kMenuBarF;
    case 3: return kMenuBarC;
    case 8: case 9: return kMenuBarD;
    case 13: case 14: case 17: case 18: case 19: case 20: case 21: return kMenuBarD;  // E is as D
    case 16: return kMenuBarH;
    case 10: case 11: case 12: return kMenuBarG;
    default: return kMenuBarB;
  }
}

// Names in memory records fill up to 8 bytes and have no closing zero when all 8 are used. strnlen
// stops at 8, so "main" gives 4 characters and a full name gives 8 without reading into the next
// field.
std::string FieldName(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 8));
}

bool IsWshf(const std::string& name) {
  return LineNamesEqual(name.c_str(), "Wshf", true);
}

// The first status bar among the top-level windows and their descendants.
PegStatusBar* FindStatusBar(PegThing* in) {
  for (PegThing* c = in != nullptr ? in->first_child : nullptr; c != nullptr; c = c->next) {
    if (auto* bar = dynamic_cast<PegStatusBar*>(c)) return bar;
    if (PegStatusBar* inner = FindStatusBar(c)) return inner;
  }
  return nullptr;
}

}  // namespace

// Adds the line at the end of the list, below its last line.
void AppendStorageLine(QVFileList* list, QVLineItem* line, int* top) {
  int y = list->client.top;
  if (top != nullptr) {
    y = *top;
  } else {
    for (PegThing* c = list->first_child; c != nullptr; c = c->next)
      if (IsLineItem(c)) y = c->outer.bottom + 1;
  }
  const int h = line->outer.Height();
  // Rectangles include their last row: a line of height 20 placed at 60 covers 60 to 79, and top
  // moves on to 80.
  line->Resize(PegRect::Make(list->client.left, y, list->client.right, y + h - 1));
  list->AddChildToEnd(line, false);
  if (top != nullptr) *top = y + h;
}

const char* StorageManager::StatusPrefix() { return "Dir:"; }

const PegMenuDescription* StorageManager::MenuBarOf(int32_t kind) { return MenuBarOfKind(kind); }

// The main memory form. The order matters: the window gets its size first, because the tool bar,
// list and name line are all placed from the client rectangle that results.
StorageManager::StorageManager(QVString& item, QVString& folder, int32_t kind, uint8_t itemType)
    : QVDialog(nullptr, nullptr, 4, SavesAboveKeypad(kind) ? 8 : 2),
      item_(item),
      folder_(folder),
      kind_(kind),
      itemType_(itemType) {
  // Owned by this object: the destructor deletes it, and so does SetFileSystem when it puts
  // another in its place.
  fileSystem_ = new QVZMCSFileSystem(itemType, 0);
  if (kind == 0 || kind == 1 || kind == 2 || kind == 5) ReplaceStatusBar();
  BuildMenuBar();
  AddChild(new PegTitle(StorageText(kMsgFiles), 0x880), false);
  PegRect area = SavesAboveKeypad(kind) ? QVMainFrame::GetAreaAboveKeypad() : QVMainFrame::ModuleArea();
  area.top = static_cast<int16_t>(area.top + 2);
  // In landscape the module area leaves the list below the tool bar room
  // for a line and a half; from the screen's top it shows a few more, for
  // a Save as for an Open.
  if (platform::IsLandscapeScreen()) area.top = 0;
  // The qualified call goes past this class's own Resize, which moves children that are not built
  // yet at this point.
  PegWindow::Resize(area);
  RemoveStatus(0x18);
  UpdateClientRect();
  BuildToolbar();
  // An Open with no folder starts in "main", keeping the item name.
  if (folder_.IsEmpty()) {
    const QVString keep = item_;
    item_ = keep;
    folder_.Assign("main");
  }
  const PegRect c = client;
  // 72 pixels are kept for the name line and buttons. An export shows no name line and gives 15 of
  // them to the list: with a client bottom of 200 the list ends at 128, or at 143 for an export.
  const int bottom = c.bottom - 72 + (kind == kFilesExport ? 15 : 0);
  list_ = new QVFileWindow(PegRect::Make(c.left + 3, c.top + 43, c.right - 3, bottom), this, 0, kFrameThin);
  list_->SetScrollMode(kScrollVAuto | kScrollContinuous);
  AddChild(list_, false);
  const int h = 24;
  nameLine_ = new QVPegString(PegRect::Make(c.left + 3, bottom + 2, c.right - 3, bottom + 2 + h), item_.Text(),
                              kStorageNameLineId, 0x8108, 8, 1);
  // The name line exists for an export too, because Execute refuses to run without one, but it is
  // not added to the window. The destructor and the focus and drawing code therefore check its
  // parent.
  if (kind != kFilesExport) {
    AddChild(nameLine_, false);
    SetFocusTarget(nameLine_);
  }
  BuildButtons();
}

// The storage memory form. It sets storage_ before anything is built, since methods shared with
// the other form branch on it.
StorageManager::StorageManager(QVString& item, QVString& folder, int32_t kind, uint8_t itemType, int32_t root,
                               StorageManager* owner)
    : QVDialog(nullptr, nullptr, 4, 2),
      item_(item),
      folder_(folder),
      kind_(kind),
      itemType_(itemType) {
  storage_ = true;
  owner_ = owner;
  // A negative root means that the kind decides. Kinds 10, 11 and 12 use the memory device even
  // when the caller passes another root.
  root_ = root >= 0 ? root : RootForKind(kind);
  if (kind == 10 || kind == 11 || kind == 12) root_ = kStorageMemoryDevice;
  listView_ = kind == 3 ? 0 : 1;
  nameLimit_ = (kind == 5 || (kind >= 9 && kind <= 12)) ? 20 : 244;
  // Only a folder name of at most 20 bytes is remembered, the same figure as the name limit of
  // these kinds.
  if ((kind == 5 || (kind >= 9 && kind <= 12)) && folder_.ByteLength() < 21) rememberedFolder_ = folder_.Text();
  fileSystem_ = new QVZMCSFileSystem(itemType, 0);
  if (kind == 5) ReplaceStatusBar();
  BuildMenuBar();
  AddChild(new PegTitle(StorageText(kMsgFiles), 0x880), false);
  PegRect area = QVMainFrame::ModuleArea();
  area.top = static_cast<int16_t>(area.top + 2);
  // The landscape module area is 219 pixels high, which left the list
  // below the tool bar, path and name lines 6 pixels: from the screen's top
  // to the status bar it shows a few lines.
  if (platform::IsLandscapeScreen()) area.top = 0;
  PegWindow::Resize(area);
  RemoveStatus(0x18);
  UpdateClientRect();
  BuildToolbar();
  // The path has to be set up before the layout, which shows it in the path line.
  InitStoragePath();
  BuildStorageLayout();
  BuildButtons();
}

// Stacks path line, list and entry line. With a client top of 60 the path line covers 100 to 122
// and the list starts at 133; the 76 pixels below the list are for the entry line and the buttons.
void StorageManager::BuildStorageLayout() {
  const PegRect c = client;
  const int lineTop = c.top + 40;
  const int lineHeight = 22;
  // Called before the path line is made, because that line starts with the text in pathLine_.
  PathLabel();
  nameLine_ = new QVPegString(PegRect::Make(c.left + 3, lineTop, c.right - 3, lineTop + lineHeight),
                              pathLine_.c_str(), kStorageNameLineId, 0xA008, 1365, 1);
  AddChild(nameLine_, false);
  const int listTop = lineTop + lineHeight + 11;
  const int bottom = c.bottom - 76;
  list_ = new QVFileWindow(PegRect::Make(c.left + 3, listTop, c.right - 3, bottom), this, 0, kFrameThin);
  list_->SetScrollMode(kScrollVAuto);
  AddChild(list_, false);
  const int top = bottom + 2;
  entry_ = new TabArrowMathWindowQV(PegPackPoint(static_cast<int16_t>(c.left + 3), static_cast<int16_t>(top)),
                                    PegPackPoint(static_cast<int16_t>(c.right - 3), static_cast<int16_t>(top + 24)),
                                    kLineAlignLeft, kStorageEntryContainerId, 0, 0, 0, static_cast<int16_t>(nameLimit_),
                                    static_cast<int16_t>(nameLimit_), 0);
  auto* editor = new TextMathWindowQV(PegRect::Make(c.left + 3, top, c.right - 3, top + 24), 1, kStorageEntryLineId, 0,
                                      0, static_cast<int16_t>(nameLimit_), static_cast<int16_t>(nameLimit_), 0);
  entry_->SetMathWindow(editor);
  AddChild(entry_, false);
  switch (kind_) {
    case 6: case 7: case 10: case 11: case 12: case 13: case 14: case 15: case 18: case 20: case 21: {
      // The item name given by the caller wins over the remembered name, and the default name is
      // used only for kind 6 when nothing is remembered.
      std::string start = GetRememberedStorageName();
      if (kind_ == 6 && start.empty()) start = kDefaultStateFileName;
      if (!item_.IsEmpty()) start = item_.Text();
      if (!start.empty()) editor->SetText(start.c_str());
      // Lets the first focus message refresh the entry line once more, after the list has been
      // loaded.
      refillPending_ = 1;
      break;
    }
    default:
      if (!item_.IsEmpty()) editor->SetText(item_.Text());
      break;
  }
  // The entry line opens with its caret after the name it starts with, so
  // that typing adds to the name instead of landing before it.
  editor->PlaceCursorAtEnd();
  SetFocusTarget(editor);
}

StorageManager::~StorageManager() {
  RestoreStatusBar();
  // A name line that was added to the window belongs to it; deleting it here as well would free it
  // twice. Only one without a parent is deleted.
  if (nameLine_ != nullptr && nameLine_->parent == nullptr) delete nameLine_;
  delete fileSystem_;
  delete validator_;
}

// Takes ownership of the validator and deletes the one before. Passing the current one again must
// do nothing, or the screen would keep a pointer to a deleted object.
void StorageManager::SetValidator(FileValidater* validator) {
  if (validator == validator_) return;
  delete validator_;
  validator_ = validator;
}

// Ownership passes as in SetValidator, with the same guard against deleting the file system that
// is being kept.
void StorageManager::SetFileSystem(QVFileSystem* fileSystem) {
  if (fileSystem == fileSystem_) return;
  delete fileSystem_;
  fileSystem_ = fileSystem;
}

void StorageManager::SetTitleText(const char* text) {
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (auto* title = dynamic_cast<PegTitle*>(c)) title->SetText(text);
}

// ---- building ------------------------------------------------------------------------------

void StorageManager::BuildMenuBar() {
  menuBar_ = new PegMenuBar(MenuBarOfKind(kind_), kTypeMenuBar);
  menuBar_->style = static_cast<uint16_t>(menuBar_->style & ~0x1E);
  AddChild(menuBar_, false);
}

void StorageManager::BuildToolbar() {
  const PegRect c = client;
  toolbar_ = new QVTabbedPanel(PegRect::Make(c.left, c.top + 1, c.right, c.top + 35), kFramePlain);
  // The tool bar itself must not take the focus, so that typing goes on into the name or entry
  // line.
  toolbar_->RemoveStatus(kStatusAcceptsFocus);
  // The ids are the same commands as in the menus where a menu has them, so HandleMessage needs
  // one case for both ways in.
  const struct {
    StorageIcon icon;
    uint16_t id;
  } buttons[] = {{StorageIcon::kUp, kStorageCmdUp},
                 {StorageIcon::kNewFolder, kStorageCmdCreateFolder},
                 {StorageIcon::kSearch, kStorageCmdSearch},
                 {StorageIcon::kSearchNext, kStorageCmdSearchNext}};
  for (const auto& b : buttons)
    toolbar_->AppendButton(
        new PegBitmapButton(GetToolbarButtonRect(), StorageIconPicture(b.icon), b.id, 0x8000, kTypeBitmapButton, true),
        false);
  AddChild(toolbar_, false);
}

// The button covers 96 pixels past its left edge, so Cancel, placed 100 before the right edge of
// the window, ends 4 pixels short of it.
PegTextButton* StorageManager::NewButton(int left, int top, int32_t text, uint16_t id) {
  return new PegTextButton(PegRect::Make(left, top, left + 96, top + 33), StorageText(text), id, 0x8080, 0xFFFF);
}

void StorageManager::BuildButtons() {
  const int top = outer.bottom - 40;
  const int left = outer.left + 5;
  const int right = outer.right - 100;
  // The first and second buttons of each kind (text 0: none).
  struct Buttons {
    int32_t firstText;
    uint16_t firstId;
    int32_t secondText;
    uint16_t secondId;
  };
  // Zero texts mean no button, so a kind without a case is left with Cancel alone.
  Buttons b{0, 0, 0, 0};
  switch (kind_) {
    case 0: case 7: case 10: case 17: case 19: b = {kMsgOpen, kButtonOk, 0, 0}; break;
    case 1: case 6: case 11: case 14: case 18: case 20: b = {0, 0, kMsgSave, kStorageButtonSave}; break;
    case 2: case 12: case 15: b = {kMsgOpen, kButtonOk, kMsgSave, kStorageButtonSave}; break;
    case 3: b = {kMsgImportTitle, kStorageButtonImport, 0, 0}; break;
    case 4: case 5: b = {0, 0, kMsgExport, kStorageButtonExport}; break;
    case 8: case 9: case 16: b = {kMsgOk, kButtonOk, 0, 0}; break;
    case 13: case 21: b = {kMsgOpen, kButtonOk, kMsgViewButton, kStorageButtonView}; break;
    default: break;
  }
  if (b.firstText != 0) first_ = NewButton(left, top, b.firstText, b.firstId);
  // The second button stands halfway between the first and Cancel, or in the first place when
  // there is no first. In a window from 0 to 320 the lefts are 5, 112 and 220, which keeps buttons
  // of this width apart.
  if (b.secondText != 0) second_ = NewButton(first_ != nullptr ? (left + right) / 2 : left, top, b.secondText, b.secondId);
  cancel_ = NewButton(right, top, kMsgCancel, kButtonCancel);
  if (first_ != nullptr) AddChild(first_, false);
  if (second_ != nullptr) AddChild(second_, false);
  AddChild(cancel_, false);
}

// Puts a bar of its own in the place of the application's bar, which is taken out but kept for
// RestoreStatusBar. When no bar or no parent is found, statusBar_ stays null and the other methods
// leave the status bar alone.
void StorageManager::ReplaceStatusBar() {
  PegPresentationManager* manager = PegGetPresentationManager();
  appStatusBar_ = FindStatusBar(manager);
  if (appStatusBar_ == nullptr) return;
  appStatusParent_ = appStatusBar_->parent;
  if (appStatusParent_ == nullptr) {
    appStatusBar_ = nullptr;
    return;
  }
  statusBar_ = new PegStatusBar;
  statusBar_->AddTextField(144, kStatusField, "");
  appStatusParent_->RemoveChild(appStatusBar_, false);
  appStatusParent_->AddChild(statusBar_, true);
}

// Does nothing when no bar was replaced or it has been put back already, so a repeated call is
// harmless.
void StorageManager::RestoreStatusBar() {
  if (statusBar_ == nullptr || appStatusParent_ == nullptr) return;
  appStatusParent_->RemoveChild(statusBar_, false);
  // Messages still queued for the bar have to go before it is deleted, or the queue would later
  // deliver them to a freed object.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(statusBar_);
  delete statusBar_;
  statusBar_ = nullptr;
  appStatusParent_->AddChild(appStatusBar_, true);
  appStatusBar_ = nullptr;
}

// ---- the listing ---------------------------------------------------------------------------

int32_t StorageManager::FillFolderList(QVFileList* list, const char* folder, uint16_t& lineCounter, int32_t depth) {
  int32_t result = 1;
  int top = list->client.top;
  for (PegThing* c = list->first_child; c != nullptr; c = c->next)
    if (IsLineItem(c)) top = c->outer.bottom + 1;
  if (folder == nullptr || folder[0] == 0) {
    for (uint32_t index = kFirstUserFolder; index <= kLastUserFolder; ++index) {
      uint8_t* entry = nullptr;
      if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr || entry[0] == 0)
        continue;
      const std::string name = FieldName(entry);
      // This folder is kept out of the list, just as CreateFolderNamed refuses its name.
      if (IsWshf(name)) continue;
      // A refused folder is dropped together with its items, which are not looked at.
      if (validator_ != nullptr && validator_->AcceptFolder(name.c_str()) == 0) continue;
      auto* line = new QVLineItem(name.c_str(), lineCounter, kStorageLineStyle);
      line->SetLocked((entry[McsFolderEntry::kFlags] & McsFolderEntry::kFlagLocked) != 0);
      line->SetLevel(static_cast<uint8_t>(depth));
      // The counter is shared by all levels, so a number occurs once in the whole tree: a first
      // folder gets 2, its two items 3 and 4, and the next folder 5.
      ++lineCounter;
      AppendStorageLine(list, line, &top);
      // The sub-list starts without a height of its own and gets it from FitToContent, which
      // therefore has to come after the filling.
      auto* sub = new QVFileList(PegRect::Make(list->client.left, 0, list->client.right, 0), line, 0, 0);
      result = FillFolderList(sub, name.c_str(), lineCounter, depth + 1);
      sub->FitToContent();
      line->AttachSubList(sub);
    }
    return result;
  }
  uint8_t* entry = nullptr;
  // An unknown folder leaves the list empty without a message.
  if (McsFindFolder(folder, &entry, nullptr) != kMcsOk || entry == nullptr) return result;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  for (uint32_t i = 0; records != nullptr && i < count; ++i) {
    const uint8_t* record = records + i * kMcsRecordSize;
    // An itemType_ of 0 lets items of every type through.
    if (itemType_ != 0 && record[McsItemRecord::kType] != itemType_) continue;
    const std::string name = FieldName(record);
    if (validator_ != nullptr &&
        (validator_->AcceptItem(folder, name.c_str()) == 0 || validator_->AcceptRecord(record) == 0))
      continue;
    auto* line = new QVLineItem(name.c_str(), lineCounter, kStorageLineStyle);
    line->SetLocked((record[McsItemRecord::kFlags] & kMcsItemLocked) != 0);
    line->SetLevel(static_cast<uint8_t>(depth));
    ++lineCounter;
    AppendStorageLine(list, line, &top);
  }
  return result;
}

// Rebuilds all lines. Pointers to lines kept from before the call must not be used afterwards.
int32_t StorageManager::ReloadList(const char* folder) {
  lineCounter_ = 2;
  // The selection is dropped first, while the lines it refers to are still there.
  list_->ClearSelection(nullptr);
  ClearAllVisitor(list_).Visit(list_);
  const int32_t result = FillFolderList(list_, folder, lineCounter_, depth_);
  list_->RestackItems();
  ResizeLineVisitor(list_).Visit(list_);
  if (!storage_) {
    // The current folder opens; the current item gets the focus.
    QVLineItem* folderLine = list_->FindItem(folder_.Text(), false, false);
    if (folderLine == nullptr) folderLine = list_->FindItem("main", false, false);
    if (folderLine != nullptr && folderLine->IsFolder()) folderLine->SetExpanded(true);
    // Stacked a second time because the folder just opened pushes the lines below it down.
    list_->RestackItems();
    if (folderLine != nullptr && folderLine->subList != nullptr && !item_.IsEmpty())
      FocusLine(folderLine->subList->FindItem(item_.Text(), false, false));
  }
  list_->CheckAutoScroll();
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
  // Empties item_ when no line ended up selected, so an item name outlasts a reload only if its
  // line was found.
  RefreshStatus();
  return result;
}

// Storage memory lists the current path and main memory the listed folder; the focus then goes to
// the line where a name is typed.
void StorageManager::Reload() {
  if (storage_) {
    ReloadList(path_.c_str());
    FocusEntryLine();
    return;
  }
  ReloadList(listedFolder_.Text());
  FocusNameLine();
}

// Null is accepted, so the result of a FindItem that found nothing can be passed straight in.
void StorageManager::FocusLine(QVLineItem* line) {
  if (line == nullptr) return;
  list_->SelectItem(line);
}

void StorageManager::FocusNameLine() {
  if (nameLine_ != nullptr && nameLine_->parent == this && IsVisible()) PegSetFocus(nameLine_);
}

void StorageManager::FocusEntryLine() {
  if (entry_ == nullptr || !IsVisible()) return;
  if (MathWindowQV* editor = entry_->GetMathWindow()) PegSetFocus(editor);
}

void StorageManager::RefreshStatus() {
  if (list_->SelectedLine() == nullptr) item_.Assign("");
  if (folder_.IsEmpty() && !storage_) folder_.Assign("main");
  UpdateNameLine();
}

// Shows the chosen name in whichever line the form uses. Storage memory writes to the entry line
// and leaves the rest alone, except for kind 5, which skips that part and updates only its status
// bar.
void StorageManager::UpdateNameLine() {
  if (storage_ && kind_ != 5) {
    QVLineItem* selected = list_->SelectedLine();
    if (selected != nullptr) {
      // Under roots 2 and 3 the entry names a file, so a selected folder must not put its own name
      // there; the remembered file name, or the default one, stands in.
      if ((root_ == 2 || root_ == 3) && selected->IsFolder()) {
        const std::string remembered = GetRememberedStorageName();
        SetEntryText(remembered.empty() ? kDefaultStateFileName : remembered.c_str());
      } else if (kind_ == kStorageMemorySaveKind && selected->IsFolder()) {
        // Choosing the folder to save in keeps the name the user typed.
      } else {
        SetEntryText(selected->Name());
      }
    } else if (root_ == 2 || root_ == 3) {
      const std::string remembered = GetRememberedStorageName();
      // With nothing selected and nothing remembered, root 2 offers the default name while root 3
      // leaves the line empty.
      SetEntryText(remembered.empty() && root_ == 2 ? kDefaultStateFileName : remembered.c_str());
    } else if (root_ == kStorageMemoryDevice) {
      SetEntryText(rememberedName_.c_str());
    } else if (root_ == 9 || root_ == 10) {
      SetEntryText(GetRememberedStorageName());
    } else {
      SetEntryText("");
    }
    return;
  }
  if (nameLine_ != nullptr && !storage_) {
    nameLine_->SetText(item_.Text());
    if (nameLine_->parent == this && IsVisible()) {
      nameLine_->Invalidate();
      nameLine_->Draw();
    }
  }
  if (statusBar_ != nullptr) {
    // For the folder main the field reads "Dir:main".
    std::string text = std::string(StatusPrefix()) + folder_.Text();
    statusBar_->SetFieldText(kStatusField, text.c_str());
  }
}

// Returns the first line with this id, or null. VisitThing keeps an earlier hit, so going on with
// the visit cannot replace it.
QVLineItem* StorageManager::LineById(uint16_t id) {
  struct Finder : LineItemVisitor {
    using LineItemVisitor::LineItemVisitor;
    int32_t VisitThing(QVLineItem* line) override {
      if (found == nullptr && line->id == wanted) found = line;
      return 1;
    }
    uint16_t wanted = 0;
    QVLineItem* found = nullptr;
  } finder(list_);
  finder.wanted = id;
  // Closed folders' lines count too: walk the sub-lists whether attached or not.
  finder.Visit(list_);
  return finder.found;
}

void StorageManager::SelectAll(bool on) {
  if (LineById(2) == nullptr) {
    shell::ShowErrorBox(kErrorNoData, 0);
    return;
  }
  DrawBracket bracket(this);
  // Only the top-level lines are called here; the lines under them are left to CheckTree.
  for (PegThing* c = list_->first_child; c != nullptr; c = c->next)
    if (IsLineItem(c)) static_cast<QVLineItem*>(c)->CheckTree(on);
}

// Ends the screen with the given code. The message looks like an OK click, carries the real code
// in iData and is queued, so the handler that asked for the end can finish first.
void StorageManager::EndWith(uint16_t id) {
  PegMessage end(PegSignalType(kButtonOk, kSignalClicked), this, this);
  end.iData = id;
  end.SetWord(1, kEndWithMark);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(end);
}

// ---- messages ------------------------------------------------------------------------------

int32_t StorageManager::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  // Without the mark this message would reach the OK case below, and AcceptChoice would check the
  // choice again instead of closing the screen.
  if (type == PegSignalType(kButtonOk, kSignalClicked) && message.Word(1) == kEndWithMark)
    return QVDialog::HandleMessage(message);
  switch (type) {
    case kMsgShow: {
      // The base class goes first: the focus calls in Reload do nothing until the window is
      // visible.
      const int32_t r = QVDialog::HandleMessage(message);
      Reload();
      // The warning is only noted here and shown when the screen gains the focus.
      if (storage_ && listedOver200_ != 0) warnPending_ = 1;
      return r;
    }
    case kMsgGainFocus: {
      const int32_t r = QVDialog::HandleMessage(message);
      if (warnPending_ != 0) {
        // Cleared before the box opens, because closing the box can give the focus back to this
        // screen and would otherwise bring the warning up again.
        warnPending_ = 0;
        StorageErrorBox(kMsgOver200Files);
      }
      // Setting the focus below can lead back into this case; focusing_ stops the second pass.
      if (focusing_ != 0 || !IsModal() || !IsVisible() || list_ == nullptr) return r;
      focusing_ = 1;
      if (!storage_) {
        // Back on the screen: the line of the item name when there is one,
        // else the name line, has the focus.
        QVLineItem* itemLine = item_.IsEmpty() ? nullptr : list_->FindItem(item_.Text(), true, false);
        if (itemLine != nullptr && itemLine->IsVisible()) {
          PegSetFocus(itemLine);
        } else {
          FocusNameLine();
        }
      } else {
        // The entry line takes the focus unless a line of the screen has it.
        PegPresentationManager* manager = PegGetPresentationManager();
        PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
        if (focus == nullptr || focus == this || !IsAncestorOf(focus)) FocusEntryLine();
        // Refreshes the entry line once after opening. For roots 2 and 3 a set refillSuppressed_
        // postpones this, with the request left pending. Root 3 refreshes only when the entry
        // already holds a text.
        if (refillPending_ != 0 && !((root_ == 2 || root_ == 3) && refillSuppressed_ != 0)) {
          refillPending_ = 0;
          if (root_ == 2 || (root_ == 3 && !EntryText().empty())) UpdateNameLine();
        }
      }
      focusing_ = 0;
      return r;
    }
    case kMsgKey:
      if (message.iData == kKeyEsc) {
        // Esc is turned into a queued click on Cancel, so both leave the screen by the same way.
        PegMessage cancel(PegSignalType(kButtonCancel, kSignalClicked), this, this);
        cancel.iData = kButtonCancel;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(cancel);
        return 0;
      }
      if (message.iData == kKeyBackspace || message.iData == 600) {
        // Under storage roots 2, 3, 8, 9 and 10 the key is swallowed and nothing is deleted.
        if (!storage_ || (root_ != 2 && root_ != 3 && root_ != 8 && root_ != 9 && root_ != 10)) DeleteChecked();
        return 0;
      }
      if (message.iData == kKeyEnter || message.iData == 607) {
        if (!storage_) {
          // In main memory both keys lead to the name line. In storage memory only Enter moves the
          // focus; 607 is taken without effect.
          FocusNameLine();
        } else if (message.iData == kKeyEnter) {
          FocusEntryLine();
        }
        return 0;
      }
      if (message.iData == 608 && storage_) {
        EnterFolder(nullptr, false);
        return 0;
      }
      return QVDialog::HandleMessage(message);
    case kMsgLineSelected: {
      QVLineItem* line = LineById(message.iData);
      // A newly chosen line is a new starting point, so the next repeated search goes on from
      // there and not from the top.
      searchFromTop_ = 0;
      if (line == nullptr) return 0;
      // Most selections just update the names. In storage memory an already selected folder can
      // also be entered, which needs an idle list.
      if (!storage_ || !line->IsSelected() || !line->IsFolder() || list_->selectState != kSelectIdle) {
        SelectLine(line);
      } else if (line->activatedByPointer != 0) {
        // The flag is used up here: this message neither enters the folder nor changes the names,
        // and a later one can enter it.
        line->activatedByPointer = 0;
      } else {
        EnterFolder(line, true);
      }
      return 0;
    }
    case 47: DeleteChecked(); return 0;
    case 171: list_->SelectLast(); return 0;
    case 173:
      // Acts like the main button of the kind, Save for the save kind and OK for the others, and
      // opens the selected folder when the name is refused.
      if (const uint16_t id = kind_ == kFilesSave ? uint16_t{kStorageButtonSave} : uint16_t{kButtonOk};
          ValidateChoice(id)) {
        EndWith(id);
      } else {
        ExpandSelectedFolder();
      }
      return 0;
    default: break;
  }
  switch (type) {
    // A storage line's left key (kMsgStorageLineLeft) has the Up button's
    // click number: both go up a folder, in main memory back to "main".
    case PegSignalType(kStorageCmdUp, kSignalClicked): {
      // Both messages share one case label. If their numbers ever drift apart the build stops
      // here, instead of the left key losing its handler unnoticed.
      static_assert(PegSignalType(kStorageCmdUp, kSignalClicked) == kMsgStorageLineLeft);
      if (storage_) {
        EnterFolder(nullptr, false);
        return 0;
      }
      // The item name is emptied before the reload, which would otherwise look for that item in
      // "main" and select it.
      item_.Assign("");
      folder_.Assign("main");
      ReloadList(listedFolder_.Text());
      FocusLine(list_->FindItem("main", false, false));
      return 0;
    }
    // The entry line does what the main button of its root does: import, save, open or export.
    // Other roots pass the message on to the base class.
    case PegSignalType(kStorageEntryLineId, kSignalClicked):
      if (!storage_) break;
      if (root_ == 1) {
        if (ImportChecked()) EndWith(kStorageButtonImport);
      } else if (root_ == 2) {
        SaveToStorage();
      } else if (root_ == 3) {
        OpenFromStorage();
      } else if (root_ == 4 || root_ == 5 || root_ == 6) {
        AcceptChoice();
      } else {
        break;
      }
      return 0;
    case PegSignalType(kStorageCmdListView, kSignalClicked):
    case PegSignalType(kStorageCmdDetailView, kSignalClicked): {
      const int32_t view = type == PegSignalType(kStorageCmdListView, kSignalClicked) ? 1 : 0;
      // The lines can only be toggled, so choosing the view already shown must do nothing, or it
      // would switch to the other one.
      if (view == listView_) return 0;
      listView_ = view;
      struct Toggle : LineItemVisitor {
        using LineItemVisitor::LineItemVisitor;
        int32_t VisitThing(QVLineItem* line) override {
          line->ToggleFileNameView();
          return 1;
        }
      } toggle(list_);
      toggle.Visit(list_);
      if (IsVisible()) {
        list_->Invalidate();
        list_->Draw();
      }
      return 0;
    }
    case PegSignalType(kStorageCmdSearch, kSignalClicked): Search(false); return 0;
    case PegSignalType(kStorageCmdSearchNext, kSignalClicked): Search(true); return 0;
    case PegSignalType(kStorageCmdCreateFolder, kSignalClicked): CreateFolder(); return 0;
    case PegSignalType(kStorageCmdSelectAll, kSignalClicked): SelectAll(true); return 0;
    case PegSignalType(kStorageCmdDeselectAll, kSignalClicked): SelectAll(false); return 0;
    case PegSignalType(kButtonOk, kSignalClicked): AcceptChoice(); return 0;
    case PegSignalType(kStorageButtonSave, kSignalClicked):
      // These roots write through SaveToStorage. Everything else checks the name against main
      // memory and ends the screen with Save.
      if (storage_ && (root_ == 2 || root_ == 8 || root_ == 9 || root_ == 10 || root_ == 11)) {
        SaveToStorage();
      } else if (ValidateChoice(kStorageButtonSave)) {
        EndWith(kStorageButtonSave);
      } else {
        ExpandSelectedFolder();
      }
      return 0;
    case PegSignalType(kStorageButtonImport, kSignalClicked):
      // The screen closes only when the import reports success; otherwise it stays open for
      // another try.
      if (ImportChecked()) EndWith(kStorageButtonImport);
      return 0;
    case PegSignalType(kStorageButtonExport, kSignalClicked):
      if (ExportChecked()) EndWith(kStorageButtonExport);
      return 0;
    case PegSignalType(kStorageCmdDelete, kSignalClicked):
      // Deleting is shut off for kind 5 and, in storage memory, for roots 2 and 3; the click is
      // then taken without effect.
      if (kind_ != 5 && !(storage_ && (root_ == 2 || root_ == 3))) {
        DeleteChecked();
        if (IsVisible()) {
          Invalidate();
          Draw();
        }
      }
      return 0;
    case PegSignalType(kStorageButtonView, kSignalClicked): ViewSelectedPicture(); return 0;
    case PegSignalType(kStorageCmdRename, kSignalClicked): RenameSelected(); return 0;
    case PegSignalType(kStorageCmdMove, kSignalClicked): MoveChecked(); return 0;
    case PegSignalType(kStorageCmdLock, kSignalClicked): LockChecked(true); return 0;
    case PegSignalType(kStorageCmdUnlock, kSignalClicked): LockChecked(false); return 0;
    default: break;
  }
  return QVDialog::HandleMessage(message);
}

int32_t StorageManager::DispatchModalMessage(const PegMessage& message) {
  // An Esc without a target is handled by the screen itself before the base class can pass it on,
  // so it cancels even while an edit line has the focus. Esc sent to a given target takes the
  // usual way.
  if (message.type == kMsgKey && message.iData == kKeyEsc && message.target == nullptr) {
    PegMessage key = message;
    key.target = this;
    HandleMessage(key);
    return 0;
  }
  return QVDialog::DispatchModalMessage(message);
}

uint16_t StorageManager::Execute() {
  // Without a name line the screen does not run and returns 65535, which is -1 in 16 bits.
  if (nameLine_ == nullptr) return static_cast<uint16_t>(-1);
  const uint16_t result = QVDialog::Execute();
  // The windows under the closed screen have to be painted again.
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->PostRedraw();
  return result;
}

// Moves the finished layout by the change in size instead of building it anew. Until the list
// exists there is nothing to move, and the base class does all the work.
void StorageManager::Resize(const PegRect& rect) {
  if (list_ == nullptr) {
    QVDialog::Resize(rect);
    return;
  }
  PegRect r = rect;
  r.top = static_cast<int16_t>(r.top + 2);
  // The differences are taken from the real outer rectangle before and after, not from the
  // argument. If the bottom moves from 300 to 260, dy is -40: the list gets 40 pixels shorter and
  // the lines below it move up by 40.
  const PegRect before = outer;
  QVDialog::Resize(r);
  const int dx = outer.Width() - before.Width();
  const int dy = outer.bottom - before.bottom;
  PegRect l = list_->outer;
  l.right = static_cast<int16_t>(l.right + dx);
  l.bottom = static_cast<int16_t>(l.bottom + dy);
  list_->Resize(l);
  ResizeLineVisitor(list_).Visit(list_);
  if (nameLine_ != nullptr) {
    // The name line follows the bottom; the storage layout's path line stays
    // at the top and is shortened anew for the width.
    PegRect n = nameLine_->outer;
    if (!storage_) n.Shift(0, static_cast<int16_t>(dy));
    n.right = static_cast<int16_t>(n.right + dx);
    nameLine_->Resize(n);
    if (storage_) PathLabel();
  }
  if (entry_ != nullptr) {
    PegRect e = entry_->outer;
    // The entry line sits under the list, so it follows the bottom edge and only its width
    // changes.
    e.Shift(0, static_cast<int16_t>(dy));
    e.right = static_cast<int16_t>(e.right + dx);
    entry_->Resize(e);
  }
  if (toolbar_ != nullptr) {
    PegRect t = toolbar_->outer;
    // The tool bar hangs from the top and takes up only the change in width.
    t.right = static_cast<int16_t>(t.right + dx);
    toolbar_->Resize(t);
  }
  for (PegTextButton* b : {first_, second_, cancel_}) {
    // Depending on the kind, the first or the second button may not exist.
    if (b == nullptr) continue;
    PegRect br = b->outer;
    // Cancel keeps its distance from the right edge and moves by dx; the other two stay where they
    // are from the left. All of them follow the bottom.
    br.Shift(static_cast<int16_t>(b == cancel_ ? dx : 0), static_cast<int16_t>(dy));
    b->Resize(br);
  }
}
