#include "exchange/ui/qwx_exchange_window.h"

#include "exchange/clients/system_qwx_client.h"
#include "exchange/objects/qwx_package.h"
#include "platform/files/folders.h"
#include "exchange/ui/qwx_command_ids.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_drag_drop.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_list_view.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/files/folder_watch.h"
#include "platform/host_display.h"
#include "storage/flash/home_folder.h"

using namespace qwx_commands;

namespace {

constexpr int kPathHeight = 16;
// The window polls the watched folder this often (kit ticks of 55 ms).
constexpr uint16_t kWatchTimer = 1;
constexpr uint32_t kWatchTicks = 9;
// Kit key codes the window answers itself.
constexpr uint16_t kKeyLeft = 608;
constexpr uint16_t kKeyDelete = 600;

QWXExchangeWindow* g_openExchangeWindow = nullptr;

// The menu items carry small kit ids (a kit signal holds ids up to 4087);
// each stands for one command of the document.
constexpr uint16_t kFirstItemId = 3500;
struct ItemCommand {
  const char* text;
  int command;
};
const ItemCommand kItems[] = {
    // File
    {"New Folder...", kCmdNewFolder},
    {"Add Virtual Veltrane...", kCmdAddVirtualVeltrane},
    {"Activate Document...", kCmdActivateDocument},
    {"Import...", kCmdImport},
    {"Delete\tDel", kCmdDeleteKey},
    {"Rename\tF2", kCmdRename},
    {"Locate on My Computer", kCmdLocate},
    {"Properties", kCmdProperties},
    {"Change Home Folder...", kCmdChangeHomeFolder},
    // Edit
    {"Cut\tCtrl+X", kCmdCut},
    {"Copy\tCtrl+C", kCmdCopy},
    {"Paste\tCtrl+V", kCmdPaste},
    {"Select All\tCtrl+A", kCmdSelectAll},
    // Handheld Assistant
    {"Install Add-in...", kCmdInstallAddin},
    {"Clear Contents", kCmdClearContents},
    {"Start Assistant...", kCmdStartAssistant},
    // Backup
    {"Browse Backups...", kCmdBrowseBackups},
    {"Start Auto-backup", kCmdStartAutoBackup},
};
constexpr int kItemCount = sizeof kItems / sizeof kItems[0];

PegMenuDescription Item(int index) {
  return PegMenuDescription{kItems[index].text, -1, static_cast<uint16_t>(kFirstItemId + index), kMenuEnabled, nullptr};
}
const PegMenuDescription kEnd{nullptr, -1, 0, 0, nullptr};

const PegMenuDescription kFileMenu[] = {Item(0), Item(1), Item(2), Item(3), Item(4),
                                        Item(5), Item(6), Item(7), Item(8), kEnd};
const PegMenuDescription kEditMenu[] = {Item(9), Item(10), Item(11), Item(12), kEnd};
const PegMenuDescription kAssistantMenu[] = {Item(13), Item(14), Item(15), kEnd};
const PegMenuDescription kBackupMenu[] = {Item(16), Item(17), kEnd};
const PegMenuDescription kMenuBar[] = {
    {"File", -1, 0, kMenuEnabled, kFileMenu},
    {"Edit", -1, 0, kMenuEnabled, kEditMenu},
    {"Handheld Assistant", -1, 0, kMenuEnabled, kAssistantMenu},
    {"Backup", -1, 0, kMenuEnabled, kBackupMenu},
    kEnd,
};

// A name as the dump prints it: the read-only mark as "[RO]".
std::string Shown(const std::string& text) {
  return text.size() >= 2 && text.compare(0, 2, "\xEE\x7B") == 0 ? "[RO]" + text.substr(2) : text;
}

bool DumpOpenWindow(PegThing* dialog, std::FILE* out) {
  auto* window = dynamic_cast<QWXExchangeWindow*>(dialog);
  if (window == nullptr) return false;
  window->Dump(out);
  return true;
}

}  // namespace

// The line above the view that names the folder shown.
class QWXPathLine : public PegThing {
 public:
  explicit QWXPathLine(const PegRect& rect) : PegThing(rect, 0, 0) { RemoveStatus(kStatusAcceptsFocus); }
  void SetText(const std::string& text) {
    text_ = text;
    if (IsVisible()) {
      Invalidate();
      Draw();
    }
  }
  void Draw() override {
    PegScreen* screen = PegGetScreen();
    if (screen == nullptr || !IsVisible()) return;
    screen->BeginDraw(this);
    screen->Rectangle(this, client, PegColor{0xFFFF, 0xFFFF, 1}, 0);
    DrawTextInClient(3, 1, text_.c_str(), PegColor{0x0000, 0xFFFF, 0}, PegGetDefaultFont(), -1, 0, 0);
    screen->EndDraw();
  }

 private:
  std::string text_;
};

QWXExchangeWindow* QWXExchangeWindow::Current() { return g_openExchangeWindow; }

