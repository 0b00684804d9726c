/*
 * Shows the text output of running programs as child prompts of one window. The free functions at
 * the end go through ProgConsoleRequest, which finds or builds the window, brings it up and then
 * runs Print, Locate or Clear on it. Lines are placed in content coordinates, which ContentLeft
 * and ContentTop turn into screen positions, so the scroll totals must follow each scroll. The
 * destructor saves the lines to main memory and the constructor reads them back, so output carries
 * on in a newly built window.
 */
#include "apps/program/prog_console.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "apps/program/interpreter/prog_io_hooks.h"
#include "apps/program/prog_toolbar.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kConsoleFolder = "@APLWORK";
constexpr uint8_t kConsoleRecordType = 5;
constexpr int32_t kConsoleWidth = 600;
constexpr int32_t kLineHeight = 20;
constexpr uint16_t kLineStyle = 0x6001;
constexpr uint16_t kAlignLeft = 0x40;
constexpr uint16_t kAlignRight = 0x80;
constexpr uint16_t kAlignOther = 0x20;
constexpr uint16_t kIdConsoleVariables = 1904;
constexpr uint16_t kCmdConsoleClearAll = 2600;
constexpr uint32_t kRecordPrint = 0x10;
constexpr uint32_t kRecordLocate = 0x20;

enum : int32_t {
  kMsgEditMenu = 41,
  kMsgClearAllEntry = 48,
};

const PegMenuDescription kConsoleEditMenu[] = {
    {"", kMsgClearAllEntry, kCmdConsoleClearAll, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

// Separates the text lines from whatever other children the window has. Clear deletes only what
// passes this test, and Save and Dump rely on it before they cast a child to PegPrompt.
bool IsConsoleLine(const PegThing* c) {
  return c->type_code == kConsolePrintKind || c->type_code == kConsoleLocateKind;
}

// Without a screen the width is 0, and AddLine then makes a rectangle one pixel wide.
int16_t TextWidthOf(const char* text) {
  PegScreen* screen = PegGetScreen();
  return screen != nullptr ? screen->TextWidth(text, PegGetDefaultFont()) : 0;
}

// Appends the word in the machine's own byte order; WordAt reads it back the same way. Both copy
// bytes, so the record needs no alignment.
void PutWord(std::vector<uint8_t>& bytes, uint32_t word) {
  uint8_t raw[4];
  std::memcpy(raw, &word, 4);
  bytes.insert(bytes.end(), raw, raw + 4);
}

uint32_t WordAt(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

}  // namespace

// The type code must be set, since ProgConsoleRequest recognises an open console by it. Restore
// runs after the blank first line is added and takes over the saved printY_, so the next Print
// continues below the old output.
ProgTxtWindow::ProgTxtWindow(const PegRect& rect, QVMainFrame* frame) : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kProgConsoleWindowId;
  SetScrollMode(kScrollVAuto | kScrollHAuto);
  AddLine(" ", 0, 0, kAlignLeft, kConsolePrintKind, 0xFFFF);
  Restore();
  UpdateScrollBars();
}

// Saving has to happen here, before the base destructor runs, because Save walks the child list
// and reads the client area.
ProgTxtWindow::~ProgTxtWindow() { Save(); }

PegPrompt* ProgTxtWindow::AddLine(const char* text, int32_t x, int32_t y, uint16_t alignment, uint8_t kind,
                                  uint16_t colour) {
  // Despite its name this is the right edge in content coordinates, cut at 600. A text 50 pixels
  // wide at x 100 ends at 151; one 100 wide at x 580 ends at 600 instead of 681.
  const int32_t width = std::min<int32_t>(TextWidthOf(text) + 1 + x, kConsoleWidth);
  PegRect r = PegRect::Make(x, y, std::max(width, x), y + kLineHeight);
  // From content to screen coordinates, including what has been scrolled so far.
  r.Shift(ContentLeft(), ContentTop());
  const uint16_t colours[2] = {colour, 0xFFFF};
  PegPromptLook look;
  look.colours = colours;
  auto* prompt = new PegPrompt(r, text, 0, static_cast<uint16_t>(alignment | kLineStyle), look);
  prompt->SetFontQuietly(PegGetDefaultFont());
  prompt->type_code = kind;
  AddChild(prompt, false);
  return prompt;
}

void ProgTxtWindow::UpdateScrollBars() { CheckAutoScroll(); }

void ProgTxtWindow::Scroll(int16_t dx, int16_t dy, bool redraw) {
  // The totals must match the movement of the children. If they drifted, new lines would land in
  // the wrong place and Save would store wrong offsets.
  scrolledX_ += dx;
  scrolledY_ += dy;
  QVModuleWindow::Scroll(dx, dy, redraw);
}

void ProgTxtWindow::Print(const char* text, uint16_t colour) {
  // printY_ starts at -19, so the lines fall at 1, 21, 41 and so on up to 581, which makes 30
  // lines. From 581 the test is 601 < 601, so the next Print moves the lines up instead and
  // printY_ stays at 581.
  if (printY_ + kLineHeight < kConsoleWidth + 1) {
    printY_ += kLineHeight;
  } else {
    // The Print lines move up a line; the top one goes. Locate texts stay.
    std::vector<PegThing*> gone;
    for (PegThing* c = first_child; c != nullptr; c = c->next) {
      if (c->type_code != kConsolePrintKind) continue;
      // Takes the line at offset 1, and the blank one at 0 if it is still there. The line at 21
      // stays and moves to 1.
      if (c->outer.top - ContentTop() < kLineHeight) {
        gone.push_back(c);
        continue;
      }
      PegRect r = c->outer;
      r.Shift(0, -kLineHeight);
      c->Resize(r);
    }
    // Deleted only after the walk, which still needs each child's next link.
    for (PegThing* c : gone) {
      RemoveChild(c);
      delete c;
    }
  }
  PegPrompt* line = AddLine(text, 0, printY_, kAlignLeft, kConsolePrintKind, colour);
  UpdateScrollBars();
  // Comes after the scroll bars are updated, so that the range already includes the new line.
  ScrollIntoView(line->outer);
}

void ProgTxtWindow::Locate(const char* text, int32_t x, int32_t y, uint16_t colour) {
  const int16_t left = static_cast<int16_t>(ContentLeft() + x);
  // The extra pixel matches the y + 1 given to AddLine below and puts the text on the grid of the
  // Print lines: y 0 gives offset 1 and y 20 gives 21, like the first two printed lines.
  const int16_t top = static_cast<int16_t>(ContentTop() + y + 1);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    // Only a Locate text with exactly the same corner is replaced. Print lines, and Locate texts
    // that merely overlap, stay under or beside the new one.
    if (c->type_code == kConsoleLocateKind && c->outer.left == left && c->outer.top == top) {
      RemoveChild(c);
      delete c;
      // Must leave the loop here, as c has been deleted and its next link can no longer be read.
      break;
    }
  }
  AddLine(text, x, y + 1, kAlignLeft, kConsoleLocateKind, colour);
  UpdateScrollBars();
}

