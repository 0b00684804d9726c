#include "apps/geometry/view/edit_animation_window.h"

#include <climits>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gobject.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace geomapp {
namespace {

constexpr uint32_t kStepsMessage = 1229;
constexpr uint32_t kAnimationsMessage = 1231;
constexpr uint32_t kTracesMessage = 1232;
constexpr uint32_t kRemoveMessage = 1375;
constexpr uint8_t kHeadingFont = 29;
constexpr uint8_t kFieldFont = 18;
constexpr int16_t kFieldWidth = 80;
constexpr int16_t kRowPitch = 70;
constexpr int16_t kLongNameDrop = 18;
constexpr int32_t kStepDigits = 10;
// The setup byte of the angle unit typed numbers are read in.
constexpr uint32_t kEditorAngleUnitFlag = 2;
// The frame's message that the drawing window answers for its views.
constexpr uint16_t kEditorDrawingQuery = 30616;
constexpr uint16_t kButtonColour = 0xFFFF;
// The rows' texts are copied: names and values are made for the row.
constexpr uint16_t kPromptStyle = kPromptTextLeft | kPromptCopyText;
constexpr uint16_t kFieldStyle = kStringEditable | kStringCopyText;

EditAnimationWindow* ActiveEditor() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != EditAnimationWindow::kWindowKind) return nullptr;
  return static_cast<EditAnimationWindow*>(active);
}

// Characters of a calculator text (a two-byte character counts once).
size_t CharacterCount(const QVString& text) {
  size_t n = 0;
  for (const char* p = text.Text(); *p != 0; ++n) p += (static_cast<uint8_t>(*p) >= 0xEC && p[1] != 0) ? 2 : 1;
  return n;
}

QVString DescriptionOf(const gobject* o) { return o != nullptr ? o->GetName() : QVString(""); }

}  // namespace

std::string FormatIntegerDigits(int32_t value, int32_t count) {
  if (count < 1) return "";
  if (value == 0) return "0";
  std::string out;
  int64_t magnitude = value;
  if (magnitude < 0) {
    out += '-';
    magnitude = -magnitude;
  }
  int64_t place = 1;
  for (int32_t i = 1; i < count && place <= INT64_MAX / 10; ++i) place *= 10;
  bool leading = true;
  for (; place >= 1; place /= 10) {
    const int64_t digit = (magnitude / place) % 10;
    if (digit == 0 && leading) continue;
    leading = false;
    out += static_cast<char>('0' + digit);
  }
  if (leading) out += '0';
  return out;
}

bool ReadSaturatingInteger(const char* text, int32_t* out, bool* fits) {
  *fits = false;
  if (text == nullptr) return false;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  if (*p < '0' || *p > '9') return false;
  // Past 2^31 the value only saturates: it never wraps into range.
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (value <= static_cast<int64_t>(INT32_MAX) + 1) value = value * 10 + (*p - '0');
  if (negative) value = -value;
  *fits = value >= INT32_MIN && value <= INT32_MAX;
  *out = static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
  return true;
}

EditAnimationWindow::EditAnimationWindow(const PegRect& rect, QVMainFrame* frame, GeometryDocument* document)
    : QVModuleWindow(rect, nullptr, document, frame) {
  type_code = kWindowKind;
  SetScrollMode(kScrollVAuto);
  BuildControls();
  CheckAutoScroll();
}

GeometryDocument* EditAnimationWindow::Drawing() const { return static_cast<GeometryDocument*>(Document()); }

