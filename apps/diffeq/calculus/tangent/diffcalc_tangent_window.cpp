/*
 * Runs the eight boxes of the Tangent page, from typed x texts to stored numbers. The x boxes of D
 * and E are the input: Recompute derives the eight texts from them and the function, StoreValues
 * writes the points and the secant to variables, and AskForRefresh then tells the module. Commit
 * ties these steps together when a field signals or the window may lose focus, and puts back the
 * last accepted value when an input is refused. valueD_ and valueE_ hold the accepted values;
 * currentBox_ is where MoveFocus starts from.
 */
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_window.h"

#include <algorithm>
#include <cstring>

#include "algebra/core/output/number_text.h"
#include "apps/diffeq/calculus/diffcalc_checks.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/fields/diffcalc_value_field.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_values.h"
#include "framework/draw_bracket.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_string.h"
#include "numbers/obcd.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr int16_t kPanelRowHeight = 25, kPanelEquationHeight = 46, kPanelRowGap = 2;
constexpr uint16_t kPanelBoxBackground = 0xFFFF;
constexpr uint16_t kPanelKeyEscape = 27, kPanelKeyLeft = 608, kPanelKeyRight = 609;
constexpr int32_t kCodeInvalidDataType = 32, kCodeDomain = 16, kCodeInsufficientMemory = 4;

struct BoxSpec {
  int row;
  int place;  // 0 left half, 1 right half, 2 full width
  // A message number; when it is negative the fallback text itself is the label.
  int32_t label;
  const char* fallback;
  bool readOnly;
};

// The order is shared: a box's index is also its place in TangentValues::text and its offset from
// kTangentFirstFieldId. Boxes of one row must stand next to each other, since BuildBoxes starts a
// new row whenever the row number changes.
constexpr BoxSpec kBoxes[kTangentBoxCount] = {
    {0, 0, 2791, "D:", false},
    {0, 1, -1, ",", true},
    {1, 0, 2792, "E:", false},
    {1, 1, -1, ",", true},
    {2, 2, 2793, "y(E)-y(D)=rise", true},
    {3, 2, 2794, "x(E)-x(D)=run", true},
    {4, 2, 2795, "Slope of secant DE", true},
    {5, 2, 2797, "Eq of secant DE", true},
};

// The navigation links: next (EXE), up, down, previous (Left), following
// (Right); -1 none.
constexpr int kLinks[kTangentBoxCount][5] = {
    {1, -1, 2, 7, 1}, {2, -1, 3, 0, 2}, {3, 0, 4, 1, 3}, {4, 1, 4, 2, 4},
    {5, 3, 5, 3, 5},  {6, 4, 6, 4, 6},  {7, 5, 7, 5, 7}, {-1, 6, -1, 6, 0},
};

const char* LabelOf(const BoxSpec& spec) {
  return spec.label < 0 ? spec.fallback : shell::MessageTextOr(spec.label, spec.fallback);
}

bool IsUndefinedText(const std::string& text) { return text == kUndefinedText; }

// A box text (not "Undefined") as a number: the undefined number otherwise.
OBCD NumberOfText(const std::string& text) {
  OBCD number{};
  BcdSetUndefined(&number);
  if (text.empty() || IsUndefinedText(text)) return number;
  QVString result;
  // A failed evaluation may have touched number, so it is made undefined again.
  if (EvaluateToDefinedText(result, QVString(text.c_str()), &number) != 0) BcdSetUndefined(&number);
  return number;
}

OBCD NumberOf(const char* text) {
  OBCD value{};
  TextToObcd(text, &value);
  return value;
}

// Meant for the two x boxes only: any index other than kBoxDx gives the variable of E.
const char* BoundVariable(int box) { return box == kBoxDx ? kPointDxVariable : kPointExVariable; }

}  // namespace

