/*
 * Runs the application's window: it supplies the menus, toolbar and status bar, turns their
 * command ids into WorkArea calls and passes on focus, timer and content messages. The work area
 * is one shared object that may be absent, so it is looked up through WorkArea::Existing for each
 * command or message. The constructor notes the setup modes and creates the work area; a close
 * request saves the lines as 'autosave', destroys the work area and puts the modes back. The
 * launch and dump functions at the end connect the window to the system.
 */
#include "apps/more/solvaro/solvaro_module.h"

#include <string>

#include "apps/more/solvaro/solvaro_work_area.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_description.h"
#include "guikit/widgets/windows/status_bar_fields.h"
#include "framework/qv_window.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace solvaro {

namespace {

constexpr uint16_t kSolvaroTimer = 1;
constexpr uint16_t kMsgNewModuleRect = 3844;
constexpr uint16_t kMsgLineSizeChanged = 3848;
constexpr uint16_t kMsgFrameCommand = 3841;
constexpr uint16_t kBoxStyleOkCancel = 0x424;  // OK and Cancel

// The bar filled last, not owned here. The module's destructor clears it only if it is that
// module's own bar, so an old window going down leaves a newer window's bar in place.
SolvaroStatusBar* gStatusBar = nullptr;

constexpr PegMenuDescription Item(const char* text, uint16_t id) { return {text, -1, id, kMenuEnabled, nullptr}; }
constexpr PegMenuDescription Separator() { return {"", -1, 0, kMenuSeparator, nullptr}; }
// The menu tables are handed out as bare pointers without a length, so each must end with this
// null-text entry. A separator has an empty text instead, which does not end the table.
constexpr PegMenuDescription End() { return {nullptr, -1, 0, 0, nullptr}; }

const PegMenuDescription kFileMenu[] = {Item("New", kCmdNew), Item("Open", kCmdOpen), Item("Save", kCmdSave), End()};
const PegMenuDescription kEditMenu[] = {
    Item("Cut", kCmdCut),           Item("Copy", kCmdCopy),
    Item("Paste", kCmdPaste),       Separator(),
    Item("Insert Line", kCmdInsertLine), Item("Delete Line", kCmdDeleteLine),
    Separator(),                    Item("New Zone", kCmdNewZone),
    Item("Duplicate Zone", kCmdDuplicateZone), Item("Clear Zone", kCmdClearZone),
    Item("Insert Zone", kCmdInsertZone), Item("Delete Zone", kCmdDeleteZone),
    Separator(),                    Item("Clear a to Z", kCmdClearAToZ),
    Item("Clear All", kCmdClearAll), End()};
const PegMenuDescription kCheckMenu[] = {Item("Vs Top", kCmdVsTop),
                                         Item("Vs Previous", kCmdVsPrevious),
                                         Separator(),
                                         Item("All Vs Top", kCmdAllVsTop),
                                         Item("All Vs Previous", kCmdAllVsPrevious),
                                         Separator(),
                                         Item("Clear Marks", kCmdClearMarks),
                                         Item("Clear All Marks", kCmdClearAllMarks),
                                         End()};
const PegMenuDescription kHelpMenu[] = {Item("How To Use", kCmdHowToUse), End()};
// The symbols menu: the condition items show the variable-letter characters.
const PegMenuDescription kSymbolsMenu[] = {Item("|", 2081),
                                           Item("|\xED\xB8>0", 2082),
                                           Item("|\xED\xB8<0", 2083),
                                           Item("|\xED\xA1<\xED\xB8<\xED\xA2", 2084),
                                           Item(">", 2085),
                                           Item("<", 2086),
                                           Item("\xEE\x13", 2087),
                                           Item("\xEE\x12", 2088),
                                           Item("\xEE\x11", 2089),
                                           Item("\xEE\x04", 2090),
                                           Item("\xEE\x01", 2091),
                                           End()};
const PegMenuDescription kMenuBar[] = {{"File", -1, 0, kMenuEnabled, kFileMenu},
                                       {"Edit", -1, 0, kMenuEnabled, kEditMenu},
                                       {"Check", -1, 0, kMenuEnabled, kCheckMenu},
                                       {"Help", -1, 0, kMenuEnabled, kHelpMenu},
                                       {"\xEE\x83", -1, 0, kMenuEnabled, kSymbolsMenu},
                                       End()};

// The texts the symbol items insert.
const char* const kSymbolTexts[] = {"|",        "|x>0",     "|x<0",     "|a<x<b",   ">",       "<",
                                    "\xEE\x13", "\xEE\x12", "\xEE\x11", "\xEE\x04", "\xEE\x01"};

// Modes count from 1 in these four functions; 0 or an unknown value gives an empty text and so an
// empty field.
const char* CheckText(uint32_t v) { return v == 1 ? "vTop" : v == 2 ? "vPrev" : ""; }
const char* NumberText(uint32_t v) { return v == 1 ? "Standard" : v == 2 ? "Decimal" : ""; }
const char* ComplexText(uint32_t v) { return v == 1 ? "Real" : v == 2 ? "Cplx" : ""; }
const char* AngleText(uint32_t v) { return v == 1 ? "Deg" : v == 2 ? "Rad" : v == 3 ? "Gra" : ""; }

}  // namespace

