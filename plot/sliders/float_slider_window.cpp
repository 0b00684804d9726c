/*
 * Runs a window of up to three sliders that change variables of a graph, or one measurement of a
 * Geometry owner. The constructor fills the slots, places the window and builds its rows; later
 * changes arrive through HandleMessage. A step goes from the control into the slot, the memory
 * variable and the stored slider record, then the rows are refreshed and the owner is told by a
 * posted message. Stored records and variables are read again at each refresh, so edits made
 * elsewhere show up. Rows are numbered from 1 in messages and records but from 0 in the arrays.
 */
#include "plot/sliders/float_slider_window.h"

#include <cstring>

#include "algebra/core/output/number_text.h"
#include "framework/animated_zoom_box.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/sliders/slider_discovery.h"
#include "plot/sliders/slider_setting_dialog.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"
#include "system/messages.h"
#include "system/picture_plot_windows.h"

namespace {

// Each row stacks its parts inside these 49 pixels: name at offsets 2 to 17, numbers at 20 to 29,
// slider at 30 to 45. A change of the height has to keep BuildRows, ReplaceSliderControl, Draw and
// RowAtPoint in step.
constexpr int16_t kWidth = 167, kRowHeight = 49;
constexpr uint16_t kStyle = 0x8002;
constexpr uint16_t kKeyChanged = 38, kKeyAutoPlay = 40, kKeyMinimize = 41, kKeyStatus = 44, kKeySettings = 61;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609, kKeyClose = 120,
                   kKeyCloseAlternative = 0xEDB8;
constexpr uint32_t kMinimizeZoomMs = 125;
constexpr uint16_t kMsgGeometryChanged = 76, kMsgPlaySlider = 77, kMsgToFrame = 71, kMsgStatusRestore = 232;
constexpr uint16_t kColourWhite = 0xFFFF, kColourGrey = 0x8410;
constexpr int kBottomFree = 32;


std::string Formatted(const OBCD& x, uint16_t digits) {
  char text[64] = {};
  ObcdToTextFormatted(&x, text, digits, 2, 0);
  return text;
}

std::string PlainText(const OBCD& x) {
  char text[48] = {};
  BcdToText(&x, text, sizeof text);
  return text;
}

// Queues the message instead of calling the target, so the sender finishes its own work first.
// Without a queue or a target the message is dropped silently. Key messages get their code through
// SetKey as well as in iData.
void Post(PegThing* target, uint16_t type, uint16_t iData, PegThing* source) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr || target == nullptr) return;
  PegMessage message(type, target, source);
  message.iData = iData;
  if (type == kMsgKey) message.SetKey(iData);
  queue->Push(message);
}

// The type code is what permits the static_cast in FrameGraphWindow; a null window simply answers
// false.
bool IsGraphWindow(PegThing* window) { return window != nullptr && window->type_code == kGraphWindowKind; }
// Picture Plot's graph window hears of a change by message 76, as a
// Geometry owner does, and of the closing by message 72.
constexpr uint16_t kMsgPicturePlotSlidersClosed = 72;
bool IsPicturePlotGraph(PegThing* window) {
  return shell::IsPicturePlotWindow(window, shell::PicturePlotWindow::kGraph);
}
// Hook installed through SetPicturePlotSliderButton. While it is null, showing or hiding the
// button does nothing.
PicturePlotSliderButtonFn g_picturePlotSliderButton = nullptr;

void ShowPicturePlotSliderButton(PegThing* owner, bool show) {
  if (IsPicturePlotGraph(owner) && g_picturePlotSliderButton != nullptr) g_picturePlotSliderButton(owner, show);
}

// The active window wins over the other visible one, so with two graphs on screen the one in use
// is taken. Null means that neither is a graph, which RunAutoPlay uses to tell its two ways of
// playing apart.
GraphWindow* FrameGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  for (QVModuleWindow* w : {frame->ActiveWindow(), frame->GetOtherVisibleWindow()})
    if (IsGraphWindow(w)) return static_cast<GraphWindow*>(w);
  return nullptr;
}

}  // namespace