void EditAnimationWindow::BuildControls() {
  GeometryDocument* d = Drawing();
  if (d == nullptr) return;
  GeometryAnimationList& list = d->animationList;
  const int16_t left = client.left;
  int32_t y = client.top + 1;
  const PegFont* heading = PegGetFont(kHeadingFont);
  auto addHeading = [&](uint32_t message) {
    auto* prompt = new PegPrompt(left, static_cast<int16_t>(y), shell::MessageTextOr(message), 0, kPromptStyle,
                                 heading);
    AddChild(prompt, false);
    y += prompt->outer.Height() + 1;
  };
  auto at = [&](int32_t x, int32_t dy) {
    return PegPoint{static_cast<int16_t>(left + x), static_cast<int16_t>(y + dy)};
  };
  // The step count.
  {
    auto* prompt = new PegPrompt(left, static_cast<int16_t>(y), shell::MessageTextOr(kStepsMessage), 0,
                                 kPromptStyle, heading);
    AddChild(prompt, false);
    const PegPoint p = at(98, 5);
    auto* field = new PegString(p.x, p.y, kFieldWidth, FormatIntegerDigits(list.stepCount, kStepDigits).c_str(),
                                kStepFieldId, kFieldStyle);
    field->SetFont(PegGetFont(kFieldFont));
    AddChild(field, false);
    y += 20;
  }
  addHeading(kAnimationsMessage);
  animationTop_ = y;
  firstAnimationId_ = kFirstAnimationId;
  int32_t id = kFirstAnimationId;
  for (ganimation* a : list.Animations()) {
    const QVString name = DescriptionOf(a->a);
    AddChild(new PegPrompt(at(4, 0).x, at(4, 0).y, name.Text(), 0, kPromptStyle, PegGetFont(kFieldFont)), false);
    // A long name takes the row's first line: the fields start lower.
    const int32_t drop = CharacterCount(name) >= 4 ? kLongNameDrop : 0;
    AddChild(new PegPrompt(at(62, drop).x, at(62, drop).y, "t0", 0, kPromptStyle, PegGetFont(kFieldFont)), false);
    AddChild(new PegPrompt(at(62, drop + 35).x, at(62, drop + 35).y, "t1", 0, kPromptStyle,
                           PegGetFont(kFieldFont)),
             false);
    const QVString start = a->GetStartText();
    const QVString end = a->GetEndText();
    AddChild(new PegString(at(102, drop).x, at(102, drop).y, kFieldWidth, start.Text(), static_cast<uint16_t>(id),
                           kFieldStyle),
             false);
    AddChild(new PegString(at(102, drop + 35).x, at(102, drop + 35).y, kFieldWidth, end.Text(),
                           static_cast<uint16_t>(id + 1), kFieldStyle),
             false);
    AddChild(new PegTextButton(at(184, drop).x, at(184, drop).y, shell::MessageTextOr(kRemoveMessage),
                               static_cast<uint16_t>(id + 2), kButtonEnabled, kButtonColour),
             false);
    id += 3;
    y += kRowPitch + drop;
  }
  addHeading(kTracesMessage);
  traceTop_ = y;
  firstTraceId_ = id;
  for (const GeometryAnimationTrace& trace : list.Traces()) {
    if (!list.IsLiveTrace(trace)) continue;
    const QVString name = DescriptionOf(HeldObject(trace.object));
    AddChild(new PegPrompt(at(4, 0).x, at(4, 0).y, name.Text(), 0, kPromptStyle, PegGetFont(kFieldFont)), false);
    const int32_t drop = CharacterCount(name) > 11 ? kLongNameDrop : 0;
    AddChild(new PegTextButton(at(184, drop).x, at(184, drop).y, shell::MessageTextOr(kRemoveMessage),
                               static_cast<uint16_t>(id), kButtonEnabled, kButtonColour),
             false);
    ++id;
    y += kRowPitch;
  }
  lastId_ = id - 1;
  // The rows show the list as it is now: its change is taken in.
  list.HasChanged();
  list.changed = 0;
}

void EditAnimationWindow::RemoveControls() {
  std::vector<PegThing*> children;
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (child != static_cast<PegThing*>(VScrollBar()) && child != static_cast<PegThing*>(HScrollBar()))
      children.push_back(child);
  for (PegThing* child : children) {
    RemoveChild(child, false);
    delete child;
  }
}

std::string EditAnimationWindow::FieldText(uint16_t id) const {
  auto* field = dynamic_cast<PegString*>(const_cast<EditAnimationWindow*>(this)->FindChildById(id, false));
  const char* text = field != nullptr ? field->DataGet() : nullptr;
  return text != nullptr ? text : "";
}

void EditAnimationWindow::SetFieldText(uint16_t id, const char* text) {
  if (auto* field = dynamic_cast<PegString*>(FindChildById(id, false))) field->SetText(text);
}

