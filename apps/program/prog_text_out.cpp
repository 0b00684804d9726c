/*
 * Shows a stored text program in a text box and keeps a copy of it in the work folder under fixed
 * names. The constructor finds the item, cuts the body out of its record and builds the box unless
 * the kind code is 1. LeaveCopy stores the text and the item's name when the window is hidden,
 * closed or abandoned, or when another text takes its place. Opening that copy later reads the
 * name back, so the status bar shows the original name. OpenProgTextOut is the way in: it replaces
 * an active text window in its slot, or else goes through the frame's general window replacement.
 */
#include "apps/program/prog_text_out.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/program/items/program_items.h"
#include "apps/program/lists/prog_folder.h"
#include "apps/program/prog_toolbar.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

constexpr const char* kWorkFolder = "@APLWORK";
constexpr int32_t kMsgTextFileContents = 34;
constexpr uint16_t kTextBoxStyle = 0xB001;
constexpr uint16_t kIdVariableManager = 1904;
constexpr uint16_t kIdAbandon = 234;

// One pixel less on each side: a client area of 0..319 gives a box of 1..318.
PegRect Inset(const PegRect& r) { return PegRect::Make(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1); }

}  // namespace

ProgTextOut::ProgTextOut(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* name)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kProgTextWindowId;
  std::string text;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // For a missing item or one of another type shown_ stays 0: the window opens without a text box,
  // and LeaveCopy does nothing.
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) == 0 && type == kProgItemType) {
    kindWord_ = ProgItemKind(data, size);
    // The bytes go into a word-aligned buffer rounded up to whole words: 13 bytes take 4 words,
    // the spare ones zero. The body pointers point into this buffer, so the text is copied out
    // before the block ends.
    std::vector<uint32_t> words((size + 3) / 4, 0);
    std::memcpy(words.data(), data, size);
    const char* start = nullptr;
    const char* end = nullptr;
    if (GetTextVarBody(words.data(), size, type, &start, &end, &kindCode_) == 0) {
      shown_ = kindCode_ != 1 ? 1 : 0;
      // The body follows the parameter list and its NUL.
      const char* limit = reinterpret_cast<const char*>(words.data()) + size;
      // Without a NUL inside the item the text stays empty; the box still appears, just with
      // nothing in it.
      if (end != nullptr && end < limit) {
        const void* nul = std::memchr(end, 0, static_cast<size_t>(limit - end));
        if (nul != nullptr) text.assign(end, static_cast<const char*>(nul));
      }
    }
  }
  CopyProgName(folder_, folder);
  CopyProgName(name_, name);
  // The status text: the name the copy was made from.
  std::snprintf(status_, sizeof status_, "%s", name_);
  // The copy itself is being opened. Its recorded name replaces name_, so that a later LeaveCopy
  // writes the original name again and not the copy's.
  if (std::strcmp(name_, kProgTextCopyName) == 0) {
    uint8_t recordType = 0;
    uint8_t* record = nullptr;
    uint32_t recordSize = 0;
    if (McsFindItem(kWorkFolder, kProgTextNameRecord, &recordType, nullptr, &record, &recordSize) == 0 &&
        recordSize >= kProgTextNameSize) {
      // The record comes from memory that state files restore: its name
      // ends inside the 12 bytes whatever they hold.
      char stored[kProgTextNameSize + 1] = {};
      std::memcpy(stored, record, kProgTextNameSize);
      stored[8] = 0;
      CopyProgName(name_, stored);
      std::snprintf(status_, sizeof status_, "%s", name_);
    } else {
      const char* contents = shell::GetMessageText(kMsgTextFileContents);
      std::snprintf(status_, sizeof status_, "%s", contents != nullptr ? contents : "");
    }
  }
  if (shown_ != 0) {
    textBox_ = new PegTextBox(Inset(client), 0, kTextBoxStyle, text.c_str(), kTextBoxLongest);
    textBox_->SetFont(PegGetDefaultFont());
    textBox_->SetScrollMode(kScrollVAuto);
    AddChild(textBox_, false);
  }
}

ProgTextOut::~ProgTextOut() = default;

// The field gets its text here once: FillStatusBar is empty, and status_ changes only in the
// constructor.
PegStatusBar* ProgTextOut::CreateStatusBar() {
  auto* bar = new PegStatusBar;
  bar->AddTextField(260, 0, status_);
  return bar;
}

void ProgTextOut::FillToolbar() {
  static constexpr ProgToolButton kButtons[] = {{kIdVariableManager, "VARS"}};
  FillProgToolbar(Toolbar(), kButtons, 1);
}

void ProgTextOut::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // The base comes first, so that the box is fitted to the client area of the new size.
  if (textBox_ != nullptr) textBox_->Resize(Inset(client));
  Invalidate();
  Draw();
}

void ProgTextOut::LeaveCopy() {
  if (textBox_ == nullptr) return;
  const char* text = textBox_->DataGet() != nullptr ? textBox_->DataGet() : "";
  uint32_t errorPos = 0;
  // A failing store is not reported; the name record is written all the same.
  StoreProgText(kWorkFolder, kProgTextCopyName, kindCode_, text, "", &errorPos);
  // Nine bytes are the whole of name_ with its NUL; the last three of the record stay zero.
  uint8_t record[kProgTextNameSize] = {};
  std::memcpy(record, name_, 9);
  McsDeleteItem(kWorkFolder, kProgTextNameRecord);
  McsStoreItem(kWorkFolder, kProgTextNameRecord, kProgTextNameType, kProgTextNameSize, record);
}

int32_t ProgTextOut::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  // The copy is made before the base sees the message, while the text box still exists. Several of
  // these messages may come in turn; each run then stores the same text and name again.
  if (type == kMsgHide || type == kMsgCloseRequest || type == PegSignalType(kIdAbandon, 9)) {
    // Without a text box nothing is left; the base still closes the window.
    LeaveCopy();
  }
  // The frame closes its windows; a stray OK or Cancel must not.
  if (IsClosingButtonSignal(type)) return 0;
  return QVModuleWindow::HandleMessage(message);
}

uint16_t OpenProgTextOut(const char* folder, const char* name) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  QVMainFrame::HideSoftKeyboard();
  QVModuleWindow* active = frame->ActiveWindow();
  if (active != nullptr && active->type_code == kProgTextWindowId) {
    // The old window leaves its copy and goes; the new one takes its slot.
    QVWindowRef hold(active);
    // This has to come before the new window is constructed: when that one opens the copy, its
    // constructor reads the text and name record written here.
    static_cast<ProgTextOut*>(active)->LeaveCopy();
    auto* window = new ProgTextOut(active->outer, frame, folder, name);
    frame->ReplaceInSlotAndActivate(active, window, true);
    window->Invalidate();
    window->Draw();
    return 0;
  }
  auto* window = new ProgTextOut(frame->GetSplitRect(active), frame, folder, name);
  frame->ReplaceWindow(active, window, false);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window);
  window->Invalidate();
  window->Draw();
  return 0;
}