// The object is completed even when something fails: count_ is then 0, so the loops over the rows
// do nothing, and the code is handed out through errorOut. Without an errorOut the caller sees
// only an empty window.
FloatSliderWindow::FloatSliderWindow(const PegRect& requested, PegThing* owner, uint16_t ownerKind, int16_t sheet,
                                     uint32_t* errorOut, const std::string& measurement)
    : QVFloatSliderWindowMain(requested, kStyle, ownerKind), owner_(owner), ownerKind_(ownerKind), sheet_(sheet) {
  status |= 0x1030;
  status &= ~0x40u;
  uint32_t error = 0;
  if (errorOut != nullptr) *errorOut = 0;
  char current[8] = {};
  McsGetCurrentFolder(current, nullptr, nullptr);
  // The folder is remembered here, and the rows keep reading and writing their variables in it
  // even if the current folder changes later.
  std::memcpy(folder_, current, 8);
  if (IsGeometryOwner()) InitGeometrySliders(measurement);
  else BuildGraphSliders(&error);
  if (error == 0 && count_ == 0) error = kSliderErrorNoCandidate;
  if (error == 0) {
    // The order matters: the height depends on count_, the shown flag is stored together with the
    // rectangle just computed, the rows are laid out from outer, and the menu takes its labels
    // from the filled slots.
    ComputeRect(requested);
    StoreShownFlag(1);
    error = BuildRows();
    if (error == 0) BuildMenu();
    // The window stays in front of the frame that holds the focus.
    status |= kStatusStaysInFront;
  }
  if (error != 0) {
    count_ = 0;
    // The code reaches the owner even inside a drawing pass: the owner
    // shows it once.
    if (errorOut != nullptr) *errorOut = error;
  }
}

// Stores the window as not shown and drops its queued messages, so that none is delivered to a
// destroyed object.
FloatSliderWindow::~FloatSliderWindow() {
  WriteInfo(0, true);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(this);
}

// A Geometry owner has a single record chosen by its kind, so row is ignored there. For the others
// row counts from 1.
const char* FloatSliderWindow::RecordNameOf(int row, char out[9]) const {
  if (IsGeometryOwner()) SliderRecordName(true, ownerKind_ - 1, out);
  else SliderRecordName(false, row, out);
  return out;
}

// Works in passes over the same search: the first puts variables with a known record back into
// their rows, the last counts up to three and gives the rest a free slot. A search result of 0 is
// a find, 1 the end, and anything else an error that stops the build.
void FloatSliderWindow::BuildGraphSliders(uint32_t* error) {
  std::string taken, name;
  int32_t index = 0;
  uint16_t colour = 0;
  // Known variables go back into the row their record names.
  int round = 0;
  for (; round < 3; ++round) {
    const int32_t code = FindNextSliderVariable(ownerKind_, &name, taken, &colour, sheet_, index, false);
    if (code == 1) break;
    if (code != 0) {
      *error = static_cast<uint32_t>(code);
      return;
    }
    SliderRecord record;
    const int32_t n = MakeSliderRecordForVariable(record, name.c_str(), nullptr);
    // n is the row, 1 to 3, of the record found for this name; other results leave the variable to
    // the last pass. The colour comes from the search, not from the stored record.
    if (n >= 1 && n <= 3) {
      SliderSlot& slot = slots_[n - 1];
      slot.name = name;
      slot.colour = colour;
      slot.used = 1;
      slot.record = record;
      slot.record.colour = colour;
    }
  }
  // The variables beyond the third exist afterwards, holding 1 when new.
  const OBCD one = ObcdFromInt(1);
  // Entered only when the first loop ran its full three rounds; had the search ended earlier,
  // round would be below 3 and no further variable could exist.
  while (round == 3) {
    const int32_t code = FindNextSliderVariable(ownerKind_, &name, taken, &colour, sheet_, index, false);
    if (code == 1) break;
    if (code != 0) {
      *error = static_cast<uint32_t>(code);
      return;
    }
    if (McsFindItem(folder_, name.c_str(), nullptr, nullptr, nullptr, nullptr) != 0)
      McsCreateNumberVariable(folder_, name.c_str(), &one);
  }
  // The search state is reset so that this pass meets the variables from the beginning again.
  taken.clear();
  index = 0;
  count_ = 0;
  for (int r = 0; r < 3; ++r) {
    const int32_t code = FindNextSliderVariable(ownerKind_, &name, taken, &colour, sheet_, index, false);
    if (code == 1) break;
    if (code != 0) {
      *error = static_cast<uint32_t>(code);
      return;
    }
    ++count_;
    bool held = false;
    // A variable that already got its row back is counted but not added a second time.
    for (const SliderSlot& slot : slots_) held = held || (slot.used != 0 && slot.name == name);
    if (!held) AddSlot(name, colour);
  }
  CompactSlots();
}