IADiffCalcTangentWindow::IADiffCalcTangentWindow(const PegRect& rect, IADiffCalcDocument*, uint16_t style)
    : IADiffCalcBaseWindow(rect, style) {
  BcdFromInt32(1, &valueD_);
  BcdFromInt32(2, &valueE_);
  // The boxes must exist before LoadPoints, which writes into them, and the function must be
  // loaded before its text is searched for a condition. The constructor fills just the two x
  // boxes; the derived ones wait for a Recompute.
  BuildBoxes(rect);
  LinkBoxes();
  SetReportRefusal(1);
  LoadFunction();
  LoadPoints();
  hasCondition_ = functionText_.find('|') != std::string::npos ? 1 : 0;
}

void IADiffCalcTangentWindow::BuildBoxes(const PegRect& rect) {
  const PegFont* font = PegGetDefaultFont();
  const auto m = static_cast<int16_t>((rect.right - rect.left + 1) / 2);
  int16_t top = rect.top;
  for (int i = 0; i < kTangentBoxCount; ++i) {
    const BoxSpec& spec = kBoxes[i];
    // A new row starts 2 pixels below the bottom of the box before it. From a top of 0 the rows
    // start at 0, 27, 54, 81, 108 and 135, and the taller equation box ends at 181.
    if (i > 0 && spec.row != kBoxes[i - 1].row) top = static_cast<int16_t>(boxes_[i - 1].box->outer.bottom + kPanelRowGap);
    const int16_t bottom = static_cast<int16_t>(top + (i == kBoxEquation ? kPanelEquationHeight : kPanelRowHeight));
    const int16_t left = spec.place == 1 ? m : rect.left;
    const int16_t right = spec.place == 0 ? m : rect.right;
    IADiffCalcFieldLayout layout;
    layout.id = static_cast<uint16_t>(i);
    layout.promptText = LabelOf(spec);
    layout.fieldId = static_cast<uint16_t>(kTangentFirstFieldId + i);
    layout.readOnly = spec.readOnly ? 1 : 0;
    if (i == kBoxEquation) {
      layout.promptX = 4;
      layout.promptY = 2;
      layout.fieldX = 4;
      layout.fieldY = static_cast<uint16_t>(TextHeightOf(layout.promptText, font) + 4);
    } else {
      layout.promptX = 4;
      layout.promptY = 5;
      // The prompt's width and 9 pixels.
      layout.fieldX = static_cast<uint16_t>(TextWidthPlus3(layout.promptText, font) - 3 + 9);
    }
    auto* box = new IADiffCalcEditBox(PegRect::Make(left, top, right, bottom), 0, layout);
    box->colors[0] = kPanelBoxBackground;
    boxes_[i].box = box;
    AddChild(box, false);
  }
}

// Turns the link table into pointers into boxes_. An entry of -1 becomes null, which FocusBox
// ignores, so Up from the x of D leaves the focus where it is.
void IADiffCalcTangentWindow::LinkBoxes() {
  auto at = [this](int index) { return index < 0 ? nullptr : &boxes_[index]; };
  for (int i = 0; i < kTangentBoxCount; ++i) {
    boxes_[i].next = at(kLinks[i][0]);
    boxes_[i].up = at(kLinks[i][1]);
    boxes_[i].down = at(kLinks[i][2]);
    boxes_[i].previous = at(kLinks[i][3]);
    boxes_[i].following = at(kLinks[i][4]);
  }
}

void IADiffCalcTangentWindow::Resize(const PegRect& rect) {
  // The base class goes first because PlaceBoxes reads the window's new outer and client edges.
  IADiffCalcBaseWindow::Resize(rect);
  PlaceBoxes();
}

void IADiffCalcTangentWindow::PlaceBoxes() {
  // The middle is taken from the outer width, so it stays put when the vertical bar narrows the
  // client. With outer edges 0 and 159 and a client right edge of 147, m is 80: left boxes span 0
  // to 80 and right boxes 80 to 147, before margins.
  const auto m = static_cast<int16_t>((outer.right - outer.left + 1) / 2);
  // The right-hand boxes end at the client edge: where the window is too
  // short for its rows its vertical bar stands there, and boxes running
  // under it would lose their right frames to it.
  const int16_t right = std::min(outer.right, client.right);
  bool moved = false;
  for (int i = 0; i < kTangentBoxCount; ++i) {
    BoxRecord& record = boxes_[i];
    PegRect r = record.box->outer;
    const int place = kBoxes[i].place;
    r.left = static_cast<int16_t>((place == 1 ? m : outer.left) + record.leftMargin);
    r.right = static_cast<int16_t>((place == 0 ? m : right) - record.rightMargin);
    // Boxes already in place are skipped, so a call that changes nothing causes no redraw.
    if (r == record.box->outer) continue;
    record.box->Resize(r);
    moved = true;
  }
  if (moved && IsVisible()) Invalidate();
}