void ShowSolvaroError(const char* text) { SolvaroMessageBox("Error", text); }

void SolvaroMessageBox(const char* title, const char* text) { shell::ShowMessageBox(title, text, shell::kBoxStyleError); }

// Any way of leaving the box other than OK counts as a refusal.
bool SolvaroConfirm(const char* title, const char* text) {
  return shell::ShowMessageBox(title, text, kBoxStyleOkCancel) == kButtonOk;
}

void ShowSolvaroHelp() {
  SolvaroMessageBox("Help",
                    "8x+2=-2x+5\n6x+2=5\n6x=3\nx=2\n\nEnter an expression, equation or in-equation in the first "
                    "working line.\n\nThen enter lines of working that are implied from the one previous.\n\nUsing "
                    "the Check options, Solvaro 2 will locate any errors in your logic.\nYou can check each line "
                    "relative to the previous line or top line.\n");
}

// ---- status bar ----------------------------------------------------------------------

void SolvaroStatusBar::AddButtonField(uint16_t width, uint16_t id_value, const char* text) {
  // The new field starts 6 pixels right of the rightmost child, whatever the order of the
  // children. If that one ends at 65, a field of width 96 runs from 71 to 165 and the next starts
  // at 171. A bar without children starts at its own left edge.
  int left = outer.left;
  bool any = false;
  for (const PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!any || c->outer.right + 6 > left) left = c->outer.right + 6;
    any = true;
  }
  auto* field = new PegPromptButton(PegRect::Make(left, outer.top, left + width - 2, outer.bottom), text, id_value,
                                    0x2041);
  AttachField(field);
}

void SolvaroStatusBar::FillFields() {
  PegButtonStatusBar::AddTextField(66, kFieldCheck, "");
  // The starting texts come straight from the setup flags. Number and angle count from 0 there,
  // complex from 1, hence the + 1 for AngleText: angle flag 1 asks for value 2 and shows 'Rad'.
  // The check field stays empty until ShowModes fills it.
  const uint8_t number = shell::GetSetupFlag(4);
  const uint8_t complex = shell::GetSetupFlag(3);
  const uint8_t angle = shell::GetSetupFlag(2);
  AddButtonField(96, kFieldNumber, number == 0 ? "Standard" : number == 1 ? "Decimal" : "");
  AddButtonField(48, kFieldComplex, complex == 1 ? "Real" : complex == 2 ? "Cplx" : "");
  AddButtonField(40, kFieldAngle, angle <= 2 ? AngleText(angle + 1u) : "");
  // Every field keeps its width: none is stretched to the bar's end when
  // the bar is placed (the check field would cover the buttons).
  last_field_ = nullptr;
  gStatusBar = this;
}

void SolvaroStatusBar::ShowModes(uint32_t check, uint32_t number, uint32_t complex, uint32_t angle) {
  SetFieldText(kFieldCheck, CheckText(check));
  SetFieldText(kFieldNumber, NumberText(number));
  SetFieldText(kFieldComplex, ComplexText(complex));
  SetFieldText(kFieldAngle, AngleText(angle));
  Invalidate();
}

// ---- module window -------------------------------------------------------------------

SolvaroModule::SolvaroModule(const PegRect& rect, QVMainFrame* frame) : QVModuleWindow(rect, nullptr, nullptr, frame) {
  // DumpSolvaro recognises the active window by this code.
  type_code = kSolvaroWindowKind;
  // Read first, so that the modes given back at close are those found on entry.
  SaveSetupModes();
  // A Solvaro whose close kept its work area (its kept work could not be
  // saved, and the exit warning was answered) may still wait for its
  // destruction as this one starts: its rows are its windows', so this
  // window starts on a work area of its own.
  if (WorkArea* old = WorkArea::Existing(); old != nullptr && old->Module() != nullptr) WorkArea::Destroy();
  WorkArea* area = WorkArea::Instance();
  area->AttachModule(this);
  SetScrollMode(1);
  area->AddLine(-1);
  area->AddLine(-1);
  // A window that was not opened through LaunchSolvaro reads its kept work on this tick. After
  // LaunchSolvaro the tick finds workRead_ set and does nothing.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kSolvaroTimer, 1, 0);
  area->Layout();
}

