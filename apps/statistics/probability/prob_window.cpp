/*
 * Keeps a list of past experiments as blocks of entries, adds and deletes whole blocks, and stores
 * the list as an item. AddExperiment runs the set-up dialog, gets its results from RunExperiment
 * and appends the entries; ReadBody rebuilds the same blocks from a file. entries_ holds all
 * entries in order and is what layout, focus and saving walk through, while only attached ones are
 * children on the screen. The second result of a pair stays hidden until ApplyDisplayMode swaps
 * the contents. Code that changes entries_ must keep the block shape, as BlockLength and ParseBody
 * depend on it.
 */
#include "apps/statistics/probability/prob_window.h"

#include "framework/dialogs/files_screen.h"

#include <algorithm>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/statistics/probability/generated/probability_menus.h"
#include "apps/statistics/probability/prob_experiment.h"
#include "apps/statistics/probability/prob_input_popup.h"
#include "framework/dialogs/calc_error_message.h"
#include "framework/dialogs/files_screen.h"
#include "framework/draw_bracket.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/label_toolbar.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "storage/messages/message_box.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kTitleField = 1;
constexpr uint16_t kTitleFieldWidth = 280;
constexpr uint32_t kProbInvalidData = 366;
constexpr uint32_t kProbNotFound = 370;
constexpr uint32_t kProbWrongArgument = 43;
constexpr int32_t kProbErrorTitle = 340;
constexpr int32_t kMessageProbability = 1547;
constexpr int32_t kMessageFaces = 1561;
constexpr int32_t kMessageTrials = 1562;
constexpr int32_t kMessageContainerTrials = 2206;
constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;
constexpr uint16_t kStorageSave = 1006;
constexpr uint8_t kEndByte = 0;
constexpr LabelToolButton kProbToolButtons[] = {{kProbCmdNew, "NEW"}, {kProbCmdAdd, "ADD"}, {kProbCmdStorage, "FILE"}};

// SaveToItem writes this signature, LoadFromItem reads it and the validator compares its two
// names, so a changed name would shut out items stored before.
QVFileSignature Signature() { return QVFileSignature("Probability", "Prob", 1, 0); }

bool IsContainerKind(uint8_t kind) { return kind == kProbWithReplacement || kind == kProbWithoutReplacement; }

// A kind above 4 falls back to the first name, so the table is not read past its end.
const char* KindName(uint8_t kind) {
  static constexpr int32_t kNames[5] = {1550, 1551, 1552, 2770, 2771};
  return shell::MessageTextOr(kNames[kind < 5 ? kind : 0]);
}

// The colours with balls as the contents table's columns: "[[A,C][2,1]]".
std::string DropEmptyColours(const uint32_t balls[6]) {
  static constexpr const char* kNamesAToF[6] = {"A", "B", "C", "D", "E", "F"};
  std::string top, bottom;
  for (int c = 0; c < 6; ++c) {
    if (balls[c] == 0) continue;
    top += (top.empty() ? "" : ",") + std::string(kNamesAToF[c]);
    bottom += (bottom.empty() ? "" : ",") + std::to_string(balls[c]);
  }
  return "[[" + top + "][" + bottom + "]]";
}

// A linear text printed by the kernel and made a 2D object (the text as a
// string object when it does not convert).
LMORef MathObjectOfText(const std::string& text) {
  // The fallback means the caller gets a set object even for a text that does not convert;
  // SetContent would refuse an unset one.
  QVString printed(text.c_str());
  NormalizeLinearText(printed);
  LMORef object;
  LinearTextToMathObject(object, printed, 1, 0, 1, nullptr, nullptr);
  if (!object.IsSet()) object = LMORef(new StringMathObject(printed));
  return object;
}

std::string ContainerContentsTable(const uint32_t balls[6]) { return DropEmptyColours(balls); }

// A table's text begins with "[[" and a sample's with "{", so the start is enough to tell them
// apart. The "select(" form covers content that is partly or wholly selected.
bool IsDistributionText(const std::string& text) {
  return text.rfind("[[", 0) == 0 || text.rfind("select([[", 0) == 0;
}

}  // namespace

// Without a carriage return find gives npos and the whole text is the title; "X\rY" gives "X".
std::string ProbabilityTitleOf(const std::string& text) { return text.substr(0, text.find('\r')); }

// ---- status bar and validator ------------------------------------------------