void IADiffCalcTangentWindow::LoadFunction() {
  QVString text;
  ReadTextVariable(kSystemFolder, kFunctionVariable, text);
  // Only a constant function is taken as its number: one written in x keeps
  // its text even while x holds a value, or the page would evaluate that
  // one value at every point.
  if (NamesVariable(text, "x")) {
    functionText_ = text.Text();
    return;
  }
  QVString replacement;
  if (CheckNumericValue(text, &replacement) == 0 && replacement.Text()[0] != 0) text = replacement;
  QVString value;
  OBCD number{};
  // A constant such as 2+3 is replaced by the text of its number, 5. If the evaluation or the
  // conversion fails, the text stays as it was.
  if (EvaluateToDefinedText(value, ApproxText(text.Text()), &number) == 0) {
    QVString shown;
    if (NumberToText(shown, number) == 0) text = shown;
  }
  functionText_ = text.Text();
}

// Reads a saved x, with the fallback where none can be read. A value outside the View Window is
// replaced by the fallback and written back at once, so the variable and the box agree.
void IADiffCalcTangentWindow::LoadPoint(int box, const char* variable, const char* fallback, OBCD& value) {
  const OBCD standard = NumberOf(fallback);
  ReadNumberVariableOr(kSystemFolder, variable, value, standard, true);
  if (!IsXInViewWindow(value)) {
    value = standard;
    StoreNumberVariable(kSystemFolder, variable, value);
  }
  SetBoxNumber(box, value);
}

void IADiffCalcTangentWindow::LoadPoints() {
  LoadPoint(kBoxDx, kPointDxVariable, "1", valueD_);
  LoadPoint(kBoxEx, kPointExVariable, "2", valueE_);
}

std::string IADiffCalcTangentWindow::BoxText(int index) const {
  QVString text;
  boxes_[index].box->GetText(text);
  return text.Text();
}

void IADiffCalcTangentWindow::SetBoxText(int index, const char* text) { boxes_[index].box->SetRawText(text); }

void IADiffCalcTangentWindow::SetBoxNumber(int index, const OBCD& value) {
  const QVString text = QVString::FromNumber(value);
  boxes_[index].box->SetText(&text);
}

// Works from the texts in the x boxes, not from valueD_ and valueE_, which it sets. With an empty
// x nothing changes, neither boxes nor accepted values. For f = x^2, D at 1 and E at 3, the y
// values are 1 and 9, the rise 8, the run 2 and the slope 4.
void IADiffCalcTangentWindow::Recompute() {
  TangentValues values;
  if (!ComputeTangentValues(functionText_, BoxText(kBoxDx), BoxText(kBoxEx), hasCondition_ != 0, values)) return;
  for (int i = 0; i < kTangentBoxCount; ++i) SetBoxText(i, values.text[i].c_str());
  valueD_ = values.valueD;
  valueE_ = values.valueE;
  DrawBracket bracket(this);
  Invalidate();
  if (IsVisible()) Draw();
}