// Takes the first unused slot and stores its record at once, with value 1, range −10 to 10 and
// step 1. When all three slots are used, nothing happens.
void FloatSliderWindow::AddSlot(const std::string& name, uint16_t colour) {
  for (int i = 0; i < 3; ++i) {
    SliderSlot& slot = slots_[i];
    if (slot.used != 0) continue;
    slot.used = 1;
    slot.name = name;
    slot.colour = colour;
    slot.record = SliderRecord{};
    std::strncpy(slot.record.name, name.c_str(), 8);
    slot.record.value = ObcdFromInt(1);
    slot.record.minimum = ObcdFromInt(-10);
    slot.record.maximum = ObcdFromInt(10);
    slot.record.step = ObcdFromInt(1);
    slot.record.colour = colour;
    char item[9];
    WriteSliderRecord(RecordNameOf(i + 1, item), slot.record);
    return;
  }
}

// Moves a used slot into an empty one before it. With slots 1 and 2 used and 0 empty, the first
// pair moves 1 to 0 and the second moves 2 to 1, so their order is kept.
void FloatSliderWindow::CompactSlots() {
  constexpr int kPairs[3][2] = {{0, 1}, {1, 2}, {0, 2}};
  for (const auto& pair : kPairs) {
    SliderSlot& free = slots_[pair[0]];
    SliderSlot& used = slots_[pair[1]];
    if (free.used != 0 || used.used == 0) continue;
    free = used;
    char item[9];
    // Records are found by row number, so a moved slot has to be stored again under its new row;
    // otherwise the next refresh would read the old record of that row.
    WriteSliderRecord(RecordNameOf(pair[0] + 1, item), free.record);
    used = SliderSlot{};
  }
}

// Prepares all four Geometry records but shows just one. Each gets the measurement as its name
// and, if that text evaluates, its value as the current one; on failure the stored or default
// value stays.
void FloatSliderWindow::InitGeometrySliders(const std::string& measurement) {
  SliderSlot& slot = slots_[0];
  slot.colour = kSliderColourShared;
  slot.used = 1;
  for (int i = 0; i < 4; ++i) {
    char item[9];
    SliderRecordName(true, i + 1, item);
    SliderRecord record;
    if (ReadSliderRecord(item, record) != 0) record = GeometryDefaultSliderRecord(i);
    std::memset(record.name, 0, sizeof record.name);
    std::strncpy(record.name, measurement.c_str(), 8);
    OBCD value{};
    if (EvaluateInputText(measurement.c_str(), &value, 1) == 0) record.value = value;
    WriteSliderRecord(item, record);
    // Must agree with RecordNameOf: for ownerKind_ 3 the match is i = 1, whose record number is i
    // + 1 = 2, the same as ownerKind_ − 1.
    if (i == ownerKind_ - 2) {
      slot.record = record;
      slot.name = kGeometrySliderDefaults[i].caption;
    }
  }
  count_ = 1;
}

// Prefers the stored position, but only its left and top: width and height are worked out afresh,
// since the number of rows may differ from last time. Otherwise the window goes to the upper right
// of the requested area, or near its bottom for Geometry.
void FloatSliderWindow::ComputeRect(const PegRect& requested) {
  PegRect rect{};
  const int16_t height = static_cast<int16_t>(kRowHeight * count_);
  SliderInfoRecord info;
  if (ReadSliderInfo(kSliderInfoName, info) == 0 && HasSliderPosition(info)) {
    rect = PegRect::Make(info.left, info.top, info.left + kWidth - 1, info.top + height - 1);
  } else if (IsGeometryOwner()) {
    rect = PegRect::Make(127, requested.bottom - 50, 293, requested.bottom - 50 + height - 1);
  } else {
    // The right edge is exclusive here: for requested.right = 300 the window covers 133 to 299,
    // which is 167 columns.
    rect = PegRect::Make(requested.right - kWidth, requested.top + 1, requested.right - 1, requested.top + height);
  }
  // Kept on the screen, its lowest 32 rows free.
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    const PegRect screen = manager->outer;
    const int16_t limit = static_cast<int16_t>(screen.bottom - kBottomFree);
    // Later corrections win, so a window too tall for the space keeps its top on the screen. With
    // a screen bottom of 239 the limit is 207, and three rows (147 high) ending at 220 move up to
    // 61 through 207.
    if (rect.right > screen.right) rect = PegRect::Make(screen.right - kWidth + 1, rect.top, screen.right, rect.bottom);
    if (rect.left < screen.left) rect = PegRect::Make(screen.left, rect.top, screen.left + kWidth - 1, rect.bottom);
    if (rect.bottom > limit) rect = PegRect::Make(rect.left, limit - height + 1, rect.right, limit);
    if (rect.top < screen.top) rect = PegRect::Make(rect.left, screen.top, rect.right, screen.top + height - 1);
  }
  Resize(rect);
  // Taken from outer, so it has to follow Resize.
  closeMarkRect_ = PegRect::Make(outer.right - 17, outer.top + 1, outer.right - 2, outer.top + 17);
}