ProbabilityStatusBar::ProbabilityStatusBar() { AddTextField(kTitleFieldWidth, kTitleField, ""); }

int ProbabilityItemValidator::AcceptItem(const char* folder, const char* item) {
  const QVFileSignature signature = Signature();
  return ItemHasIdentification(folder, item, signature.FirstName().c_str(), signature.SecondName().c_str()) ? 1 : 0;
}

// ---- construction ----------------------------------------------------------

ProbabilityWindow::ProbabilityWindow(const PegRect& rect, QVMainFrame* frame, const std::string& folder,
                                     const std::string& item)
    : QVModuleWindow(rect, nullptr, nullptr, frame), folder_(folder), item_(item) {
  type_code = kProbabilityWindowKind;
  id = kProbabilityWindowKind;
  SetScrollMode(1);
  // A failed load is not reported here: the window just starts empty. The notice about a document
  // kept as stored is put off with tellKept_ until the start message, when the window is running.
  if (!folder_.empty() && LoadFromItem(folder_, item_) == 0) {
    loaded_ = true;
    tellKept_ = keptAsStored_;
    LayoutEntries();
    return;
  }
  storage_ = folder_.empty() ? 0 : 1;
}

ProbabilityWindow::~ProbabilityWindow() {
  // Attached entries go with the window; the hidden views are ours.
  for (ProbabilityEntry* entry : entries_)
    if (entry->parent != this) delete entry;
}

const PegMenuDescription* ProbabilityWindow::GetMenuDescription() { return kProbabilityMenusDescription; }

PegStatusBar* ProbabilityWindow::CreateStatusBar() {
  bar_ = new ProbabilityStatusBar;
  return bar_;
}

void ProbabilityWindow::FillToolbar() {
  FillLabelToolbar(Toolbar(), kProbToolButtons, sizeof kProbToolButtons / sizeof kProbToolButtons[0]);
}

void ProbabilityWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  RefreshTitle();
}

// The text is set even while the bar is hidden, so it is right when the bar appears; drawing is
// done only for a visible bar.
void ProbabilityWindow::RefreshTitle() {
  PegStatusBar* bar = StatusBar();
  if (bar == nullptr) return;
  bar->SetFieldText(kTitleField, title_.c_str());
  if (bar->IsVisible()) {
    bar->Invalidate();
    bar->Draw();
  }
}

// ---- experiments -------------------------------------------------------------

uint32_t ProbabilityWindow::RunExperiment(const std::string& trials, const std::string& faces, uint8_t kind,
                                          LMORef* shown, LMORef* other) {
  ProbExperiment experiment;
  experiment.kind = kind;
  experiment.trials = trials;
  experiment.faces = IsContainerKind(kind) ? "6" : faces;
  // The counts are unsigned and the experiment takes signed ones; the cap keeps a large count from
  // turning negative in the cast.
  for (int c = 0; c < 6; ++c) experiment.balls[c] = static_cast<int32_t>(std::min<uint32_t>(balls_[c], 0x7FFFFFFF));
  uint32_t error = 0;
  // Errors raised by the algebra code while printing or converting end the guarded block and come
  // back as its result. *shown and *other are assigned last, so after an error they are still
  // unset.
  const int trapped = CasGuard([&] {
    const ProbExperimentResult result = RunProbabilityExperiment(experiment);
    error = result.error;
    if (error != 0) return;
    LMORef table = MathObjectOfText(result.table);
    LMORef sample = MathObjectOfText(result.sample);
    *shown = displayMode_ == 1 ? table : sample;
    *other = displayMode_ == 1 ? sample : table;
  });
  // The printing and the conversions leave their trees in the algebra heap;
  // the results live outside it.
  CasHeapReset();
  // A trapped code wins over the experiment's own.
  return trapped != 0 ? static_cast<uint32_t>(trapped) : error;
}

