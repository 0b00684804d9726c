#include "apps/program/link/link_dialog.h"

#include <cstring>
#include <memory>

#include "algebra/core/input/text_variables.h"
#include "apps/program/link/link_popups.h"
#include "apps/program/link/link_texts.h"
#include "apps/program/lists/prog_folder.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

#include "apps/program/link/generated/link_tables.inc"

constexpr uint16_t kKeyCursorUp = 606;
constexpr uint16_t kKeyCursorDown = 607;
constexpr uint32_t kItemSizeOffset = 20;
constexpr char kBackGlyph[] = "\xEE\x9E";
constexpr const char* kLibrary = "library";

// The heading message of each listing mode (modes 4 and 5 show a name).
constexpr int32_t kHeadingMessages[] = {944, 943, 941, 942, 0, 0};

const PegMenuDescription kAllMenu[] = {
    {nullptr, 948, kLinkCmdDeselectAllLists, kMenuEnabled, nullptr},
    {nullptr, 947, kLinkCmdSelectAllLists, kMenuEnabled, nullptr},
    {nullptr, -1, 0, kMenuSeparator, nullptr},
    {nullptr, 946, kLinkCmdDeselectList, kMenuEnabled, nullptr},
    {nullptr, 945, kLinkCmdSelectList, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kViewMenu[] = {
    {nullptr, 944, kLinkCmdWorksheafList, kMenuEnabled, nullptr},
    {nullptr, 943, kLinkCmdApplicationStatus, kMenuEnabled, nullptr},
    {nullptr, 942, kLinkCmdLibrary, kMenuEnabled, nullptr},
    {nullptr, 941, kLinkCmdDataFolderList, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kLinkMenuBar[] = {
    {nullptr, link_texts::kAllMenu, 0, kMenuEnabled, kAllMenu},
    {nullptr, link_texts::kViewMenu, 0, kMenuEnabled, kViewMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// A flash-drive match without its last four characters (the extension).
std::string WithoutExtension(const std::string& name) {
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

// Every match of the pattern on the flash drive.
std::vector<std::string> FlashMatches(const std::string& pattern) {
  std::vector<std::string> names;
  std::unique_ptr<FlashSearchHandle> handle;
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0;
  if (FlashFindFirstNoAttributes(pattern, handle, &name, &size, &type) != 0) return names;
  do names.push_back(name);
  while (FlashFindNextNoAttributes(handle.get(), &name, &size, &type) == 0);
  FlashFindClose(handle);
  return names;
}

std::string Name8(const uint8_t* name) {
  return std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), 8));
}

}  // namespace

LinkDialogClass::LinkDialogClass()
    : QVDialog(QVDialogSize{3, 0}, link_texts::Text(link_texts::kSelectData), nullptr, kFrameThin, 0),
      folderRecords_(shell::kFolderTableRecords) {
  shell::BusyBegin();
  FreeEntries(&notebookFolders_);
  FreeEntries(&applicationData_);
  openFolderIndex_ = 0;
  McsUnmarkAllItems(kLibrary);
  McsUnmarkAllFolders();
  if (BuildNotebookList() != 0) {
    // Too many notebook files: the dialog closes as soon as it runs.
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      PegMessage cancel(PegSignalType(kLinkCancelButtonId, kSignalClicked), this, nullptr);
      cancel.iData = kLinkCancelButtonId;
      queue->Push(cancel);
    }
  }
  BuildApplicationList();
  listMode_ = kLinkModeFolders;
  OpenListing(kLinkModeFolders, &record_);
  Build();
  FillLines(record_);
}

LinkDialogClass::~LinkDialogClass() {
  // The Cancel the constructor may have posted must not outlive the dialog.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(this);
  FreeEntries(&notebookFolders_);
  FreeEntries(&applicationData_);
  if (backButton_ != nullptr && backButton_->parent == nullptr) delete backButton_;
}

void LinkDialogClass::Build() {
  AddChild(new PegMenuBar(kLinkMenuBar, kTypeMenuBar), false);
  const PegRect c = client;
  PegPromptLook look = PegPromptLook::Shadowed();
  headingPrompt_ =
      new PegPrompt(PegRect::Make(c.left + 16, c.top + 4, 311, c.top + 20), "", 0, 0x40 | kPromptCopyText, look);
  AddChild(headingPrompt_, false);
  SetHeading(link_texts::Text(kHeadingMessages[kLinkModeFolders]));
  auto* list = new PegWindow(PegRect::Make(c.left, c.top + 27, c.right, 450), 2);
  for (uint32_t i = 0; i < kLinkLineCount; ++i) {
    const int top = 91 + 24 * static_cast<int>(i);
    lineControls_[i] = new LinkDispLine2Class(PegRect::Make(c.left, top, c.right - 26, top + 24),
                                              static_cast<uint16_t>(kLinkFirstLineId + i), 0x8000);
    list->AddChildToEnd(lineControls_[i], false);
  }
  scrollBar_ = new PegVScroll(PegRect::Make(c.right - 24, 91, c.right, 450), record_, kLinkScrollBarId);
  list->AddChildToEnd(scrollBar_, false);
  AddChild(list, false);
  const int top = c.bottom - 40;
  const int okLeft = c.left + (c.Width() + 1) / 2 - 48;
  okButton_ = new PegTextButton(PegRect::Make(okLeft, top, okLeft + 96, top + 33), link_texts::Text(link_texts::kOk),
                                kLinkOkButtonId, 0x8080, 0xFFFF);
  cancelButton_ = new PegTextButton(PegRect::Make(c.right - 100, top, c.right - 4, top + 33),
                                    link_texts::Text(link_texts::kCancel), kLinkCancelButtonId, 0x8080, 0xFFFF);
  backButton_ = new PegTextButton(PegRect::Make(c.left + 5, top, c.left + 101, top + 33), kBackGlyph, kLinkBackButtonId,
                                  0x8080, 0xFFFF);
  AddChild(okButton_, false);
  AddChild(cancelButton_, false);
}

uint32_t LinkDialogClass::BuildNotebookList() {
  FreeEntries(&notebookFolders_);
  const std::vector<std::string> folders = FlashMatches("*.SHF");
  if (folders.empty()) return 0;
  for (const std::string& match : folders)
    InsertByName(&notebookFolders_, NewLinkEntry(WithoutExtension(match).c_str(), true));
  uint32_t files = 0;
  for (uint32_t i = 0; i < notebookFolders_.Count(); ++i)
    files += static_cast<uint32_t>(
        FlashMatches(std::string(ItemNameText(EntryAt(&notebookFolders_, i))) + ".SHF\\*.WSX").size());
  if (files > kLinkMaxNotebookFiles) {
    shell::ShowMessageBox(link_texts::Text(link_texts::kWarning),
                          (std::string(link_texts::Text(link_texts::kTooManyFiles)) + "\r" +
                           link_texts::Text(link_texts::kTooManyFilesText))
                              .c_str(),
                          link_texts::kWarningBoxStyle);
    return 1;
  }
  for (uint32_t i = 0; i < notebookFolders_.Count(); ++i) {
    LinkEntry* folder = EntryAt(&notebookFolders_, i);
    for (const std::string& match : FlashMatches(std::string(ItemNameText(folder)) + ".SHF\\*.WSX"))
      InsertByName(folder->files, NewLinkEntry(WithoutExtension(match).c_str(), false));
  }
  return 0;
}

void LinkDialogClass::BuildApplicationList() {
  FreeEntries(&applicationData_);
  for (int32_t message : kApplicationDataMessages)
    applicationData_.Prepend(reinterpret_cast<uintptr_t>(NewLinkEntry(link_texts::Text(message), false)));
}

int32_t LinkDialogClass::OpenFolderListing(const char* folder, PegScrollInfo* record) {
  uint8_t* entry = nullptr;
  if (McsFindFolder(folder, &entry, nullptr) != kMcsOk || entry == nullptr) return -1;
  record->minimum = 0;
  record->maximum = static_cast<int16_t>(McsLoad16(entry + McsFolderEntry::kCount));
  record->current = 0;
  record->step = 1;
  record->visible = kLinkLineCount;
  listMode_ = kLinkModeFolderItems;
  listedFolder_ = folder;
  return 0;
}

int32_t LinkDialogClass::OpenListing(uint8_t mode, PegScrollInfo* record) {
  if (mode == kLinkModeFolderItems || mode > kLinkModeNotebookFiles) return -1;
  record->minimum = 0;
  record->step = 1;
  record->visible = kLinkLineCount;
  record->current = 0;
  switch (mode) {
    case kLinkModeNotebooks:
      record->maximum = static_cast<int16_t>(notebookFolders_.Count());
      break;
    case kLinkModeApplications:
      record->maximum = static_cast<int16_t>(applicationData_.Count());
      break;
    case kLinkModeFolders:
      folderCount_ = static_cast<uint16_t>(ListProgramFolders(folderRecords_.data(), false));
      record->maximum = static_cast<int16_t>(folderCount_);
      break;
    case kLinkModeLibrary:
      // Without a folder "library" the listing is empty.
      listedFolder_.clear();
      record->maximum = 0;
      OpenFolderListing(kLibrary, record);
      break;
    case kLinkModeNotebookFiles: {
      LinkEntry* folder = EntryAt(&notebookFolders_, static_cast<uint32_t>(openFolderIndex_));
      record->maximum =
          static_cast<int16_t>(folder != nullptr && folder->files != nullptr ? folder->files->Count() : 0);
      break;
    }
    default:
      break;
  }
  listMode_ = mode;
  return 0;
}

uint32_t LinkDialogClass::RowCount() const { return static_cast<uint32_t>(record_.maximum > 0 ? record_.maximum : 0); }

QVList* LinkDialogClass::ShownEntries() {
  switch (listMode_) {
    case kLinkModeNotebooks:
      return &notebookFolders_;
    case kLinkModeApplications:
      return &applicationData_;
    case kLinkModeNotebookFiles: {
      LinkEntry* folder = EntryAt(&notebookFolders_, static_cast<uint32_t>(openFolderIndex_));
      return folder != nullptr ? folder->files : nullptr;
    }
    default:
      return nullptr;
  }
}

uint8_t* LinkDialogClass::ItemRecord(uint32_t index) const {
  uint8_t* entry = nullptr;
  if (listedFolder_.empty() || McsFindFolder(listedFolder_.c_str(), &entry, nullptr) != kMcsOk || entry == nullptr)
    return nullptr;
  if (index >= McsLoad16(entry + McsFolderEntry::kCount)) return nullptr;
  uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  return records != nullptr ? records + index * kMcsRecordSize : nullptr;
}

void LinkDialogClass::FillItemLabel(LinkDispLine2Class* line, const uint8_t* record) const {
  std::memset(line->label, 0, sizeof line->label);
  std::memcpy(line->label, record + McsItemRecord::kName, 8);
  const uint8_t type = record[McsItemRecord::kType];
  int32_t kind = -1;
  if (type == kProgramItemType) {
    uint8_t k = 0;
    if (GetNamedTextVarBody(listedFolder_.c_str(), Name8(record).c_str(), nullptr, nullptr, &k) == 0) kind = k;
  }
  std::strncpy(line->label + kLinkLabelTypeOffset, LinkTypeAbbreviation(type, kind),
               kLinkLabelSizeOffset - kLinkLabelTypeOffset - 1);
  const std::string size = std::to_string(McsLoad32(record + McsItemRecord::kDataSize) + kItemSizeOffset);
  std::strncpy(line->label + kLinkLabelSizeOffset, size.c_str(), kLinkLabelFlagOffset - kLinkLabelSizeOffset - 1);
  line->label[kLinkLabelFlagOffset] = static_cast<char>(record[McsItemRecord::kFlags]);
}

void LinkDialogClass::FillLines(const PegScrollInfo& record) {
  QVList* entries = ShownEntries();
  for (uint32_t i = 0; i < kLinkLineCount; ++i) {
    LinkDispLine2Class* line = lineControls_[i];
    const uint32_t r = static_cast<uint32_t>(record.current) + i;
    line->entry = nullptr;
    if (listMode_ == kLinkModeNotebooks || listMode_ == kLinkModeApplications || listMode_ == kLinkModeNotebookFiles) {
      line->lineKind = 1;
      line->SetLocked(false);
      line->SetMarked(false);
      LinkEntry* row = EntryAt(entries, r);
      line->entry = row;
      line->SetChecked(row != nullptr && row->selected != 0);
      line->SetCurrent(row != nullptr && row->cursor != 0, 0);
      line->SetLineEnabled(row != nullptr);
    } else if (listMode_ == kLinkModeFolders) {
      line->lineKind = 0;
      line->recordKind = 0;
      const shell::FolderRecord* folder = r < folderRecords_.size() ? &folderRecords_[r] : nullptr;
      line->record = folder;
      const bool shown = folder != nullptr && r < folderCount_ && folder->name[0] != 0;
      if (!shown) line->record = nullptr;
      line->SetChecked(shown && (folder->flags[0] & kMcsMarkFlag) != 0);
      line->SetCurrent(shown && (folder->flags[0] & kMcsCursorFlag) != 0, 0);
      line->SetLocked(shown && (folder->flags[0] & 0x01) != 0);
      line->SetMarked(shown && (folder->flags[1] & 0x01) != 0);
      line->SetLineEnabled(shown);
    } else {
      line->lineKind = 0;
      line->recordKind = 1;
      line->record = nullptr;
      line->SetMarked(false);
      const uint8_t* item = r < RowCount() ? ItemRecord(r) : nullptr;
      if (item != nullptr) {
        FillItemLabel(line, item);
        const uint8_t flags = item[McsItemRecord::kFlags];
        line->SetChecked((flags & kMcsMarkFlag) != 0);
        line->SetCurrent((flags & kMcsCursorFlag) != 0, 0);
        line->SetLocked((flags & 0x01) != 0);
      } else {
        std::memset(line->label, 0, sizeof line->label);
        line->SetChecked(false);
        line->SetCurrent(false, 0);
        line->SetLocked(false);
      }
      line->SetLineEnabled(item != nullptr);
    }
  }
}

int32_t LinkDialogClass::CurrentIndex() {
  if (QVList* entries = ShownEntries()) {
    for (uint32_t i = 0; i < entries->Count(); ++i)
      if (EntryAt(entries, i)->cursor != 0) return static_cast<int32_t>(i);
    return -1;
  }
  if (listMode_ == kLinkModeFolders) {
    for (uint32_t i = 0; i < folderCount_; ++i)
      if ((folderRecords_[i].flags[0] & kMcsCursorFlag) != 0) return static_cast<int32_t>(i);
    return -1;
  }
  if (listMode_ == kLinkModeLibrary || listMode_ == kLinkModeFolderItems) {
    for (uint32_t i = 0; i < RowCount(); ++i) {
      const uint8_t* item = ItemRecord(i);
      if (item != nullptr && (item[McsItemRecord::kFlags] & kMcsCursorFlag) != 0) return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void LinkDialogClass::ReadFolderRecords() {
  folderCount_ = static_cast<uint16_t>(ListProgramFolders(folderRecords_.data(), false));
}

void LinkDialogClass::SetHeading(const std::string& text) {
  heading_ = text;
  if (headingPrompt_ != nullptr) headingPrompt_->SetText(heading_.c_str());
}

void LinkDialogClass::ShowBackButton(bool shown) {
  if (backButton_ == nullptr) return;
  if (shown && backButton_->parent == nullptr) AddChild(backButton_, false);
  if (!shown && backButton_->parent == this) RemoveChild(backButton_, false);
}

void LinkDialogClass::Refill() {
  if (scrollBar_ != nullptr) scrollBar_->SetScrollInfo(record_);
  FillLines(record_);
}

void LinkDialogClass::Redraw() {
  if (!IsVisible()) return;
  Invalidate();
  Draw();
}

void LinkDialogClass::SwitchListing(uint8_t mode) {
  if (OpenListing(mode, &record_) != 0) return;
  Refill();
  SetHeading(mode == kLinkModeNotebookFiles ? openFolderName_ : link_texts::Text(kHeadingMessages[mode]));
  ShowBackButton(mode != kLinkModeFolders);
  Redraw();
}

void LinkDialogClass::MoveCursor(int32_t from, int32_t to) {
  if (QVList* entries = ShownEntries()) {
    EntryAt(entries, static_cast<uint32_t>(from))->cursor = 0;
    EntryAt(entries, static_cast<uint32_t>(to))->cursor = 1;
  } else if (listMode_ == kLinkModeFolders) {
    McsClearFolderCursors();
    McsSetFolderCursor(folderRecords_[static_cast<uint32_t>(to)].name);
    ReadFolderRecords();
  } else {
    McsClearItemCursors(listedFolder_.c_str());
    if (uint8_t* item = ItemRecord(static_cast<uint32_t>(to))) McsSetItemCursor(listedFolder_.c_str(), item);
  }
  const int32_t first = record_.current;
  if (to < first || to >= first + static_cast<int32_t>(kLinkLineCount)) {
    record_.current = static_cast<int16_t>(to < first ? to : to - static_cast<int32_t>(kLinkLineCount) + 1);
    Refill();
    Redraw();
    return;
  }
  if (from - first >= 0 && from - first < static_cast<int32_t>(kLinkLineCount))
    lineControls_[from - first]->SetCurrent(false, 0);
  lineControls_[to - first]->SetCurrent(true, 0);
  FillLines(record_);
  for (int32_t row : {from, to})
    if (row - first >= 0 && row - first < static_cast<int32_t>(kLinkLineCount) &&
        lineControls_[row - first]->IsVisible())
      lineControls_[row - first]->Draw();
}

void LinkDialogClass::HandleLineSignal(uint32_t row, uint8_t signal) {
  QVList* entries = ShownEntries();
  LinkEntry* entry = EntryAt(entries, row);
  const char* folderName = row < folderCount_ ? folderRecords_[row].name : nullptr;
  uint8_t* item = (listMode_ == kLinkModeLibrary || listMode_ == kLinkModeFolderItems) ? ItemRecord(row) : nullptr;
  switch (signal) {
    case kSignalLineChecked:
    case kSignalLineUnchecked: {
      const bool on = signal == kSignalLineChecked;
      if (entries != nullptr) {
        if (entry == nullptr) return;
        entry->selected = on ? 1 : 0;
        if (listMode_ == kLinkModeNotebooks) on ? SelectAllEntries(entry->files) : DeselectAllEntries(entry->files);
      } else if (listMode_ == kLinkModeFolders) {
        if (folderName == nullptr) return;
        on ? McsMarkFolder(folderName) : McsUnmarkFolder(folderName);
        ReadFolderRecords();
      } else if (item != nullptr) {
        on ? McsMarkItem(listedFolder_.c_str(), item) : McsUnmarkItem(listedFolder_.c_str(), item);
      }
      break;
    }
    case kSignalLineCurrent:
      if (entries != nullptr) {
        if (entry == nullptr) return;
        ClearEntryCursors(entries);
        entry->cursor = 1;
      } else if (listMode_ == kLinkModeFolders) {
        if (folderName == nullptr) return;
        McsClearFolderCursors();
        McsSetFolderCursor(folderName);
        ReadFolderRecords();
      } else if (item != nullptr) {
        McsClearItemCursors(listedFolder_.c_str());
        McsSetItemCursor(listedFolder_.c_str(), item);
      }
      break;
    case kSignalLineActivated:
      if (listMode_ == kLinkModeFolders && folderName != nullptr) {
        const std::string name = folderName;
        if (OpenFolderListing(name.c_str(), &record_) != 0) return;
        Refill();
        SetHeading(name);
        ShowBackButton(true);
      } else if (listMode_ == kLinkModeNotebooks && entry != nullptr) {
        openFolderIndex_ = static_cast<int32_t>(row);
        openFolderName_ = ItemNameText(entry);
        OpenListing(kLinkModeNotebookFiles, &record_);
        Refill();
        SetHeading(openFolderName_);
        ShowBackButton(true);
      } else {
        return;
      }
      Redraw();
      return;
    default:
      return;
  }
  FillLines(record_);
  Redraw();
}

void LinkDialogClass::SelectList(bool select) {
  auto apply = [select](QVList* list) { select ? SelectAllEntries(list) : DeselectAllEntries(list); };
  switch (listMode_) {
    case kLinkModeNotebooks:
      apply(&notebookFolders_);
      for (uint32_t i = 0; i < notebookFolders_.Count(); ++i) apply(EntryAt(&notebookFolders_, i)->files);
      break;
    case kLinkModeApplications:
      apply(&applicationData_);
      break;
    case kLinkModeFolders:
      select ? McsMarkAllFolders() : McsUnmarkAllFolders();
      ReadFolderRecords();
      break;
    case kLinkModeLibrary:
    case kLinkModeFolderItems:
      select ? McsMarkAllItems(listedFolder_.c_str()) : McsUnmarkAllItems(listedFolder_.c_str());
      break;
    case kLinkModeNotebookFiles:
      apply(ShownEntries());
      break;
    default:
      break;
  }
  if (scrollBar_ != nullptr) record_ = scrollBar_->ScrollInfo();
  FillLines(record_);
  Redraw();
}

void LinkDialogClass::SelectAllLists(bool select) {
  auto apply = [select](QVList* list) { select ? SelectAllEntries(list) : DeselectAllEntries(list); };
  apply(&notebookFolders_);
  for (uint32_t i = 0; i < notebookFolders_.Count(); ++i) apply(EntryAt(&notebookFolders_, i)->files);
  apply(&applicationData_);
  select ? McsMarkAllItems(kLibrary) : McsUnmarkAllItems(kLibrary);
  select ? McsMarkAllFolders() : McsUnmarkAllFolders();
  if (listMode_ == kLinkModeFolders) ReadFolderRecords();
  FillLines(record_);
  Redraw();
}

void LinkDialogClass::ConfirmTransmit() {
  if (shell::ShowMessageBox(link_texts::Text(link_texts::kTransmitData),
                            link_texts::Text(link_texts::kStartTransmitting),
                            link_texts::kQuestionBoxStyle) != kButtonOk)
    return;
  // No unit is there to send to: the status pop-up shows and goes at once.
  auto* popup = new LinkTxPopUp(link_texts::Text(link_texts::kTransmitting), link_texts::Text(link_texts::kStatus),
                                link_texts::Text(link_texts::kPressClear));
  AddChild(popup, false);
  RemoveChild(popup, false);
  delete popup;
}

int32_t LinkDialogClass::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kLinkCancelButtonId, kSignalClicked)) {
    McsUnmarkAllItems(kLibrary);
    McsUnmarkAllFolders();
    return QVDialog::HandleMessage(message);
  }
  if (type == kMsgKey) {
    const uint16_t key = message.iData;
    if (key != kKeyCursorUp && key != kKeyCursorDown) return 0;
    const int32_t c = CurrentIndex();
    if (c < 0) return 0;
    const int32_t last = static_cast<int32_t>(RowCount()) - 1;
    const int32_t n = key == kKeyCursorUp ? (c > 0 ? c - 1 : 0) : (c < last ? c + 1 : c);
    MoveCursor(c, n);
    return 0;
  }
  // The dialog's ids lie above what the kit's 16-bit signed split reads.
  if (type >= kMsgFirstSignal) {
    const auto id = static_cast<uint16_t>((type - kMsgFirstSignal) >> 4);
    const auto signal = static_cast<uint8_t>(type & 15);
    if (id >= kLinkFirstLineId && id < kLinkFirstLineId + kLinkLineCount) {
      HandleLineSignal(static_cast<uint32_t>(record_.current) + id - kLinkFirstLineId, signal);
      return 0;
    }
    if (signal == kSignalClicked || id == kLinkScrollBarId) {
      switch (id) {
        case kLinkCmdWorksheafList:
        case kLinkCmdApplicationStatus:
        case kLinkCmdDataFolderList:
        case kLinkCmdLibrary:
          SwitchListing(static_cast<uint8_t>(id - kLinkCmdWorksheafList));
          return 0;
        case kLinkCmdSelectList:
          SelectList(true);
          return 0;
        case kLinkCmdDeselectList:
          SelectList(false);
          return 0;
        case kLinkCmdSelectAllLists:
          SelectAllLists(true);
          return 0;
        case kLinkCmdDeselectAllLists:
          SelectAllLists(false);
          return 0;
        case kLinkScrollBarId:
          if (scrollBar_ != nullptr) record_ = scrollBar_->ScrollInfo();
          FillLines(record_);
          Redraw();
          return 0;
        case kLinkOkButtonId:
          ConfirmTransmit();
          return 0;
        case kLinkBackButtonId:
          SwitchListing(listMode_ == kLinkModeNotebookFiles ? kLinkModeNotebooks : kLinkModeFolders);
          return 0;
        default:
          break;
      }
    }
  }
  return QVDialog::HandleMessage(message);
}

void LinkDialogClass::Draw() {
  Invalidate();
  DrawBracket bracket(this);
  QVDialog::Draw();
}

void LinkDialogClass::Dump(std::FILE* out) const {
  std::fprintf(out, "link mode=%u heading=%s\n", listMode_, Utf8FromCalcText(heading_.c_str()).c_str());
  for (LinkDispLine2Class* line : lineControls_) {
    if (!line->ShowsSomething()) continue;
    std::fprintf(out, "[%c] %s\n", line->IsChecked() ? 'x' : ' ', Utf8FromCalcText(line->ShownName()).c_str());
  }
}

uint16_t RunLinkDialog() {
  ModalRunner runner;
  runner.Attach(new LinkDialogClass());
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

namespace {

bool DumpLinkDialog(PegThing* dialog, std::FILE* out) {
  auto* link = dynamic_cast<LinkDialogClass*>(dialog);
  if (link == nullptr) return false;
  link->Dump(out);
  return true;
}

}  // namespace

void RegisterLinkDialogDump() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDialogDump(DumpLinkDialog);
}
