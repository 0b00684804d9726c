// Stand-in for the math editor's MathWindowQV and TabArrowMathWindowQV (see
// math_window_standin.h); replaced when the math editor lands.
#include "apps/main/math_window_standin.h"

#include <cstring>

#include "guikit/core/message_queue.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/string_math_object.h"

MathWindowQV::MathWindowQV(const PegRect& rect, uint16_t id, uint32_t inputSize)
    : PegString(rect, "", id, kStringEditable, static_cast<uint16_t>(inputSize > 0xFFFE ? 0xFFFE : inputSize)),
      inputSize_(inputSize) {
  type_code = kTypeInnerMathWindow;
}

int32_t MathWindowQV::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey) {
    const uint16_t key = message.iData;
    if (key == kKeyEnter) {
      SendSignal(kSignalExecute);
      return 0;
    }
    if (key == 606 || key == 607) {
      // One line: the caret cannot move up or down, the work area moves it.
      if (parent != nullptr && parent->parent != nullptr) {
        PegMessage up = message;
        up.target = parent->parent;
        up.source = this;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
      }
      return 0;
    }
  }
  return PegString::HandleMessage(message);
}

void MathWindowQV::Draw() {
  if (!resultMode_) {
    PegString::Draw();
    return;
  }
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  // A result line: its text right-aligned, as results are shown.
  screen->BeginDraw(this);
  const PegColor normal{colors[2], colors[0], kColorFill};
  screen->Rectangle(this, outer, normal, 0);
  const char* text = DataGet() != nullptr ? DataGet() : "";
  const int16_t width = screen->TextWidth(text, GetFont());
  const PegRect saved = clip;
  clip.Intersect(client);
  PegThing::DrawText(PegPackPoint(static_cast<int16_t>(client.right - 1 - width), static_cast<int16_t>(client.top + 1)),
                     text, PegColor{colors[1], colors[0], 0}, GetFont(), -1);
  clip = saved;
  screen->EndDraw();
}

bool MathWindowQV::SetMathObject(const LMORef& object) {
  QVString text;
  if (object.Object() != nullptr) object->GetLinearText(text, nullptr);
  if (static_cast<uint32_t>(std::strlen(text.Text())) >= inputSize_) return false;
  content_ = object;
  contentText_ = text;
  SetText(text.Text());
  return true;
}

LMORef MathWindowQV::GetContent() const {
  const char* text = DataGet() != nullptr ? DataGet() : "";
  if (content_.Object() != nullptr && std::strcmp(contentText_.Text(), text) == 0) return content_;
  return LMORef(new StringMathObject(QVString(text)));
}

void MathWindowQV::CopyLinearText(QVString& out, bool) const {
  out = QVString(DataGet() != nullptr ? DataGet() : "");
}

bool MathWindowQV::IsContentEmpty() const { return DataGet() == nullptr || DataGet()[0] == '\0'; }

void MathWindowQV::SetCursorAt(int index, int) { SetCaretCharIndex(index); }

void MathWindowQV::InsertMathObject(const LMORef& object) {
  QVString inserted;
  if (object.Object() != nullptr) object->GetLinearText(inserted, nullptr);
  std::string text = DataGet() != nullptr ? DataGet() : "";
  const size_t at = static_cast<size_t>(Caret()) <= text.size() ? static_cast<size_t>(Caret()) : text.size();
  text.insert(at, inserted.Text());
  if (text.size() >= inputSize_) return;
  SetText(text.c_str());
}

TabArrowMathWindowQV::TabArrowMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id,
                                           uint32_t inputSize)
    : PegThing(rect, id, 0), tabArrowMode_(tabArrowMode) {
  type_code = kTypeLineWindow;
  inner_ = new MathWindowQV(rect, 0, inputSize);
  AddChild(inner_, false);
}

int32_t TabArrowMathWindowQV::HandleMessage(const PegMessage& message) {
  // Signals of the inner window go on to the work area.
  if (message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand && message.source == inner_) {
    if (parent != nullptr) {
      PegMessage up = message;
      up.target = parent;
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
    }
    return 0;
  }
  return PegThing::HandleMessage(message);
}

void TabArrowMathWindowQV::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawChildren();
  screen->EndDraw();
}

void TabArrowMathWindowQV::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  if (inner_ != nullptr) inner_->Resize(client);
}

void TabArrowMathWindowQV::Relayout() {
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + kMathLineHeight - 1);
  if (r.bottom != outer.bottom) Resize(r);
}