void ProgTxtWindow::Clear() {
  std::vector<PegThing*> lines;
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (IsConsoleLine(c)) lines.push_back(c);
  for (PegThing* c : lines) {
    RemoveChild(c);
    delete c;
  }
  // One line height above offset 1, where the next Print will land.
  printY_ = -19;
  // Back to the unscrolled content.
  scrolledX_ = 0;
  scrolledY_ = 0;
  UpdateScrollBars();
  Invalidate();
  Draw();
}

// The record is the word printY_, the word of the vertical scroll range, the line records and a
// zero word. A line record has four words (flags, y, x, colour) followed by its padded text.
void ProgTxtWindow::Save() {
  // Each record goes in front of those before it: the list holds the lines
  // in the reverse of their window order.
  std::vector<std::vector<uint8_t>> records;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsConsoleLine(c)) continue;
    auto* prompt = static_cast<PegPrompt*>(c);
    const char* text = prompt->DataGet() != nullptr ? prompt->DataGet() : "";
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    // Rounds up to a multiple of 4 with room for at least one NUL: length 3 gives 4, length 4
    // gives 8 and length 5 gives 8. Restore refuses a text without a NUL.
    const uint32_t n = ((length + 4) / 4) * 4;
    // The mask covers the three alignment bits 0x20, 0x40 and 0x80; kLineStyle sets none of them.
    const uint16_t align = c->style & 0xE0;
    const uint32_t alignment = align == kAlignLeft ? 1 : align == kAlignRight ? 2 : 4;
    const uint32_t kind = c->type_code == kConsolePrintKind ? kRecordPrint : kRecordLocate;
    std::vector<uint8_t> record;
    // A left-aligned Print line with the text HELLO gives 0x10010008. The kind is never 0, so a
    // line's flags cannot be taken for the closing zero word.
    PutWord(record, (kind << 24) | (alignment << 16) | n);
    // Stored relative to the content, so the offsets do not depend on the scroll position or on
    // where the window stands.
    PutWord(record, static_cast<uint32_t>(c->outer.top - ContentTop()));
    PutWord(record, static_cast<uint32_t>(c->outer.left - ContentLeft()));
    PutWord(record, prompt->colors[2]);
    record.insert(record.end(), text, text + length);
    record.resize(16 + n, 0);
    records.insert(records.begin(), std::move(record));
  }
  PegScrollInfo info;
  GetVScrollInfo(info);
  std::vector<uint8_t> bytes;
  PutWord(bytes, static_cast<uint32_t>(printY_));
  PutWord(bytes, static_cast<uint32_t>(info.maximum - info.minimum));
  for (const std::vector<uint8_t>& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  PutWord(bytes, 0);
  // Written whole: a failing store leaves no half record behind.
  McsDeleteItem(kConsoleFolder, kProgConsoleRecord);
  if (McsStoreItem(kConsoleFolder, kProgConsoleRecord, kConsoleRecordType, static_cast<uint32_t>(bytes.size()),
                   bytes.data()) != 0)
    McsDeleteItem(kConsoleFolder, kProgConsoleRecord);
}