// Creates the prompts and the slider of each row. A refusal by the user ends the build with an
// error, and the constructor then sets count_ to 0; rows finished before that keep their children.
uint32_t FloatSliderWindow::BuildRows() {
  for (int i = 0; i < count_; ++i) {
    SliderSlot& slot = slots_[i];
    const int16_t y = static_cast<int16_t>(outer.top + kRowHeight * i);
    const int16_t left = outer.left, right = outer.right;
    namePrompt_[i] = new PegPrompt(PegRect::Make(left + 1, y + 2, right - 20, y + 17), slot.record.name, 0,
                                   kPromptTransparent | kPromptCopyText);
    AddChild(namePrompt_[i], false);
    // Minimum, value and maximum share this one rectangle and differ only in alignment. That is
    // why RefreshRows blanks the two limits when the value is long.
    const PegRect numbers = PegRect::Make(left + 1, y + 20, right - 1, y + 29);
    minPrompt_[i] = new PegPrompt(numbers, Formatted(slot.record.minimum, 6).c_str(), 0,
                                  kPromptTransparent | kPromptCopyText | kPromptTextLeft);
    valuePrompt_[i] = new PegPrompt(numbers, "", 0, kPromptTransparent | kPromptCopyText);
    maxPrompt_[i] = new PegPrompt(numbers, Formatted(slot.record.maximum, 6).c_str(), 0,
                                  kPromptTransparent | kPromptCopyText | kPromptTextRight);
    AddChild(minPrompt_[i], false);
    AddChild(maxPrompt_[i], false);
    AddChild(valuePrompt_[i], false);
    // A name held by something other than a number is overwritten only when
    // the user agrees.
    uint8_t type = 0;
    if (McsFindItem(folder_, slot.name.c_str(), &type, nullptr, nullptr, nullptr) == 0 && type != 1 && type != 18) {
      const uint32_t answer = shell::ShowMessageBox("WARNING!",
                                                    "This variable or folder already exists.\rOverwrite it?",
                                                    shell::kBoxStyleQuestion);
      if (!shell::AnswerConfirms(answer)) return kSliderErrorRefused;
      McsDeleteItem(folder_, slot.name.c_str());
    }
    // Geometry values live in the slider records alone, so no memory variable is created for them.
    if (!IsGeometryOwner()) McsCreateNumberVariable(folder_, slot.name.c_str(), &slot.record.value);
    valuePrompt_[i]->SetText(Formatted(slot.record.value, 9).c_str());
    ReplaceSliderControl(i, slot.record.value);
  }
  return 0;
}

void FloatSliderWindow::ReplaceSliderControl(int row, const OBCD& value) {
  const SliderRecord& record = slots_[row].record;
  // A reference to the array element, so that deleting and creating below also updates slider_.
  QVSliderScroll*& control = slider_[row];
  if (control != nullptr) {
    // The control stays when its range is the record's; only its value moves
    // (a control is never deleted while it may be reporting a step).
    PegSlideButton* knob = control->Slider()->Knob();
    if (ObcdEqual(knob->DecimalMinimum(), record.minimum) && ObcdEqual(knob->DecimalMaximum(), record.maximum) &&
        ObcdEqual(knob->DecimalStep(), record.step)) {
      control->SetDecimalValue(value, false);
      return;
    }
    // Detached from the window before it is deleted, so the child list never holds a dead control.
    RemoveChild(control, false);
    delete control;
    control = nullptr;
  }
  const int16_t y = static_cast<int16_t>(outer.top + kRowHeight * row);
  const PegRect area = PegRect::Make(outer.left + 2, y + 30, outer.right - 2, y + 45);
  // The control is given row + 1, the same 1-based row number that OnSliderChange looks for in
  // iData.
  control = new QVSliderScroll(area, record.minimum, record.maximum, 0, 0x20, 0x10, static_cast<uint16_t>(row + 1),
                               0x101, record.step, 1);
  AddChild(control, false);
  control->SetDecimalValue(value, false);
}