QWXExchangeWindow::QWXExchangeWindow(QWExchangeDocument* document)
    : QVDialog(nullptr, nullptr, 4, 2), document_(document) {
  menuBar_ = new PegMenuBar(kMenuBar, kTypeMenuBar);
  AddChild(menuBar_, false);
  AddChild(new PegTitle("Veltrane Manager - Exchange", 0x880), false);
  PegWindow::Resize(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  RemoveStatus(0x18);
  UpdateClientRect();
  path_ = new QWXPathLine(PegRect::Make(client.left, client.top, client.right, client.top + kPathHeight - 1));
  AddChild(path_, false);
  view_ = new QWXListView(PegRect::Make(client.left, client.top + kPathHeight, client.right, client.bottom), document_);
  AddChild(view_, false);
  SetFocusTarget(view_);
  ListenTo(document_->GetComputerRoot(), kFolderOpened, &QWXExchangeWindow::OnFolderOpened);
  ListenTo(document_->GetVeltranesRoot(), kFolderOpened, &QWXExchangeWindow::OnFolderOpened);
  g_openExchangeWindow = this;
  SetQWXDialogParent(this);
  // Changes made in the home folder outside the program show at once.
  watch_ = std::make_unique<platform::FolderWatch>();
  const std::string home = GetHomeFolder();
  if (!home.empty() && watch_->Watch(home)) document_->WatchFolder(home);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kWatchTimer, kWatchTicks, kWatchTicks);
  view_->ShowFolder(QWXObjectRef());
  UpdateMenus();
}

QWXExchangeWindow::~QWXExchangeWindow() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kWatchTimer);
  if (g_openExchangeWindow == this) g_openExchangeWindow = nullptr;
  if (GetQWXDialogParent() == this) SetQWXDialogParent(nullptr);
  StopListening();
}

std::string QWXExchangeWindow::PathText() const {
  std::string path;
  for (QWXObjectRef object = view_->Folder(); object; object = object->GetParent())
    path = path.empty() ? object->GetName() : object->GetName() + "\\" + path;
  return path;
}

void QWXExchangeWindow::ShowFolder(QWXObjectRef folder) {
  view_->ShowFolder(std::move(folder));
  UpdateMenus();
  DrawPath();
}

void QWXExchangeWindow::OnFolderOpened(QWXObjectRef folder) {
  if (folder && !folder->IsLeaf()) ShowFolder(folder);
}

void QWXExchangeWindow::OpenFocused() {
  QWXObjectRef object = view_->FocusedObject();
  if (!object) return;
  const QWXObjectRef before = view_->Folder();
  object->Open();
  // A container that announces no opening is shown all the same.
  if (view_->Folder() == before && object != before && !object->IsLeaf() && object->CanHaveChildren())
    ShowFolder(object);
}

void QWXExchangeWindow::GoUp() {
  QWXObjectRef left = view_->Folder();
  if (!left) return;
  ShowFolder(left->GetParent());
  const int row = view_->FindRow(left);
  if (row >= 0) view_->SelectRow(row, false);
}

bool QWXExchangeWindow::OpenContextMenu() {
  QWXObjectRef target = view_->FocusedObject();
  return view_->OpenContextMenu(target);
}

void QWXExchangeWindow::RequestClose() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage close(PegSignalType(kButtonCancel, kSignalClicked), this);
    close.iData = kButtonCancel;
    queue->Push(close);
  }
}

void QWXExchangeWindow::RunWindowCommand(int id) {
  if (id == kCmdOpen) {
    OpenFocused();
  } else if (id == kCmdSelectAll) {
    view_->SelectAll();
  } else if (id == kCmdCloseExchange) {
    RequestClose();
  } else if (id == kCmdContextMenu) {
    OpenContextMenu();
  } else {
    document_->RunCommand(id);
  }
  UpdateMenus();
}

void QWXExchangeWindow::UpdateMenus() {
  if (menuBar_ == nullptr || document_ == nullptr) return;
  for (int i = 0; i < kItemCount; ++i) {
    const int command = kItems[i].command;
    const bool enabled = command == kCmdSelectAll || document_->IsCommandEnabled(command);
    menuBar_->SetItemEnabled(static_cast<uint16_t>(kFirstItemId + i), enabled);
  }
}

void QWXExchangeWindow::CheckWatchedFolder() {
  if (!watch_) return;
  // A changed home folder is watched from now on.
  if (!document_->WatchedFolder().empty() && document_->WatchedFolder() != watch_->Path())
    watch_->Watch(document_->WatchedFolder());
  if (!watch_->Poll()) return;
  // Whatever changed below the home folder: a computer folder shown is
  // listed again, and the entries that are gone leave it.
  QWXObjectRef folder = view_->Folder();
  if (!folder || !folder->IsInSystemFolder()) return;
  const std::list<QWXObjectRef> children = folder->Children();
  for (const QWXObjectRef& child : children) {
    const std::string path = child->GetObjectType() == QWXObjectTypes::kDummy ? std::string() : ComputerPathOf(child);
    platform::EntryStatus status;
    if (!path.empty() && platform::StatEntry(path, status, false) != 0) child->Detach();
  }
  folder->ClearListed();
  folder->Refresh();
}

void QWXExchangeWindow::DrawPath() {
  if (path_ == nullptr) return;
  path_->SetText(PathText());
}