// Stores what the boxes show, so Recompute has to run first if an x has changed. A box reading
// "Undefined" is stored as the undefined number.
int32_t IADiffCalcTangentWindow::StoreValues() {
  const OBCD dx = NumberOfText(BoxText(kBoxDx)), ex = NumberOfText(BoxText(kBoxEx));
  const OBCD dy = NumberOfText(BoxText(kBoxDy)), ey = NumberOfText(BoxText(kBoxEy));
  int32_t first = 0;
  // Later stores still run after a failure, and the first nonzero code is the one reported: 0, 7,
  // 0, 5 gives 7.
  const auto keep = [&first](int32_t code) {
    if (first == 0 && code != 0) first = code;
  };
  keep(StoreNumberVariable(kSystemFolder, kPointDxVariable, dx));
  keep(StoreNumberVariable(kSystemFolder, kPointExVariable, ex));
  keep(StoreNumberVariable(kWorkFolder, kPointDyVariable, dy));
  keep(StoreNumberVariable(kWorkFolder, kPointEyVariable, ey));
  const std::string equation = BoxText(kBoxEquation);
  // Without its "y=" in front.
  const std::string secant = equation.empty() || IsUndefinedText(equation) ? std::string() : equation.substr(2);
  const int32_t equationCode = StoreTextVariable(kWorkFolder, kSecantVariable, QVString(secant.c_str()));
  return StoreErrorToMessageCode(first != 0 ? first : equationCode);
}

// Checks D, then E, and stores each one as soon as it passes, so D is already stored when E is
// refused. failing names the box being checked and must not be null; row may be. row is 0 while D
// is checked, then the index of E, and -1 once both have passed.
int32_t IADiffCalcTangentWindow::CheckAndStoreInputs(int16_t* row, int* failing) {
  if (row != nullptr) *row = 0;
  for (int box : {kBoxDx, kBoxEx}) {
    *failing = box;
    QVString text;
    boxes_[box].box->GetText(text);
    if (text.Text()[0] == 0) {
      if (box == kBoxDx) return kCodeInvalidDataType;
      // An empty E is the commit's Domain, never a refusal to leave.
      if (row != nullptr) *row = kBoxEx;
      return 0;
    }
    QVString display;
    int32_t code = CheckGraphableText(display, text);
    if (code == 0) {
      uint32_t error = 0;
      TryConvertLinearText(text, 0, nullptr, &error);
      code = static_cast<int32_t>(error);
    }
    if (code != 0) return code;
    QVString replacement;
    code = CheckNumericValue(text, &replacement);
    // The replacement goes into the box even when the same check returned an error, because code
    // is looked at only afterwards.
    if (replacement.Text()[0] != 0 && std::strcmp(replacement.Text(), text.Text()) != 0) {
      text = replacement;
      boxes_[box].box->SetText(&text);
    }
    if (code != 0) return code;
    code = CheckFunctionOfX(text);
    if (code == 0) code = CheckEvaluatesAtOne(text, "_x");
    if (code != 0) return code;
    QVString result;
    OBCD value{};
    if (EvaluateToDefinedText(result, text, &value) == 0) {
      QVString shown;
      if (NumberToText(shown, value) == 0) boxes_[box].box->SetText(&shown);
    } else {
      // A text that passes the checks but has no value is not an error here. The undefined number
      // is stored, and Commit later turns the case into a Domain error.
      BcdSetUndefined(&value);
    }
    // The variable holds the number (every reader reads one).
    code = StoreNumberVariable(kSystemFolder, BoundVariable(box), value);
    if (code != 0) return StoreErrorToMessageCode(code);
    if (row != nullptr) *row = box == kBoxDx ? kBoxEx : -1;
  }
  *failing = -1;
  if (row != nullptr) *row = -1;
  return 0;
}