SolvaroModule::~SolvaroModule() {
  if (gStatusBar != nullptr && gStatusBar == StatusBar()) gStatusBar = nullptr;
  // Closed after the exit warning: the close request left the modes.
  if (!closed_) RestoreSetupModes();
  // A newer window may have made its own work area by now; the Module test keeps this destructor
  // from taking that one down.
  if (WorkArea* area = WorkArea::Existing(); area != nullptr && area->Module() == this) WorkArea::Destroy();
}

// Brings the flags to the zones' way of counting from 1. Values out of range fall to the first
// mode: angle flag 2 becomes 3, while 7 becomes 1.
void SolvaroModule::SaveSetupModes() {
  number_ = shell::GetSetupFlag(4) == 1 ? 2 : 1;
  complex_ = shell::GetSetupFlag(3) == 2 ? 2 : 1;
  const uint8_t angle = shell::GetSetupFlag(2);
  angle_ = angle <= 2 ? angle + 1u : 1;
}

// The reverse of SaveSetupModes: angle_ 3 goes back as flag 2, and 1 as flag 0. The complex flag
// counts from 1 on both sides and needs no shift.
void SolvaroModule::RestoreSetupModes() {
  shell::SetSetupFlag(4, number_ == 2 ? 1 : 0);
  shell::SetSetupFlag(3, complex_ == 2 ? 2 : 1);
  shell::SetSetupFlag(2, angle_ == 2 ? 1 : angle_ == 3 ? 2 : 0);
}

void SolvaroModule::ShowModes(uint32_t check, uint32_t number, uint32_t complex, uint32_t angle) {
  // The cast gives null for a missing bar or one of another class, and the call then does nothing.
  if (auto* bar = dynamic_cast<SolvaroStatusBar*>(StatusBar())) bar->ShowModes(check, number, complex, angle);
}

void SolvaroModule::Draw() {
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
  QVModuleWindow::Draw();
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

PegStatusBar* SolvaroModule::CreateStatusBar() { return new SolvaroStatusBar; }

void SolvaroModule::FillStatusBar(PegStatusBar* bar) {
  if (auto* own = dynamic_cast<SolvaroStatusBar*>(bar)) own->FillFields();
}

void SolvaroModule::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The New Zone button stands for the whole set: once it is there, a repeated call adds nothing.
  // It has to stay in the list below for this test to work.
  if (toolbar == nullptr || toolbar->FindChildById(kCmdNewZone, false) != nullptr) return;
  constexpr struct {
    uint16_t id;
    const char* label;
  } kButtons[] = {{kCmdNewZone, "*"},  {kCmdVsTop, "vT"},      {kCmdVsPrevious, "vP"}, {kCmdAnd, "and"},
                  {kCmdOr, "or"},      {kCmdNoSolution, "NoS"}, {kCmdInR, "xinR"}};
  for (const auto& b : kButtons) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, 0xA000, 12, true);
    if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
      bar->AppendButton(button, false);
    } else {
      toolbar->AddChild(button, false);
    }
  }
}

const PegMenuDescription* SolvaroModule::GetMenuDescription() { return kMenuBar; }

void SolvaroModule::ClearVariables(bool ask) {
  if (ask && !SolvaroConfirm("Clear All Variables", "Are you sure you want\nto clear all variables?")) return;
  // What "DelVar" does for each letter: the variable of the current folder
  // is deleted, a missing one passed over.
  shell::ClearAllVariables();
}

void SolvaroModule::ReadKeptWork() {
  WorkArea* area = WorkArea::Existing();
  if (area == nullptr || workRead_ || closed_) return;
  // Set before the load, so that a timer tick arriving meanwhile does not start a second one. It
  // also tells the close request that the lines may now be written over the kept work.
  workRead_ = true;
  area->FocusFirstLine();
  area->Load("autosave");
}