int32_t QWXExchangeWindow::HandleMessage(const PegMessage& message) {
  // A window the kit has not destroyed yet after its run holds no document.
  if (document_ == nullptr) return QVDialog::HandleMessage(message);
  const uint16_t type = message.type;
  if (type == kMsgCommand) {
    RunWindowCommand(message.iData);
    return 0;
  }
  if (type >= PegSignalType(kFirstItemId, 0) && type < PegSignalType(kFirstItemId + kItemCount, 0) &&
      (type - kMsgFirstSignal) % 16 == kSignalClicked) {
    RunWindowCommand(kItems[(type - kMsgFirstSignal) / 16 - kFirstItemId].command);
    return 0;
  }
  // The desktop's edit keys: Cut, Copy and Paste of the selection.
  if (type == PegSignalType(1026, kSignalClicked) || type == PegSignalType(1027, kSignalClicked) ||
      type == PegSignalType(1028, kSignalClicked)) {
    RunWindowCommand(type == PegSignalType(1026, kSignalClicked)   ? kCmdCut
                     : type == PegSignalType(1027, kSignalClicked) ? kCmdCopy
                                                                   : kCmdPaste);
    return 0;
  }
  if (type == kMsgTimer && message.iData == kWatchTimer) {
    CheckWatchedFolder();
    return 0;
  }
  if (type == kMsgKey) {
    switch (message.iData) {
      case kKeyEnter: RunWindowCommand(kCmdOpen); return 0;
      case kKeyLeft: GoUp(); UpdateMenus(); return 0;
      case kKeyEsc: RequestClose(); return 0;
      case kKeyDelete: RunWindowCommand(kCmdDeleteKey); return 0;
      default: break;
    }
  }
  if (type == kMsgPointerUp || type == kMsgPointerDown) {
    const int32_t answer = QVDialog::HandleMessage(message);
    UpdateMenus();
    return answer;
  }
  return QVDialog::HandleMessage(message);
}

void QWXExchangeWindow::Forget() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kWatchTimer);
  watch_.reset();
  StopListening();
  view_->Forget();
  document_ = nullptr;
  if (g_openExchangeWindow == this) g_openExchangeWindow = nullptr;
  if (GetQWXDialogParent() == this) SetQWXDialogParent(nullptr);
}

void QWXExchangeWindow::Dump(std::FILE* out) const {
  std::fprintf(out, "exchange folder=%s\n", PathText().c_str());
  for (const QWXObjectRef& row : view_->Rows()) {
    std::string line = "row " + Shown(row->GetColumnText(0)) + "|" + Shown(row->GetColumnText(1)) + "|" +
                       row->GetColumnText(2) + "|" + row->GetColumnText(3);
    if (view_->Selection().Contains(row)) line += " selected";
    if (view_->IsCut(row)) line += " cut";
    if (row->IsProxy() && row->GetRoot() && row->GetRoot()->IsComputerRoot()) line += " alias";
    std::fprintf(out, "%s\n", line.c_str());
  }
  if (view_->ContextMenuOpen()) {
    const std::vector<QWXListView::MenuEntry>& menu = view_->ContextMenu();
    for (size_t i = 0; i < menu.size(); ++i) {
      const QWXListView::MenuEntry& entry = menu[i];
      const bool isDefault = view_->DropMenuOpen() && static_cast<int>(i) == view_->MenuFocus();
      std::fprintf(out, "menu %s%s%s\n", entry.command == 0 ? "-" : entry.text.c_str(),
                   entry.command != 0 && !entry.enabled ? " disabled" : "", isDefault ? " default" : "");
    }
  }
}

void QWXExchangeWindow::DropFiles(const std::vector<std::string>& paths) {
  QWXObjectRef folder = view_->Folder();
  if (!folder) return;
  // Only the calculator's files are taken, each as the object of its path.
  QWXPackage package;
  for (const std::string& path : paths)
    if (AcceptsDroppedFile(path))
      if (QWXObjectRef object = document_->ResolveObjectPath(path)) package.Add(object);
  if (package.IsEmpty() || !CanTakePackage(package, folder)) return;
  RunDropTransfer(package, folder, DropEffect(package, folder, 0));
  UpdateMenus();
}

void RunExchangeWindow() {
  if (g_openExchangeWindow != nullptr) return;
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterDialogDump(DumpOpenWindow);
  }
  QWExchangeDocument document;
  ModalRunner runner;
  runner.Attach(new QWXExchangeWindow(&document));
  runner.Run();
  runner.Dispose();
  // A window the kit destroys later forgets the document now.
  if (g_openExchangeWindow != nullptr) g_openExchangeWindow->Forget();
}

bool ExchangeRowRect(const std::string& text, PegRect& out) {
  QWXExchangeWindow* window = QWXExchangeWindow::Current();
  if (window == nullptr) return false;
  const std::vector<QWXObjectRef>& rows = window->View()->Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (Shown(rows[i]->GetColumnText(0)) != text) continue;
    window->View()->MakeVisible(static_cast<int>(i));
    out = window->View()->RowRect(static_cast<int>(i));
    return out.right >= out.left;
  }
  return false;
}