void ProbabilityWindow::AddExperiment(bool fromLast) {
  title_.clear();
  displayMode_ = 1;
  // The last settings are reused only when asked for and when an experiment exists; otherwise the
  // dialog starts with one die, 1 trial, 6 faces and a single A ball.
  if (!fromLast || count_ == 0) {
    kind_ = 0;
    trials_ = "1";
    faces_ = "6";
    std::fill(std::begin(balls_), std::end(balls_), 0u);
    balls_[0] = 1;
  }
  // Repeats until an experiment succeeds or the dialog is left with something other than OK.
  for (;;) {
    ProbSetup setup;
    setup.kind = kind_;
    setup.trials = trials_;
    setup.faces = faces_;
    std::copy(std::begin(balls_), std::end(balls_), setup.counts);
    uint32_t error = 0;
    if (RunProbabilitySetup(&setup, &error) != kButtonOk) break;
    kind_ = setup.kind;
    trials_ = setup.trials;
    faces_ = setup.faces;
    // Ball counts are taken over only for a container, so trying a dice kind in between does not
    // change the last container.
    if (IsContainerKind(kind_)) std::copy(std::begin(setup.counts), std::end(setup.counts), balls_);
    LMORef shown, other;
    if (error == 0) {
      // ReadFields replaces an empty field with "0", so an empty text here comes from an installed
      // runner.
      if (trials_.empty() || faces_.empty()) {
        trials_ = "1";
        faces_ = "6";
        error = kProbWrongArgument;
      } else {
        error = RunExperiment(trials_, faces_, kind_, &shown, &other);
      }
    }
    if (error != 0) {
      // The members already hold what was typed, so after the message the dialog opens again with
      // those values.
      GetCalcErrorMessage(static_cast<int32_t>(error));
      continue;
    }
    title_ = KindName(kind_);
    std::string text;
    // A container gives five entries: name, contents table, trials, shown result and hidden
    // result. The dice kinds give three: one text and the two results.
    if (IsContainerKind(kind_)) {
      AddTextEntry(QVString((title_ + "\r").c_str()));
      AddMathEntry(MathObjectOfText(ContainerContentsTable(balls_)), true, kProbContentsFlag);
      CasHeapReset();
      text = shell::MessageTextOr(kMessageContainerTrials) + trials_;
    } else {
      text = title_ + "\r" + shell::MessageTextOr(kMessageTrials) + trials_ + "\r" + shell::MessageTextOr(kMessageFaces) +
             faces_;
    }
    AddTextEntry(QVString(text.c_str()));
    AddMathEntry(shown, true, kProbResultFlag);
    // The other result is kept in entries_ without being attached; it is saved with the document
    // and takes part in the display switch.
    AddMathEntry(other, false, kProbResultFlag);
    ++count_;
    TrimHistory();
    break;
  }
  RefreshTitle();
  LayoutEntries();
  if (count_ != 0) FocusEntry(LastEntry());
  Invalidate();
  Draw();
}

// The entry starts below the lowest child and SetContent then fits its height: with a bottom of
// 100 and a gap of 2 it first spans 102 to 104. A refused object sets refused_, yet the entry is
// still added so that the block keeps its length.
ProbabilityEntry* ProbabilityWindow::NewEntry(uint8_t kind, const LMORef& object, int16_t gap) {
  const PegRect bounds = ContentsBounds();
  const int16_t top = static_cast<int16_t>(bounds.bottom + gap);
  auto* entry = new ProbabilityEntry(PegRect::Make(client.left, top, client.right, top + gap), kind);
  if (!entry->SetContent(object)) refused_ = true;
  entries_.push_back(entry);
  return entry;
}

MathWindowQV* ProbabilityWindow::AddTextEntry(const QVString& text) {
  ProbabilityEntry* entry = NewEntry(kProbTextEntryKind, LMORef(new StringMathObject(text)), 1);
  AddChild(entry, false);
  return entry->GetMathWindow();
}

MathWindowQV* ProbabilityWindow::AddMathEntry(const LMORef& object, bool attach, uint8_t flag) {
  ProbabilityEntry* entry = NewEntry(kProbMathEntryKind, object, 2);
  entry->SetFlag(flag);
  // An entry that is not attached has no parent to delete it; RemoveEntries or the destructor does
  // that.
  if (attach) AddChild(entry, false);
  return entry->GetMathWindow();
}

PegRect ProbabilityWindow::ContentsBounds() const {
  // Starting from the client corner gives an empty window a rectangle without extent at the top
  // left, so the first entry lands there. The scroll bars are left out because they span the
  // window and would push new entries below it.
  PegRect r = PegRect::Make(client.left, client.top, client.left, client.top);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c == static_cast<PegThing*>(vscroll_) || c == static_cast<PegThing*>(hscroll_)) continue;
    r.left = std::min(r.left, c->outer.left);
    r.top = std::min(r.top, c->outer.top);
    r.right = std::max(r.right, c->outer.right);
    r.bottom = std::max(r.bottom, c->outer.bottom);
  }
  return r;
}