// Brings the rows in line with the stored records and variables. It also writes, since a missing
// or non-finite variable is created again from the record, which is why Draw saves and restores
// the memory's state marker around it.
void FloatSliderWindow::RefreshRows() {
  for (int i = 0; i < count_; ++i) {
    SliderSlot& slot = slots_[i];
    char item[9];
    SliderRecord stored;
    if (ReadSliderRecord(RecordNameOf(i + 1, item), stored) == 0) {
      // The stored record may carry another colour; the one found when the window was built is
      // kept.
      stored.colour = slot.record.colour;
      slot.record = stored;
    }
    if (namePrompt_[i] != nullptr) namePrompt_[i]->SetText(slot.record.name);
    OBCD value{};
    if (IsGeometryOwner() || McsReadNumberVariable(folder_, slot.name.c_str(), &value) != 0 ||
        BcdClassify(&value) != kBcdClassFinite) {
      value = slot.record.value;
      if (!IsGeometryOwner()) McsCreateNumberVariable(folder_, slot.name.c_str(), &value);
    }
    if (ObcdIsZero(currentValue_)) currentValue_ = value;
    // A one-time request: the first row takes it and clears it, so later rows leave currentValue_
    // alone.
    if (refreshValue_ != 0) {
      currentValue_ = value;
      refreshValue_ = 0;
    }
    const std::string text = Formatted(value, IsGeometryOwner() ? 8 : 9);
    if (valuePrompt_[i] != nullptr) valuePrompt_[i]->SetText(text.c_str());
    // Up to five characters leave room for the limits: with "12.34" they are shown, with "12.345"
    // they are blanked.
    const bool wide = text.size() > 5;
    if (minPrompt_[i] != nullptr) minPrompt_[i]->SetText(wide ? "" : Formatted(slot.record.minimum, 6).c_str());
    if (maxPrompt_[i] != nullptr) maxPrompt_[i]->SetText(wide ? "" : Formatted(slot.record.maximum, 6).c_str());
    ReplaceSliderControl(i, value);
  }
  // The conic is drawn from its equation with the values just shown.
  if (GraphWindow* graph = FrameGraphWindow(); graph != nullptr && graph->Engine() != nullptr)
    graph->Engine()->SetSliderExpression(ownerKind_ == kSliderOwnerConics ? ConicsSliderExpression(folder_)
                                                                          : std::string());
}

void FloatSliderWindow::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // Rewriting the slider variables while drawing is no change of the memory.
  uint8_t marker[16];
  McsGetStateMarker(marker);
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{kColourWhite, kColourWhite, kColorFill}, 0);
  for (int i = 0; i < count_; ++i) {
    const int16_t y = static_cast<int16_t>(outer.top + 1 + kRowHeight * i);
    const PegRect row = PegRect::Make(outer.left + 1, y, outer.right - 1, y + 47);
    screen->Rectangle(this, row, PegColor{kColourGrey, kColourWhite, kColorFill}, 1);
    const uint16_t colour = slots_[i].colour;
    screen->Rectangle(this, PegRect::Make(row.left + 1, y + 1, row.right - 1, y + 18), PegColor{colour, colour, kColorFill},
                      0);
    // The swatch covers the same pixels as the menu bar gets from SliderMenuBar::Place in the
    // first row, left + 1 to left + 19 and top + 1 to top + 18. The two must be changed together.
    screen->Rectangle(this, PegRect::Make(outer.left + 1, y, outer.left + 19, y + 17),
                      PegColor{colour, colour, kColorFill}, 0);
  }
  // Comes before DrawChildren so that the prompts and sliders are painted with the new texts and
  // values.
  RefreshRows();
  // The close mark: a cross in the top-right corner.
  const PegRect& m = closeMarkRect_;
  screen->Rectangle(this, m, PegColor{0x0000, kColourWhite, kColorFill}, 1);
  screen->Line(this, m.left + 3, m.top + 3, m.right - 3, m.bottom - 3, PegColor{0, 0, 0}, 1);
  screen->Line(this, m.left + 3, m.bottom - 3, m.right - 3, m.top + 3, PegColor{0, 0, 0}, 1);
  DrawChildren();
  screen->EndDraw();
  McsSetStateMarker(marker);
}

// Attaches the window to the presentation manager or detaches it, without deleting it. Hiding
// leaves active_ as it is: a window hidden for the settings dialog stays active, while Minimize
// clears active_ itself.
void FloatSliderWindow::SetShown(bool shown) {
  if ((shown_ != 0) == shown) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr) {
    if (shown) {
      active_ = 1;
      PegThing* focus = manager->GetFocus();
      manager->AddChild(this, true);
      // The earlier focus is put back, since the owner is meant to go on receiving the keys.
      if (focus != nullptr) manager->SetFocus(focus);
    } else if (parent != nullptr) {
      parent->RemoveChild(this, true);
    }
  }
  shown_ = shown ? 1 : 0;
}