// Returns 0 when the input was accepted or the page is being closed for lack of memory, and 1
// after a refusal. On success the focus moves first, then the values are stored and the graph is
// refreshed, and those last two steps are left out when neither x changed.
int32_t IADiffCalcTangentWindow::Commit(const PegMessage& message) {
  int failing = -1;
  int32_t result = CheckAndStoreInputs(nullptr, &failing);
  if (result == 0) {
    const std::string boxD = BoxText(kBoxDx), boxE = BoxText(kBoxEx);
    std::string xd, xe;
    OBCD d{}, e{};
    const bool dOk = !boxD.empty() && EvaluateTangentText(ApproxText(boxD), xd, &d);
    const bool eOk = !boxE.empty() && EvaluateTangentText(ApproxText(boxE), xe, &e);
    // NumbersEqual gives 0 for equal numbers here. Retyping the accepted value, for example 2/2
    // where D is 1, counts as no change and skips the View Window test and the recomputation.
    const bool changed = !(dOk && eOk && NumbersEqual(d, valueD_) == 0 && NumbersEqual(e, valueE_) == 0);
    bool recomputed = false;
    if (changed) {
      // D is tested before E, so when both are out of range the error belongs to D.
      if (!dOk || !IsXInViewWindow(d)) {
        result = kCodeDomain;
        failing = kBoxDx;
      } else if (!eOk || !IsXInViewWindow(e)) {
        result = kCodeDomain;
        failing = kBoxEx;
      } else {
        Recompute();
        recomputed = true;
      }
    }
    if (result == 0) {
      MoveFocus(message);
      if (recomputed) {
        StoreValues();
        AskForRefresh();
      }
      return 0;
    }
  }
  if (result == kCodeInsufficientMemory) {
    ReportErrorAndClosePage(kCodeInsufficientMemory);
    return 0;
  }
  shell::ShowErrorBox(result, 0);
  // Say D was accepted at 1 and a value beyond the View Window is typed. CheckAndStoreInputs has
  // already stored it, so the box and the variable both go back to 1 here. The other box is left
  // alone.
  const OBCD& previous = failing == kBoxDx ? valueD_ : valueE_;
  const int box = failing == kBoxDx ? kBoxDx : kBoxEx;
  SetBoxNumber(box, previous);
  // The variable keeps the value shown, not the refused one.
  StoreNumberVariable(kSystemFolder, BoundVariable(box), previous);
  FocusBox(&boxes_[box]);
  return 1;
}

void IADiffCalcTangentWindow::FocusBox(const BoxRecord* record) {
  if (record == nullptr) return;
  for (int i = 0; i < kTangentBoxCount; ++i)
    if (&boxes_[i] == record) currentBox_ = static_cast<int16_t>(i);
  record->box->FocusField(true);
}

// The left and right keys follow the previous and following links, field signals the next, up and
// down links. For any other message target stays null and the focus does not move, which lets
// Commit call this for a loss of focus too.
void IADiffCalcTangentWindow::MoveFocus(const PegMessage& message) {
  const BoxRecord& current = boxes_[currentBox_];
  const BoxRecord* target = nullptr;
  if (message.type == kMsgKey) {
    if (message.iData == kPanelKeyLeft) target = current.previous;
    else if (message.iData == kPanelKeyRight) target = current.following;
  } else if (message.type >= 128) {
    // A signal type is 128 + 16 * command + signal: 53011 gives command 3305 and signal 3.
    const uint16_t command = static_cast<uint16_t>((message.type - 128) / 16);
    const uint8_t signal = static_cast<uint8_t>((message.type - 128) % 16);
    // A signal from a field other than the current one is dropped, because the links are those of
    // currentBox_.
    if (command != kTangentFirstFieldId + currentBox_) return;
    if (signal == kFieldSignalExe) target = current.next;
    else if (signal == kFieldSignalUp) target = current.up;
    else if (signal == kFieldSignalDown) target = current.down;
  }
  FocusBox(target);
}

// Finds the nearest module window above and calls its handler directly, so the refresh is handled
// before this returns. Values must be stored beforehand, since the graph reads its points from the
// variables. Without a module above nothing happens.
void IADiffCalcTangentWindow::AskForRefresh() {
  PegThing* up = parent;
  while (up != nullptr && dynamic_cast<QVModuleWindow*>(up) == nullptr) up = up->parent;
  if (up == nullptr) return;
  PegMessage refresh(PegSignalType(kGraphRefreshId, kSignalClicked), up, this);
  refresh.iData = kGraphRefreshId;
  up->HandleMessage(refresh);
}

int IADiffCalcTangentWindow::BoxOfField(const PegThing* thing) const {
  for (int i = 0; i < kTangentBoxCount; ++i)
    if (thing != nullptr && boxes_[i].box->GetField() == thing) return i;
  return -1;
}

// Uses the same checks as Commit but neither the View Window test nor a recomputation. The code is
// kept in errorCode_ for OnLeaveRefused and ReportLeaveRefusal, and row tells where the check
// stopped.
bool IADiffCalcTangentWindow::CanLeavePage(int16_t& row) {
  int failing = -1;
  errorCode_ = static_cast<uint16_t>(CheckAndStoreInputs(&row, &failing));
  if (errorCode_ != 0) return false;
  leaveState_ = kLeavePassed;
  return true;
}