// Stacks the attached entries in list order, each 2 below the bottom of the one before, and ends
// them left of the scroll bar when there is one. Heights are kept. Hidden entries take no room.
void ProbabilityWindow::LayoutEntries() {
  bool first = true;
  int16_t next = client.top;
  const int16_t right = static_cast<int16_t>(vscroll_ != nullptr ? vscroll_->outer.left - 1 : client.right);
  for (ProbabilityEntry* entry : entries_) {
    if (!IsAttached(entry)) continue;
    const int16_t top = first ? client.top : next;
    if (!first || entry->outer.top != top || entry->outer.right != right) {
      if (entry->outer.top != top || entry->outer.right != right || entry->outer.left != client.left) {
        entry->Invalidate();
        const int16_t height = static_cast<int16_t>(entry->outer.bottom - entry->outer.top);
        entry->Resize(PegRect::Make(client.left, top, right, top + height));
      }
    }
    // The bottom is read after Resize, so a height that changed there is taken into account.
    next = static_cast<int16_t>(entry->outer.bottom + 2);
    first = false;
  }
  CheckAutoScroll();
}

// Works only from the first entry of a block. In a container block the third entry is the trials
// text, so the length is 5; in a dice block it is the hidden result, so it is 3.
size_t ProbabilityWindow::BlockLength(size_t index) const {
  const size_t third = index + 2;
  return third < entries_.size() && entries_[third]->IsText() ? 5 : 3;
}

// Attached entries are destroyed as window children, hidden ones simply deleted, and the list is
// shortened afterwards. The end is clipped to the list, so a block cut short is removed as far as
// it goes. count_ is left to the caller.
void ProbabilityWindow::RemoveEntries(size_t first, size_t count) {
  const size_t last = std::min(entries_.size(), first + count);
  for (size_t i = first; i < last; ++i) {
    ProbabilityEntry* entry = entries_[i];
    if (IsAttached(entry)) {
      entry->Destroy(entry);
    } else {
      delete entry;
    }
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                 entries_.begin() + static_cast<std::ptrdiff_t>(last));
}

void ProbabilityWindow::TrimHistory() {
  if (count_ <= kProbMaxBlocks) return;
  // Every block after the 30th pushes the oldest out; the count stays.
  size_t blocks = 0;
  // The blocks are counted afresh because count_ is not lowered here. After the 31st experiment
  // count_ is 31 with 30 blocks left; the 32nd makes 31 blocks again, and one goes.
  for (size_t i = 0; i < entries_.size(); i += BlockLength(i)) ++blocks;
  while (blocks > kProbMaxBlocks && !entries_.empty()) {
    RemoveEntries(0, BlockLength(0));
    --blocks;
  }
}

void ProbabilityWindow::DeleteExperiment() {
  ProbabilityEntry* focused = FocusedEntry();
  if (focused == nullptr) return;
  size_t at = 0;
  // Steps from block to block until the one holding the focused entry is found, so at is a block
  // start when BlockLength and RemoveEntries use it.
  while (at < entries_.size()) {
    const size_t length = BlockLength(at);
    const auto begin = entries_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(std::min(entries_.size(), at + length));
    if (std::find(begin, end, focused) != end) break;
    at += length;
  }
  if (at >= entries_.size()) return;
  {
    DrawBracket bracket(this);
    RemoveEntries(at, BlockLength(at));
    if (count_ > 0) --count_;
    LayoutEntries();
  }
  // The focused entry has just been removed, so the focus goes to the active window first and then
  // to the last entry, if one is left.
  FocusFrameWindow();
  if (!entries_.empty() && count_ != 0) FocusEntry(LastEntry());
  Resize(outer);
  Invalidate();
  Draw();
}

void ProbabilityWindow::DestroyEntries() {
  RemoveEntries(0, entries_.size());
  count_ = 0;
}

// Entries are removed and laid out inside one drawing bracket, and the window is drawn once at the
// end. count_ becomes 0, which makes the next AddExperiment start from the default settings.
void ProbabilityWindow::ClearAll() {
  {
    DrawBracket bracket(this);
    DestroyEntries();
    LayoutEntries();
  }
  Resize(outer);
  Invalidate();
  Draw();
}

// ---- focus -------------------------------------------------------------------