void FloatSliderWindow::StoreShownFlag(uint8_t flag) { WriteInfo(flag, false); }

void FloatSliderWindow::WriteInfo(uint8_t shown, bool clearRest) {
  SliderInfoRecord info;
  // Read first so that the rest field survives the write; only the destructor asks for it to be
  // cleared.
  ReadSliderInfo(kSliderInfoName, info);
  info.left = outer.left;
  info.top = outer.top;
  info.right = outer.right;
  info.bottom = outer.bottom;
  info.shown = shown;
  if (clearRest) std::memset(info.rest, 0, sizeof info.rest);
  WriteSliderInfo(kSliderInfoName, info);
}

// Replaces a slot in memory only. The index counts from 0, other values are ignored, and the
// stored record is not written here.
void FloatSliderWindow::StoreSlot(int index, const SliderSlot& slot) {
  if (index < 0 || index >= 3) return;
  slots_[index] = slot;
  slots_[index].used = 1;
}

// Tells exactly one window, the first that fits: the active graph, the other visible graph, a
// graph owner, and last a Geometry or Picture Plot owner, which gets message 76 instead of a key.
void FloatSliderWindow::NotifyOwner() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (IsGraphWindow(active)) {
    Post(active, kMsgKey, kKeyChanged, this);
    return;
  }
  QVModuleWindow* other = frame != nullptr ? frame->GetOtherVisibleWindow() : nullptr;
  if (IsGraphWindow(other)) {
    Post(other, kMsgKey, kKeyChanged, this);
    return;
  }
  if (IsGraphWindow(owner_)) {
    Post(owner_, kMsgKey, kKeyChanged, this);
    return;
  }
  if (IsGeometryOwner() || IsPicturePlotGraph(owner_)) Post(owner_, kMsgGeometryChanged, kKeyChanged, this);
}

// Handles both running changes and the final one. Up and down only move the selection, stopping at
// the first and last row; other data is a step of a slider, which is stored and shown.
void FloatSliderWindow::OnSliderChange(const PegMessage& message) {
  // The owner keeps the keys: the focus goes back to it.
  if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && owner_ != nullptr)
    manager->SetFocus(owner_);
  const uint16_t data = message.iData;
  const bool fromKey = message.Word(0) == 1;
  if (data == kKeyUp || data == kKeyDown) {
    if (data == kKeyUp && selectedRow_ > 1) --selectedRow_;
    if (data == kKeyDown && selectedRow_ < 3 && selectedRow_ < count_) ++selectedRow_;
    currentValue_ = slots_[selectedRow_ - 1].record.value;
    return;
  }
  if (data >= 1 && data < 4) {
    // Only the pointer changes the selected row; a step made by key leaves the selection where it
    // is.
    if (!fromKey && data <= count_) selectedRow_ = static_cast<int16_t>(data);
    rowSelectedByPointer_ = 1;
  }
  const int row = (data >= 1 && data <= count_) ? data : selectedRow_;
  QVSliderScroll* control = slider_[row - 1];
  if (control == nullptr) return;
  PegSlideButton* knob = control->Slider()->Knob();
  // A key step reports the value it proposes, a drag the value the knob already has.
  const OBCD value = fromKey ? knob->DecimalProposed() : knob->DecimalCurrent();
  if (BcdClassify(&value) != kBcdClassFinite) return;
  currentValue_ = value;
  SliderSlot& slot = slots_[row - 1];
  char item[9];
  RecordNameOf(row, item);
  SliderRecord stored;
  // The record is read again before it is written, so limits or a step changed in storage
  // meanwhile are not overwritten by the slot's older copy.
  if (ReadSliderRecord(item, stored) == 0) {
    stored.colour = slot.record.colour;
    slot.record = stored;
  }
  slot.record.value = value;
  if (!IsGeometryOwner()) McsCreateNumberVariable(folder_, slot.name.c_str(), &value);
  WriteSliderRecord(item, slot.record);
  // Draw refreshes the rows itself; a window that is not visible would return from Draw at once,
  // so it needs the direct call.
  if (IsVisible()) {
    Invalidate();
    Draw();
  } else {
    RefreshRows();
  }
  // While the knob is still moving, only this window follows; the owner is told once, at the end.
  if (message.type == kMsgSliderDone) NotifyOwner();
}