// False means the id is not one of ours, or that there is no work area; HandleMessage then passes
// the message to the base class. A known command returns true even if it found nothing to do.
bool SolvaroModule::RunCommand(uint16_t id) {
  WorkArea* area = WorkArea::Existing();
  if (area == nullptr) return false;
  PegPresentationManager* manager = PegGetPresentationManager();
  switch (id) {
    // The mode is worked out from the id: Vs Top gives 1 and Vs Previous 2. Both pairs of ids must
    // therefore stay consecutive and in this order.
    case kCmdVsTop: case kCmdVsPrevious: area->CheckZone(id - kCmdVsTop + 1); break;
    case kCmdAllVsTop: case kCmdAllVsPrevious: area->CheckAllZones(id - kCmdAllVsTop + 1); break;
    case kCmdClearMarks: area->ClearZoneMarks(); PostRedraw(); break;
    case kCmdClearAllMarks: area->ClearAllMarks(); PostRedraw(); break;
    case kCmdNew: case kCmdClearAll: area->ClearAll(true, 2); break;
    case kCmdOpen: area->Load(nullptr); break;
    case kCmdSave: area->Save(nullptr); break;
    case kCmdCut: case kCmdCopy: case kCmdPaste: {
      PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
      if (focus != nullptr) {
        // Sent straight to the thing with the focus, so the editor does the work on its own
        // selection. The cut, copy and paste messages have to follow one another in the same order
        // as the command ids.
        PegMessage edit(static_cast<uint16_t>(kMsgCut + (id - kCmdCut)), focus, this);
        focus->HandleMessage(edit);
      }
      break;
    }
    case kCmdInsertLine: area->InsertLine(); break;
    case kCmdDeleteLine: area->DeleteLine(); break;
    case kCmdNewZone: area->NewZone(); break;
    case kCmdClearZone: area->ClearZone(); break;
    case kCmdInsertZone: area->InsertZoneCommand(); break;
    case kCmdDeleteZone: area->DeleteZone(); break;
    case kCmdDuplicateZone: area->DuplicateZone(); break;
    case kCmdClearAToZ: ClearVariables(true); break;
    case kCmdHowToUse: ShowSolvaroHelp(); break;
    case kCmdAnd: area->InsertAtFocus(QVString(" and ")); break;
    case kCmdOr: area->InsertAtFocus(QVString(" or ")); break;
    case kCmdNoSolution: area->InsertAtFocus(QVString("No solution")); break;
    // Inserts for example 'x in R'. The single blank after the letter matters: AllRealsAsIdentity
    // looks for 'in R' at exactly the third character.
    case kCmdInR: {
      QVString text = QVString::FromChar(area->ZoneVariable());
      text.AppendCString(" in R");
      area->InsertAtFocus(text);
      break;
    }
    // The buttons of the status bar carry their field ids as command ids, so a click on one
    // arrives here like a menu item and changes the mode it shows.
    case kFieldNumber: area->ToggleNumberMode(); break;
    case kFieldComplex: area->ToggleComplexMode(); break;
    case kFieldAngle: area->CycleAngleMode(); break;
    default:
      if (id >= kCmdFirstSymbol && id <= kCmdLastSymbol) {
        // The texts follow the order of the symbol ids, so the distance from the first id is the
        // index: the second symbol inserts '|x>0'. A new symbol needs an entry in both the menu
        // and the text table, and an id inside the range.
        area->InsertAtFocus(QVString(kSymbolTexts[id - kCmdFirstSymbol]));
        break;
      }
      return false;
  }
  return true;
}