int32_t EditAnimationWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (PegSignalOf(type) == kSignalClicked) {
    const int32_t id = PegSignalSource(type);
    if (id >= firstAnimationId_ && id <= lastId_) {
      DispatchControl(static_cast<uint16_t>(id));
      return 0;
    }
  }
  if (type == kEditorDrawingQuery) {
    // The frame's other window of this drawing answers.
    QVMainFrame* frame = Frame();
    QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
    if (other == nullptr || other->Document() != Document()) other = Opener();
    return other != nullptr && other->Document() == Document() ? other->HandleMessage(message) : 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

void EditAnimationWindow::DispatchControl(uint16_t id) {
  GeometryDocument* d = Drawing();
  if (d == nullptr) return;
  GeometryAnimationList& list = d->animationList;
  if (id >= firstTraceId_) {
    // The k-th live trace.
    size_t wanted = static_cast<size_t>(id - firstTraceId_);
    const std::vector<GeometryAnimationTrace>& traces = list.Traces();
    for (size_t i = 0; i < traces.size(); ++i) {
      if (!list.IsLiveTrace(traces[i])) continue;
      if (wanted-- != 0) continue;
      d->SaveUndoPoint();
      list.RemoveTrace(i, d->engine);
      d->NotifyChangedFrom(this);
      Rebuild();
      return;
    }
    return;
  }
  const int32_t k = id - kFirstAnimationId;
  // Typed fields take effect when the window is left.
  if (k % 3 != 2) return;
  const size_t index = static_cast<size_t>(k / 3);
  if (index >= list.Animations().size()) return;
  d->SaveUndoPoint();
  list.RemoveAnimation(index, d->engine);
  d->NotifyChangedFrom(this);
  Rebuild();
}

void EditAnimationWindow::OnActivationLost() {
  Apply();
  QVModuleWindow::OnActivationLost();
}

void EditAnimationWindow::Apply() {
  GeometryDocument* d = Drawing();
  if (d == nullptr) return;
  GeometryAnimationList& list = d->animationList;
  int32_t steps = 0;
  bool fits = false;
  const bool read = FindChildById(kStepFieldId, false) != nullptr &&
                    ReadSaturatingInteger(FieldText(kStepFieldId).c_str(), &steps, &fits);
  if (read) SetFieldText(kStepFieldId, FormatIntegerDigits(steps, kStepDigits).c_str());
  if (read && fits && steps >= GeometryAnimationList::kMinStepCount && steps <= GeometryAnimationList::kMaxStepCount)
    list.SetStepCount(steps);
  else
    d->animationError = 1;
  const std::vector<ganimation*> animations = list.Animations();
  for (size_t i = 0; i < animations.size(); ++i) {
    const auto startId = static_cast<uint16_t>(kFirstAnimationId + 3 * i);
    if (FindChildById(startId, false) == nullptr) continue;
    // Typed values are read in the drawing's function angle unit.
    const uint8_t savedUnit = shell::GetSetupFlag(kEditorAngleUnitFlag);
    shell::SetSetupFlag(kEditorAngleUnitFlag, static_cast<uint8_t>(shell::GetColorMode()));
    const std::string start = FieldText(startId);
    const std::string end = FieldText(static_cast<uint16_t>(startId + 1));
    if (!animations[i]->SetRangeFromText(start.c_str(), end.c_str())) d->animationError = 1;
    shell::SetSetupFlag(kEditorAngleUnitFlag, savedUnit);
  }
  Rebuild();
}

void EditAnimationWindow::Rebuild() {
  GeometryDocument* d = Drawing();
  if (d == nullptr || !d->animationList.HasChanged()) return;
  DrawBracket bracket(this);
  d->animationError = 0;
  RemoveControls();
  BuildControls();
  CheckAutoScroll();
  Invalidate();
  Draw();
}

void EditAnimationWindow::Draw() {
  DrawBracket bracket(this);
  QVModuleWindow::Draw();
}

bool DumpEditAnimationWindow(std::FILE* out) {
  EditAnimationWindow* editor = ActiveEditor();
  if (editor == nullptr || PopupCoversFrame()) return false;
  GeometryDocument* d = editor->Drawing();
  if (d == nullptr) return false;
  std::fprintf(out, "steps %d\n", static_cast<int>(d->animationList.stepCount));
  const size_t count = d->animationList.Animations().size();
  for (size_t i = 0; i < count; ++i) {
    const auto startId = static_cast<uint16_t>(EditAnimationWindow::kFirstAnimationId + 3 * i);
    auto* start = dynamic_cast<PegString*>(editor->FindChildById(startId, false));
    auto* end = dynamic_cast<PegString*>(editor->FindChildById(static_cast<uint16_t>(startId + 1), false));
    std::fprintf(out, "animation %u %s %s\n", static_cast<unsigned>(i + 1),
                 start != nullptr && start->DataGet() != nullptr ? start->DataGet() : "-",
                 end != nullptr && end->DataGet() != nullptr ? end->DataGet() : "-");
  }
  return true;
}

uint8_t EditAnimationWindow::FrameTraits() const { return type_code == kWindowKind ? kFrameTurns : 0; }

}  // namespace geomapp