ProbabilityEntry* ProbabilityWindow::FocusedEntry() const {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // The focus normally lies on the math window inside an entry, so the search climbs the parents.
  // The entry must also be in entries_, and the climb stops at this window.
  for (PegThing* t = focus; t != nullptr && t != this; t = t->parent) {
    if (auto* entry = dynamic_cast<ProbabilityEntry*>(t)) {
      if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end()) return entry;
    }
  }
  return nullptr;
}

ProbabilityEntry* ProbabilityWindow::PreviousEntry(ProbabilityEntry* entry) const {
  auto it = std::find(entries_.begin(), entries_.end(), entry);
  // An entry that is not in the list gives end(), which stops the loop at once and yields null.
  // Hidden entries are stepped over.
  while (it != entries_.begin() && it != entries_.end()) {
    --it;
    if (IsAttached(*it)) return *it;
  }
  return nullptr;
}

ProbabilityEntry* ProbabilityWindow::NextEntry(ProbabilityEntry* entry) const {
  auto it = std::find(entries_.begin(), entries_.end(), entry);
  if (it == entries_.end()) return nullptr;
  for (++it; it != entries_.end(); ++it)
    if (IsAttached(*it)) return *it;
  return nullptr;
}

ProbabilityEntry* ProbabilityWindow::LastEntry() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (IsAttached(*it)) return *it;
  return nullptr;
}

void ProbabilityWindow::FocusEntry(ProbabilityEntry* entry) {
  if (entry == nullptr) return;
  MathWindowQV* inner = entry->GetMathWindow();
  // The inner math window gets the focus rather than the entry, because FocusedResultPair accepts
  // a result only when its math window has it.
  PegThing* target = inner != nullptr ? static_cast<PegThing*>(inner) : entry;
  SetFocusTarget(target);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(target);
  ScrollIntoView(entry->outer);
}

void ProbabilityWindow::FocusFrameWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(active);
}

// Finds the focused result and the entry that holds the other view. Contents tables are turned
// away by their flag. The hidden view is stored right after the shown one, so the next entry is
// tried first, and the nearest math entry before it only when that fails. The outputs are set only
// on true.
bool ProbabilityWindow::FocusedResultPair(ProbabilityEntry** entry, ProbabilityEntry** partner) const {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  auto* owner = focus != nullptr ? dynamic_cast<ProbabilityEntry*>(focus->parent) : nullptr;
  if (owner == nullptr || !owner->IsMath() || owner->Flag() == kProbContentsFlag ||
      owner->GetMathWindow() != focus)
    return false;
  auto it = std::find(entries_.begin(), entries_.end(), owner);
  if (it == entries_.end()) return false;
  ProbabilityEntry* other = nullptr;
  if (it + 1 != entries_.end() && (*(it + 1))->IsMath()) {
    other = *(it + 1);
  } else {
    for (auto back = it; back != entries_.begin();) {
      --back;
      if ((*back)->IsMath()) {
        other = *back;
        break;
      }
    }
  }
  if (other == nullptr) return false;
  *entry = owner;
  *partner = other;
  return true;
}

void ProbabilityWindow::ApplyDisplayMode() {
  ProbabilityEntry* entry = nullptr;
  ProbabilityEntry* partner = nullptr;
  // When no result has the focus, for example when it is on a description, the last entry is tried
  // instead.
  if (!FocusedResultPair(&entry, &partner)) {
    FocusEntry(LastEntry());
    if (!FocusedResultPair(&entry, &partner)) return;
  }
  // What is on show is judged from the text itself, since each experiment may show a different
  // view from displayMode_. In mode 1 with a text that starts "[[", both sides agree and nothing
  // is done.
  const bool table = IsDistributionText(entry->LinearText(true));
  if ((displayMode_ == 1) == table) return;
  MathWindowQV* shown = entry->GetMathWindow();
  MathWindowQV* hidden = partner->GetMathWindow();
  if (shown == nullptr || hidden == nullptr) return;
  // Both contents are fetched before either window is changed. Swapping contents instead of
  // entries leaves their order, parents and ownership alone, so blocks and deletion need no
  // special case.
  LMORef mine = shown->GetContent();
  LMORef theirs = hidden->GetContent();
  shown->SetMathObject(theirs);
  hidden->SetMathObject(mine);
  entry->SetFlag(kProbResultFlag);
  entry->Relayout();
  partner->Relayout();
  Resize(outer);
  LayoutEntries();
  Invalidate();
  Draw();
}