void ProgTxtWindow::Restore() {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // With no usable record the console keeps its blank line and the starting printY_.
  if (McsFindItem(kConsoleFolder, kProgConsoleRecord, &type, nullptr, &data, &size) != 0 || size < 8) return;
  // The record comes from main memory that state files restore: every
  // record must fit in what is left, its text ending inside it.
  const std::vector<uint8_t> bytes(data, data + size);
  printY_ = static_cast<int32_t>(WordAt(bytes.data()));
  // Starts behind the two header words; the scroll range is not read back. The first record that
  // fails a check ends the loop, and the lines added before it stay.
  for (size_t at = 8; at + 4 <= bytes.size();) {
    const uint32_t flags = WordAt(bytes.data() + at);
    if (flags == 0) break;
    const uint32_t n = flags & 0xFFFF;
    // Checked before x, y, the colour or the text is read, since all of them lie within these 16 +
    // n bytes.
    if (at + 16 + n > bytes.size()) break;
    const char* text = reinterpret_cast<const char*>(bytes.data() + at + 16);
    if (n == 0 || std::memchr(text, 0, n) == nullptr) break;
    const uint8_t kind = (flags >> 24) == kRecordPrint ? kConsolePrintKind : kConsoleLocateKind;
    const uint32_t alignment = (flags >> 16) & 0xFF;
    const uint16_t align = alignment == 1 ? kAlignLeft : alignment == 2 ? kAlignRight : kAlignOther;
    const auto y = static_cast<int32_t>(WordAt(bytes.data() + at + 4));
    const auto x = static_cast<int32_t>(WordAt(bytes.data() + at + 8));
    // Coordinates past the console's size are not from it.
    if (x < -kConsoleWidth || x > kConsoleWidth || y < -kConsoleWidth || y > 2 * kConsoleWidth) break;
    AddLine(text, x, y, align, kind, static_cast<uint16_t>(WordAt(bytes.data() + at + 12)));
    at += 16 + n;
  }
}

int32_t ProgTxtWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kIdConsoleVariables, kSignalClicked)) {
    // The console is redrawn once the call returns.
    OpenVariableManager();
    Invalidate();
    Draw();
    return 0;
  }
  if (type == PegSignalType(kCmdConsoleClearAll, kSignalClicked)) {
    Clear();
    return 0;
  }
  // The frame closes its windows; a stray OK or Cancel must not.
  if (IsClosingButtonSignal(type)) return 0;
  return QVModuleWindow::HandleMessage(message);
}

void ProgTxtWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // The visible area has changed, so whether scroll bars are needed must be decided again.
  UpdateScrollBars();
}