int32_t SolvaroModule::HandleMessage(const PegMessage& message) {
  WorkArea* area = WorkArea::Existing();
  // A case that returns 0 ends the message here; one that breaks lets the base class act on it as
  // well. After a close the window can still get messages while area is null, hence the test in
  // each case that uses it.
  switch (message.type) {
    case kMsgTimer:
      if (message.iData == kSolvaroTimer) ReadKeptWork();
      return 0;
    case kMsgCloseRequest:
      // Only the first successful close does this work; for a later request closed_ is set and the
      // base class alone answers.
      if (!closed_ && area != nullptr) {
        // Work not read yet (left before the first tick) is kept as it is.
        int32_t error = 0;
        // If saving fails, closed_ stays false and the work area lives on. Should the window go
        // down after that, the destructor restores the modes and destroys the work area instead.
        if (workRead_ && !area->Save("autosave", &error)) {
          // The exit warning tells that the work cannot be kept; the work
          // area stays for its Cancel, the close that follows takes it down.
          shell::SetExitSaveError(static_cast<uint32_t>(error));
          return QVModuleWindow::HandleMessage(message);
        }
        // From here on the destructor leaves the setup modes alone. Restoring them a second time,
        // perhaps much later, would overwrite modes set in between.
        closed_ = true;
        WorkArea::Destroy();
        RestoreSetupModes();
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgLineEntered:
      if (area != nullptr) area->LineEntered();
      return 0;
    case kMsgLineTookFocus:
      if (area != nullptr) area->LineTookFocus(message.source);
      return 0;
    case kMsgLineLostFocus:
      if (area != nullptr) area->LineLostFocus(message.source);
      return 0;
    case kMsgMayLoseFocus:
      // The query of the thing about to lose the focus (a line's editor).
      if (area != nullptr) area->EditorLeaving(message.target);
      break;
    case kMsgMayGainFocus:
      // Only the module window's own query: the kit hands a line's query
      // on to its parents too.
      if (area != nullptr && message.target == this) area->ModuleTakingFocus();
      break;
    case kMsgFrameCommand:
      return 0;
    case kMsgNewModuleRect:
    case kMsgLineSizeChanged:
      if (area != nullptr) area->Layout();
      return 0;
    case kMsgMathContentChanged:
      // What is typed into the focused line brings it back into view when
      // the user scrolled it away.
      if (area != nullptr) {
        // The marks were given to the text as it stood before this change, so they no longer hold.
        area->ClearZoneMarks();
        area->ScrollFocusIntoView();
      }
      PostRedraw();
      return 0;
    default:
      break;
  }
  // A signal type is 128 plus sixteen times the sender's id plus the signal number. Id 2081 thus
  // starts at 33424: the low four bits after taking off 128 are the signal, and the shift by 4
  // gives back 2081. A click that RunCommand turns down goes on to the base class.
  if (message.type >= kMsgFirstSignal && ((message.type - 128) & 15) == kSignalClicked) {
    if (RunCommand(static_cast<uint16_t>((message.type - 128) >> 4))) return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

// ---- launch and dump -----------------------------------------------------------------

void LaunchSolvaro(PegPresentationManager* manager) {
  // Comes before the window is made, because checking lines evaluates their text in the kernel.
  shell::StartAlgebraKernel();
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* module = new SolvaroModule(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(module, true);
  frame->SetBaseWindow(module);
  manager->AddChild(frame, false);
  // The kept work is read before the first key: a line typed into the
  // fresh lines would be replaced by it unseen.
  module->ReadKeptWork();
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

void RegisterSolvaroApplication() {
  shell::RegisterApplication(kSolvaroApplicationIndex, LaunchSolvaro);
  RegisterWindowDump(kSolvaroWindowKind, DumpSolvaro);
}

// False tells the caller that nothing was written because another window, or a box, is in front.
// The tests all come before the first fprintf, so no partial dump is left behind.
bool DumpSolvaro(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  WorkArea* area = WorkArea::Existing();
  if (active == nullptr || active->type_code != kSolvaroWindowKind || area == nullptr) return false;
  // A box over the frame (a confirmation, an error) is the host's to dump.
  if (PopupCoversFrame()) return false;
  std::fprintf(out, "solvaro rows=%d zones=%d focus=%d\n", area->RowCount(), area->ZoneCount(), area->FocusedIndex());
  for (int i = 0; i < area->RowCount(); ++i) {
    Row* row = area->RowAt(i);
    if (row->Type() == kRowSeparator) {
      std::fprintf(out, "sep %d\n", i);
    } else {
      std::fprintf(out, "line %d %u %s\n", i, row->Mark(), Utf8FromCalcTextEscaped(row->LinearText().Text()).c_str());
    }
  }
  for (int k = 0; k < area->ZoneCount(); ++k) {
    const Zone* z = area->ZoneAt(k);
    std::fprintf(out, "zone %d %u %u %u %u\n", k, z->check, z->number, z->complex, z->angle);
  }
  std::fprintf(out, "status");
  PegStatusBar* bar = active->StatusBar();
  // Walks the field ids from check to angle, which must have no gaps. A missing field prints as
  // empty text, so the bars between the entries keep the others in their places.
  for (uint16_t id = kFieldCheck; id <= kFieldAngle; ++id) {
    PegPrompt* field = bar != nullptr ? bar->FindField(id) : nullptr;
    const char* text = field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
    std::fprintf(out, "%s%s", id == kFieldCheck ? " " : "|", Utf8FromCalcTextEscaped(text).c_str());
  }
  std::fprintf(out, "\n");
  return true;
}

}  // namespace solvaro