void ProbabilityWindow::MoveFocus(uint16_t key) {
  ProbabilityEntry* from = FocusedEntry();
  if (from == nullptr) return;
  ProbabilityEntry* to = key == kKeyUp ? PreviousEntry(from) : NextEntry(from);
  // At the first or last entry there is nowhere to go, and the focus stays.
  if (to == nullptr) return;
  FocusEntry(to);
  if (MathWindowQV* inner = to->GetMathWindow()) {
    inner->PlaceCursorAtStart();
    if (!inner->IsContentEmpty()) inner->PlaceCursorAtEnd();
  }
  LayoutEntries();
  Resize(outer);
  Invalidate();
  Draw();
}

// ---- messages ----------------------------------------------------------------

void ProbabilityWindow::Resize(const PegRect& rect) {
  // The old rectangle is copied because the base call changes outer. A mere move, or Resize(outer)
  // as used elsewhere here, does not lay out the entries, so those callers do it themselves where
  // it is needed.
  const PegRect before = outer;
  QVModuleWindow::Resize(rect);
  if (before.right - before.left != outer.right - outer.left || before.bottom - before.top != outer.bottom - outer.top)
    LayoutEntries();
}

int32_t ProbabilityWindow::HandleMessage(const PegMessage& message) {
  // The flag is cleared before the box opens, so the notice comes once even if this message
  // arrives again meanwhile.
  if (message.type == kMsgStartRun && tellKept_) {
    tellKept_ = false;
    TellKeptAsStored();
  }
  switch (message.type) {
    case kMsgMathSizeChanged:
      LayoutEntries();
      Invalidate();
      Draw();
      return QVModuleWindow::HandleMessage(message);
    case kMsgParentResized:
      // The new size is the frame's module area, and the message then goes to PegThing directly,
      // past the module window's own handling.
      Resize(QVMainFrame::ModuleArea());
      LayoutEntries();
      return PegThing::HandleMessage(message);
    case kMsgShow: {
      // Entries made before the window was shown (a new notebook strip's
      // first experiment, set up while the strip's window opens) were laid
      // out against a scroll bar not yet placed: laid out again.
      const int32_t result = QVModuleWindow::HandleMessage(message);
      LayoutEntries();
      return result;
    }
    case kMsgKey:
      // Up and Down arrive here from the entries, which pass on keys their math window hands up;
      // other keys go to the base class.
      if (message.iData == kKeyUp || message.iData == kKeyDown) {
        MoveFocus(message.iData);
        return 0;
      }
      break;
    case kMsgCloseRequest:
    case kMsgPause:
      // Saving comes before the base class acts on the request, while the entries still exist. For
      // a window without an item the call does nothing.
      SaveToItem(folder_, item_);
      return QVModuleWindow::HandleMessage(message);
    default:
      break;
  }
  if (message.type >= kMsgFirstSignal && (message.type - kMsgFirstSignal) % 16 == kSignalClicked) {
    const auto command = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    switch (command) {
      case kProbCmdDelete: DeleteExperiment(); return 0;
      case kProbCmdStorage: RunStorageDialog(2); return 0;
      case kProbCmdNew:
      case kProbCmdClearAll:
        // An empty window is cleared without asking. If the dialog that follows is cancelled, the
        // window stays empty.
        if (count_ == 0 || shell::ConfirmClearAll() == kButtonOk) {
          ClearAll();
          AddExperiment();
          FocusFrameWindow();
          if (count_ != 0) FocusEntry(LastEntry());
        }
        return 0;
      case kProbCmdOpen: RunStorageDialog(0); return 0;
      case kProbCmdSave: RunStorageDialog(1); return 0;
      case kProbCmdDistribution:
        // Mode 1 stands for the frequency table and 0 for the sample; it must be set first because
        // ApplyDisplayMode compares it with what is shown.
        displayMode_ = 1;
        ApplyDisplayMode();
        return 0;
      case kProbCmdSampleData:
        displayMode_ = 0;
        ApplyDisplayMode();
        return 0;
      case kProbCmdAdd: AddExperiment(true); return 0;
      default: break;
    }
  }
  return QVModuleWindow::HandleMessage(message);
}

// ---- storage -----------------------------------------------------------------