void ProgTxtWindow::FillToolbar() {
  static constexpr ProgToolButton kButtons[] = {{kIdConsoleVariables, "VARS"}};
  FillProgToolbar(Toolbar(), kButtons, 1);
}

const PegMenuDescription* ProgTxtWindow::GetMenuDescription() {
  static const PegMenuDescription menu[] = {
      {nullptr, kMsgEditMenu, 0, kMenuEnabled, kConsoleEditMenu},
      {nullptr, -1, 0, 0, nullptr},
  };
  return menu;
}

void ProgTxtWindow::Dump(std::FILE* out) const {
  struct Line {
    int x, y;
    char kind;
    uint16_t colour;
    std::string text;
  };
  std::vector<Line> lines;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsConsoleLine(c)) continue;
    auto* prompt = static_cast<PegPrompt*>(c);
    lines.push_back({c->outer.left - ContentLeft(), c->outer.top - ContentTop(),
                     c->type_code == kConsolePrintKind ? 'P' : 'L', prompt->colors[2],
                     Utf8FromCalcText(prompt->DataGet() != nullptr ? prompt->DataGet() : "")});
  }
  // The child order is not the reading order, so the lines are sorted by y and then x. Stable
  // sorting keeps lines at the same point in child order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  std::fprintf(out, "console\n");
  for (const Line& line : lines)
    std::fprintf(out, "%c %d %d %04X %s\n", line.kind, line.x, line.y, line.colour, line.text.c_str());
}

namespace {

// The request of the console entry points: 1 show, 2 clear, 3 print, 4 locate.
void ProgConsoleRequest(int request, const char* text, int32_t x, int32_t y, uint16_t colour) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  PegScreen* screen = PegGetScreen();
  // Paired with EndDraw at the end; there is no return between the two, and a new one would have
  // to end the drawing first.
  if (screen != nullptr) screen->BeginDraw(frame);
  QVMainFrame::HideSoftKeyboard();
  QVModuleWindow* active = frame->ActiveWindow();
  ProgTxtWindow* console = nullptr;
  // An active console is used as it is, with no change of windows or focus. Otherwise the other
  // visible window is tried, then a console that lies as the base under another window, and only
  // then is a new one built.
  if (active != nullptr && active->type_code == kProgConsoleWindowId) {
    console = static_cast<ProgTxtWindow*>(active);
  } else {
    QVModuleWindow* other = frame->GetOtherVisibleWindow();
    QVModuleWindow* base = frame->BaseWindow();
    if (other != nullptr && other->type_code == kProgConsoleWindowId) {
      console = static_cast<ProgTxtWindow*>(other);
    } else if (base != nullptr && base->type_code == kProgConsoleWindowId && other != nullptr) {
      // The window over the base console is closed first, so that the console can take the active
      // window's place below.
      frame->CloseModuleWindow(other);
      console = static_cast<ProgTxtWindow*>(base);
    } else {
      // The constructor restores the saved lines, so a Print that follows appends to the earlier
      // output.
      console = new ProgTxtWindow(active != nullptr ? frame->GetSplitRect(active) : QVMainFrame::ModuleArea(), frame);
    }
    if (active != nullptr) {
      frame->ReplaceWindow(active, console, false);
    } else {
      frame->ShowPrimaryWindow(console, false);
    }
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(console);
  }
  switch (request) {
    case 2: console->Clear(); break;
    case 3: console->Print(text, colour); break;
    case 4: console->Locate(text, x, y, colour); break;
    default: break;
  }
  frame->Invalidate();
  frame->Draw();
  if (screen != nullptr) screen->EndDraw();
}

}  // namespace

uint16_t ProgConsoleShow() {
  ProgConsoleRequest(1, nullptr, 0, 0, 0);
  return 0;
}

uint16_t ProgConsoleClear() {
  ProgConsoleRequest(2, nullptr, 0, 0, 0);
  return 0;
}

uint16_t ProgConsolePrint(const char* text, uint16_t colour) {
  ProgConsoleRequest(3, text, 0, 0, colour);
  return 0;
}

uint16_t ProgConsoleLocate(int32_t x, int32_t y, const char* text, uint16_t colour) {
  // Refused before any window is touched, so a bad position does not bring the console up.
  if (x > prog::kProgConsoleLimit || y > prog::kProgConsoleLimit) return 8;
  ProgConsoleRequest(4, text, x, y, colour);
  return 0;
}