// True means the key was used; on false HandleMessage passes the message on to PegWindow. The menu
// commands come through here too, as keys.
bool FloatSliderWindow::HandleKey(const PegMessage& message) {
  const uint16_t key = message.iData;
  switch (key) {
    case kKeyChanged: return true;
    case kKeySettings: RunSettings(); return true;
    case kKeyAutoPlay: RunAutoPlay(); return true;
    case kKeyMinimize:
      // active_ keeps minimizing and restoring apart: this key works only on an active window,
      // kKeyStatus only on a minimized one, and neither for Geometry.
      if (IsGeometryOwner() || active_ == 0) return false;
      Minimize();
      return true;
    case kKeyStatus:
      // Restores a minimized window. The owner's status bar is told (232);
      // as no status bar shows the slider mark yet, the window comes back
      // itself.
      if (IsGeometryOwner() || active_ != 0) return false;
      if (GraphWindow* graph = FrameGraphWindow()) {
        ShowGraphSliderMark(graph, false);
        Post(graph, kMsgStatusRestore, 0, this);
      }
      ShowPicturePlotSliderButton(owner_, false);
      SetShown(true);
      return true;
    case kKeyUp: case kKeyDown: case kKeyLeft: case kKeyRight: {
      if (active_ == 0 || selectedRow_ < 1 || selectedRow_ > count_) return false;
      QVSliderScroll* control = slider_[selectedRow_ - 1];
      if (control == nullptr) return false;
      control->StepDecimal(key, true);
      return true;
    }
    case kKeyClose: case kKeyCloseAlternative: Close(); return true;
    default: return false;
  }
}

// Hides the window while the dialog runs. The focus is noted before hiding and set again at the
// end, because both steps can move it.
void FloatSliderWindow::RunSettings() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  const bool wasShown = shown_ != 0;
  if (wasShown) SetShown(false);
  settingsOpen_ = 1;
  RunSliderSettingDialog(this);
  settingsOpen_ = 0;
  SetShown(true);
  if (manager != nullptr && focus != nullptr) manager->SetFocus(focus);
}

void FloatSliderWindow::RunAutoPlay() {
  if (FrameGraphWindow() == nullptr) {
    // The owner plays the slider of its record and clears animating.
    char item[9];
    RecordNameOf(selectedRow_, item);
    SliderRecord record;
    if (ReadSliderRecord(item, record) != 0) return;
    // Pulls the value into the range before playing: with a range of 0 to 5, a value of 7 becomes
    // 5 and −2 becomes 0.
    if (ObcdLessOrEqual(record.value, record.minimum)) record.value = record.minimum;
    if (ObcdLessOrEqual(record.maximum, record.value)) record.value = record.maximum;
    WriteSliderRecord(item, record);
    // From here on HandleMessage ignores nearly everything, so the user cannot move a slider while
    // the owner is animating it.
    animating_ = 1;
    Post(owner_, kMsgPlaySlider, 0, this);
    return;
  }
  // A graph owner: Auto mode and the row's variable and range as the
  // inputs of the graph window's Dynamic Graph, which animates it.
  char item[9];
  SliderRecord record;
  if (ReadSliderRecord(RecordNameOf(selectedRow_, item), record) != 0) return;
  WriteSettingsRecordElement("Graph2D", 2, 1, 1);
  WriteSliderAnimationValues(record);
  settingsOpen_ = 1;
  if (GraphWindow* graph = FrameGraphWindow()) graph->RunSliderAutoPlay();
  settingsOpen_ = 0;
  // The animation may leave the variable at another value, so the rows are read again.
  RefreshRows();
}

void FloatSliderWindow::Minimize() {
  GraphWindow* graph = FrameGraphWindow();
  if (graph != nullptr) ShowGraphSliderMark(graph, true);
  ShowPicturePlotSliderButton(owner_, true);
  // Noted before the window is hidden, as the animation starts from this rectangle.
  const PegRect from = outer;
  SetShown(false);
  active_ = 0;
  // The window shrinks into the status bar's slider mark.
  const int16_t bottom = static_cast<int16_t>(platform::LcdHeight() - 28);
  auto* box = new AnimatedZoomBox(from, PegRect::Make(212, bottom, 227, static_cast<int16_t>(bottom + 15)),
                                  kMinimizeZoomMs);
  box->Animate();
}