bool ProbabilityWindow::WriteBody(QVWriteFile& file) {
  // Writes the format byte, then for each entry its kind, a flag for math entries only and the
  // object, and a 0 to end. Hidden entries are written too, so a block reads back complete.
  // SaveToItem calls this twice, first for the size, so both passes must produce the same bytes.
  file.WriteByte(kProbabilityFormat);
  for (ProbabilityEntry* entry : entries_) {
    if (!file.IsOk()) break;
    MathWindowQV* inner = entry->GetMathWindow();
    LMORef content = inner != nullptr ? inner->GetContent() : LMORef();
    // An entry without content is written as an empty string object, since ParseBody expects an
    // object after each kind byte.
    if (!content.IsSet()) content = LMORef(new StringMathObject(QVString("")));
    file.WriteByte(entry->type_code);
    if (entry->IsMath()) file.WriteByte(entry->Flag());
    WriteMathObject(content.Get(), file);
  }
  file.WriteByte(kEndByte);
  return file.IsOk();
}

uint32_t ProbabilityWindow::ParseBody(QVReadFile& file, std::vector<ReadEntry>* read, bool* damaged) const {
  if (file.ReadByte() != kProbabilityFormat || !file.IsOk()) return kProbInvalidData;
  // The entries up to the end byte, checked block by block: a text, then a
  // result pair, or a text, a contents table, a text and a result pair.
  size_t blockStart = 0;
  size_t blocks = 0;
  *damaged = false;
  for (;;) {
    // Any byte other than the two kinds ends the list, the 0 written by WriteBody among them.
    const uint8_t kind = file.ReadByte();
    if (!file.IsOk() || (kind != kProbMathEntryKind && kind != kProbTextEntryKind)) break;
    ReadEntry entry{kind, kProbResultFlag, LMORef()};
    if (kind == kProbMathEntryKind) entry.flag = file.ReadByte();
    if (!file.IsOk()) break;
    // Position within the current block. From position 2 on, the flag of the block's second entry
    // tells whether this is a container block.
    const size_t position = read->size() - blockStart;
    const bool container = position >= 2 && (*read)[blockStart + 1].flag == kProbContentsFlag;
    const bool result = kind == kProbMathEntryKind && entry.flag == kProbResultFlag;
    bool fits = false;
    // A dice block must be text, result, result. A container block must be text, contents, text,
    // result, result; a contents table at any other place makes the whole body invalid.
    switch (position) {
      case 0: fits = kind == kProbTextEntryKind; break;
      case 1: fits = result || (kind == kProbMathEntryKind && entry.flag == kProbContentsFlag); break;
      case 2: fits = container ? kind == kProbTextEntryKind : result; break;
      default: fits = container && result; break;
    }
    if (!fits) return kProbInvalidData;
    entry.object = ReadMathObject(file);
    if (!file.IsOk() || !entry.object.IsSet()) {
      // What cannot be read shows as the text for damaged data (code 32,
      // "Invalid Data Type"), and the reading stops there.
      constexpr int32_t kDamagedData = 32;
      const char* text = shell::MessageTextOr(shell::ErrorCodeToMessageId(kDamagedData), "Invalid Data Type");
      entry.object = LMORef(new StringMathObject(QVString(text)));
      read->push_back(entry);
      *damaged = true;
      break;
    }
    read->push_back(entry);
    // A block is closed at 3 or 5 entries and the next one starts there. Reading stops at 30
    // blocks, the number TrimHistory keeps.
    if (read->size() - blockStart == (container ? 5u : 3u)) {
      blockStart = read->size();
      if (++blocks == kProbMaxBlocks) break;
    }
  }
  // A body that ends inside a block is no Probability body, unless the
  // reading stopped at a damaged object.
  if (!*damaged && blockStart != read->size()) return kProbInvalidData;
  return 0;
}