void IADiffCalcTangentWindow::OnLeaveRefused(int16_t) {
  // Only a lack of memory closes the page; the other codes are left to ReportLeaveRefusal.
  if (errorCode_ == kCodeInsufficientMemory) ReportErrorAndClosePage(0);
}

uint16_t IADiffCalcTangentWindow::ReportLeaveRefusal() {
  if (reportRefusal_ != 0 && errorCode_ != 0) shell::ShowErrorBox(errorCode_, 0);
  return 0;
}

int32_t IADiffCalcTangentWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  switch (type) {
    case kMsgClose:
    case kMsgHide:
    case kMsgCloseRequest:
      // StoreValues reads the boxes, so it runs before the base class deals with the closing or
      // hiding.
      StoreValues();
      return IADiffCalcBaseWindow::HandleMessage(message);
    case kMsgGainFocus:
      if (message.target == this && parent != nullptr && message.source == parent->parent)
        boxes_[currentBox_].box->FocusField(false);
      return IADiffCalcBaseWindow::HandleMessage(message);
    case kMsgShow: {
      // The window's automatic bar may come as it is shown.
      const int32_t result = IADiffCalcBaseWindow::HandleMessage(message);
      PlaceBoxes();
      return result;
    }
    case kMsgKey:
      // Escape moves nothing, and no key message goes on to the base class from here.
      if (message.iData != kPanelKeyEscape) MoveFocus(message);
      return 0;
    case kMsgMayLoseFocus: {
      PegScreen* screen = PegGetScreen();
      const bool drawing = screen != nullptr && screen->DrawNesting() != 0;
      // The inputs are committed only for this window's own loss of focus. While the page is
      // closing or a drawing is in progress the request is answered with 0 and nothing is checked,
      // so no error box can appear then.
      if (message.target == this && leaveState_ != kLeaveClosing && !drawing) return Commit(message);
      return 0;
    }
    case kMsgMayGainFocus:
      // Keeps currentBox_ in step when a field gets the focus without FocusBox. A target that is
      // not one of the eight fields leaves the index unchanged.
      if (const int box = BoxOfField(message.target); box >= 0) currentBox_ = static_cast<int16_t>(box);
      return IADiffCalcBaseWindow::HandleMessage(message);
    default:
      break;
  }
  // Below 128 there is no command to decode: type 100 would give -1, which wraps to command 65535.
  if (type < 128) return IADiffCalcBaseWindow::HandleMessage(message);
  const auto command = static_cast<uint16_t>((type - 128) / 16);
  const auto signal = static_cast<uint8_t>((type - 128) % 16);
  if (command >= kTangentFirstFieldId && command < kTangentFirstFieldId + kTangentBoxCount &&
      (signal == kFieldSignalUp || signal == kFieldSignalDown || signal == kFieldSignalExe)) {
    // The base class sees the field's signal before Commit, which may move the focus or put an old
    // value back.
    const int32_t result = IADiffCalcBaseWindow::HandleMessage(message);
    Commit(message);
    return result;
  }
  if ((command == kMovePointE || command == kFixPointE) && (signal == kSignalClicked || signal == 11)) {
    // iData carries the point mode that the module read from its toolbar controller, so the branch
    // need not tell the two commands apart.
    boxes_[kBoxEx].box->SetReadOnly(message.iData != 0);
    return 0;
  }
  if (command == kPartnerFirstFocusId && signal == kSignalClicked) {
    StoreValues();
    AskForRefresh();
    return 0;
  }
  if (command == kValuesChangedId && signal == kSignalClicked) {
    // The points were changed elsewhere: the x boxes are loaded from the variables first, because
    // Recompute reads them. No refresh is asked for, so the sender does not get its own change
    // back as a new request.
    LoadPoints();
    Recompute();
    return 0;
  }
  return IADiffCalcBaseWindow::HandleMessage(message);
}

}  // namespace diffcalc