// Detaches the window and tells the owner, but does not delete it. The owner learns of it by a
// queued message, after this call has returned.
void FloatSliderWindow::Close() {
  if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && parent != nullptr)
    parent->RemoveChild(this, true);
  shown_ = 0;
  Post(owner_, IsPicturePlotGraph(owner_) ? kMsgPicturePlotSlidersClosed : kMsgSliderWindowClosed, 0, this);
}

// Gives the row from 1, or 0 for a point in no row. With outer.top = 0 the first row takes y 2 to
// 28 and the second 51 to 77; the slider area between them gives 0. A third row has no lower
// bound.
int16_t FloatSliderWindow::RowAtPoint(PegPoint point) const {
  for (int i = 0; i < count_; ++i) {
    const int16_t top = static_cast<int16_t>(outer.top + kRowHeight * i + 2);
    const int16_t bottom = static_cast<int16_t>(outer.top + kRowHeight * i + 29);
    if (point.y >= top && (point.y < bottom || (i == 2 && i == count_ - 1))) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

int32_t FloatSliderWindow::HandleMessage(const PegMessage& message) {
  // During an animation only two messages pass: the one for the frame and the owner's order to
  // close, which also ends the animating state.
  if (animating_ != 0 && message.type != kMsgToFrame && message.type != kMsgOwnerClosesSliders) return 0;
  switch (message.type) {
    case kMsgSliderChanged:
    case kMsgSliderDone:
      OnSliderChange(message);
      return 0;
    case kMsgKey:
      return HandleKey(message) ? 0 : PegWindow::HandleMessage(message);
    case kMsgClose:
    case kMsgSliderWindowClosed:
      Close();
      return 0;
    case kMsgOwnerClosesSliders:
      animating_ = 0;
      SetShown(false);
      active_ = 0;
      StoreShownFlag(0);
      return 0;
    case kMsgToFrame:
      if (QVMainFrame* frame = GetMainFrame()) return frame->HandleMessage(message);
      return 0;
    case kMsgPointerDown: {
      const PegPoint point = PegUnpackPoint(message.Point());
      // Tested before the rows, because the close mark lies inside the first row's name band.
      if (closeMarkRect_.ContainsXY(point.x, point.y)) {
        Close();
        return 0;
      }
      const int16_t row = RowAtPoint(point);
      // A press outside the name and number bands selects the first row.
      selectedRow_ = row != 0 ? row : 1;
      return PegWindow::HandleMessage(message);
    }
    default:
      break;
  }
  // Turns menu clicks into the keys that HandleKey knows. Auto Play commands also carry the row:
  // the second one, kSliderCmdAutoPlay + 1, selects row 2 before playing starts.
  for (uint16_t command = kSliderCmdSettings; command <= kSliderCmdAutoPlay + 2; ++command) {
    if (message.type != PegSignalType(command, kSignalClicked)) continue;
    PegMessage key(kMsgKey, this, this);
    if (command >= kSliderCmdAutoPlay) {
      selectedRow_ = static_cast<int16_t>(command - kSliderCmdAutoPlay + 1);
      key.SetKey(kKeyAutoPlay);
    } else {
      key.SetKey(command == kSliderCmdSettings ? kKeySettings : kKeyMinimize);
    }
    HandleKey(key);
    return 0;
  }
  return PegWindow::HandleMessage(message);
}

// Writes one line a row: number, name, value, minimum, maximum and step. Except for Geometry, the
// value is asked from the memory variable instead of the slot.
void FloatSliderWindow::DumpRows(std::FILE* out) const {
  for (int i = 0; i < count_; ++i) {
    const SliderSlot& slot = slots_[i];
    OBCD value = slot.record.value;
    if (!IsGeometryOwner()) McsReadNumberVariable(folder_, slot.name.c_str(), &value);
    std::fprintf(out, "slider %d %s %s %s %s %s\n", i + 1, slot.name.c_str(), PlainText(value).c_str(),
                 PlainText(slot.record.minimum).c_str(), PlainText(slot.record.maximum).c_str(),
                 PlainText(slot.record.step).c_str());
  }
}

void SetPicturePlotSliderButton(PicturePlotSliderButtonFn show) { g_picturePlotSliderButton = show; }

// Returns an object even when the build failed, so the caller has to look at errorOut before
// showing it, and owns the window in both cases.
QVFloatSliderWindowMain* MakeFloatSliderWindow(const PegRect& requested, PegThing* owner, uint16_t ownerKind,
                                               int16_t sheet, uint32_t* errorOut) {
  return new FloatSliderWindow(requested, owner, ownerKind, sheet, errorOut, std::string());
}