uint32_t ProbabilityWindow::ReadBody(QVReadFile& file) {
  std::vector<ReadEntry> read;
  bool damaged = false;
  // The body is parsed completely before anything is cleared, so an invalid one leaves the present
  // entries as they are.
  if (const uint32_t code = ParseBody(file, &read, &damaged)) return code;
  ClearAll();
  damaged_ = damaged;
  // Reset after the old entries are gone and before new ones are made, because NewEntry sets it
  // for any object that does not fit.
  refused_ = false;
  bool attach = true;
  bool titled = false;
  for (const ReadEntry& entry : read) {
    if (entry.kind == kProbTextEntryKind) {
      QVString text;
      entry.object->GetLinearText(text);
      AddTextEntry(text);
      if (!titled) {
        titled = true;
        title_ = ProbabilityTitleOf(text.Text());
        RefreshTitle();
      }
      continue;
    }
    if (entry.flag == kProbContentsFlag) {
      AddMathEntry(entry.object, true, entry.flag);
      continue;
    }
    // The results of a pair alternate: the first is attached and counted as an experiment, the
    // second is kept hidden.
    AddMathEntry(entry.object, attach, entry.flag);
    if (attach) ++count_;
    attach = !attach;
  }
  // With an unreadable or refused entry the window no longer matches the file, and this flag stops
  // SaveToItem from overwriting it.
  keptAsStored_ = damaged_ || refused_;
  LayoutEntries();
  return 0;
}

void ProbabilityWindow::TellKeptAsStored() const {
  shell::ShowMessageBox(shell::MessageTextOr(kProbErrorTitle, "ERROR!"),
                        "An entry of this document is too long or damaged and cannot be shown. The document is kept "
                        "as stored; nothing done here is saved.",
                        shell::kBoxStyleError);
}

// Tests for the item, then its signature, then the body, and returns 0 or a code that
// RunStorageDialog uses as a message number.
int32_t ProbabilityWindow::LoadFromItem(const std::string& folder, const std::string& name) {
  QVReadMCSFile file(name.c_str(), folder.c_str(), kProbabilityItemType);
  if (!file.ItemExists()) return static_cast<int32_t>(kProbNotFound);
  Signature().Read(file);
  if (!file.IsOk()) return static_cast<int32_t>(kProbInvalidData);
  if (ReadBody(file) != 0) return static_cast<int32_t>(kProbInvalidData);
  return 0;
}

// Returns 1 only when the body was written; 0 covers a skipped save as well as a failed one.
int32_t ProbabilityWindow::SaveToItem(const std::string& folder, const std::string& name) {
  // A window without an item has nowhere to go; a document kept as stored
  // is never saved with what stands in for the entries it cannot show.
  if (folder.empty() || name.empty() || keptAsStored_) return 0;
  QVWriteMCSFile file(name.c_str(), folder.c_str(), kProbabilityItemType);
  // First pass: the size; then the item is made with it and written.
  Signature().Write(file);
  WriteBody(file);
  file.Open();
  if (!file.IsWriterOpen()) return 0;
  Signature().Write(file);
  const bool written = WriteBody(file);
  file.CloseItem();
  return written ? 1 : 0;
}

void ProbabilityWindow::RunStorageDialog(uint32_t mode) {
  QVString item(item_.c_str());
  QVString folder(folder_.c_str());
  const int32_t answer = RunFilesScreen(item, folder, static_cast<int32_t>(mode), kProbabilityItemType,
                                        new ProbabilityItemValidator, kMessageProbability);
  // The answer decides what is done, not the mode the screen was opened in. Cancelling or an empty
  // item name changes nothing.
  if (answer == kButtonOk && item.ByteLength() != 0) {
    ProbabilityItemValidator validator;
    int32_t code = 0;
    // The chosen item is checked again, and the probe then picks the message: not found, or there
    // but not valid.
    if (validator.AcceptItem(folder.Text(), item.Text()) == 0) {
      QVReadMCSFile probe(item.Text(), folder.Text(), kProbabilityItemType);
      code = static_cast<int32_t>(probe.ItemExists() ? kProbInvalidData : kProbNotFound);
    } else {
      // The user is asked only after the item has passed the check and only if experiments would
      // be lost; refusing leaves the window untouched.
      if (count_ != 0 && shell::ConfirmClearAll() != kButtonOk) return;
      DrawBracket bracket(this);
      code = LoadFromItem(folder.Text(), item.Text());
    }
    if (code == 0) {
      LayoutEntries();
      Resize(outer);
      Invalidate();
      Draw();
      if (count_ != 0) FocusEntry(LastEntry());
      if (keptAsStored_) TellKeptAsStored();
    } else {
      RunMessageBox(shell::MessageTextOr(kProbErrorTitle), shell::MessageTextOr(code), 0);
    }
  } else if (answer == kStorageSave && item.ByteLength() != 0) {
    // The notice explains why nothing will be stored: SaveToItem returns at once while
    // keptAsStored_ is set.
    if (keptAsStored_) TellKeptAsStored();
    SaveToItem(folder.Text(), item.Text());
  }
}
