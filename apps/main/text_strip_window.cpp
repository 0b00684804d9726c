#include "apps/main/text_strip_window.h"

#include <cstring>
#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

// A piecewise template cannot be stored as a tree: it travels as its text.
constexpr char kPiecewiseMark[] = "piecewise(";
// The input and display buffers of a text strip.
constexpr int16_t kTextStripLimit = 30720;

bool HoldsPiecewise(const QVString& text) { return std::strstr(text.Text(), kPiecewiseMark) != nullptr; }

void InvalidateArea(const PegRect& r) {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(r);
}

}  // namespace

LMORef TextContentForStore(MathWindowQV* inner) {
  if (inner == nullptr) return LMORef();
  QVString text;
  inner->CopyLinearText(text, true);
  if (!HoldsPiecewise(text)) return inner->GetContent();
  return LMORef(new StringMathObject(text));
}

// A stored line that cannot be read is damaged data: it shows as the
// kernel shows an error, "ERROR:" and the text of code 32, "Invalid Data
// Type", not a failure of memory.
LMORef ReadErrorContent() {
  constexpr int32_t kErrorPrefixMessage = 341;
  constexpr int32_t kDamagedData = 32;
  std::string text = shell::MessageTextOr(kErrorPrefixMessage, "ERROR:");
  text += shell::MessageTextOr(shell::ErrorCodeToMessageId(kDamagedData), "Invalid Data Type");
  return LMORef(new StringMathObject(QVString(text.c_str())));
}

LMORef ContentAfterLoad(const LMORef& object) {
  if (!object.IsSet() || object->GetKind() != kLmoKindString) return object;
  QVString text;
  object->GetLinearText(text);
  if (!HoldsPiecewise(text)) return object;
  LMORef converted;
  LinearTextToMathObject(converted, text, 0, 0, 1, nullptr, nullptr);
  return converted.IsSet() ? converted : object;
}

WorksheafTextWindowQV::WorksheafTextWindowQV(const PegRect& rect, uint16_t id)
    : WorksheafTextWindowQV(rect, id, 0) {}

WorksheafTextWindowQV::WorksheafTextWindowQV(const PegRect& rect, uint16_t id, uint16_t frameStyle)
    : TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom), kLineAlignLeft,
                           id, frameStyle, 1, 0, kTextStripLimit, kTextStripLimit, 0),
      frameStyle_(frameStyle) {
  type_code = kTypeTextStrip;
  ApplyTextStyle();
}

void WorksheafTextWindowQV::ApplyTextStyle() {
  if (Inner == nullptr) return;
  // No edit boxes; the runs keep the fonts they were typed in.
  Inner->SetEditBoxes(false);
  Inner->Options = static_cast<uint8_t>(Inner->Options | kMathKeepRunFonts);
}

void WorksheafTextWindowQV::CopyStateFrom(MathWindowQV* other) {
  TabArrowMathWindowQV::CopyStateFrom(other);
  if (Inner == nullptr) return;
  Inner->id = kTextStripInnerId;
  ApplyTextStyle();
  Inner->RelayoutContent();
}

void WorksheafTextWindowQV::FitToContent() {
  if (Inner == nullptr) return;
  const PegRect before = outer;
  bool changed = false;
  if (Inner->outer.top != client.top || Inner->outer.bottom != client.bottom) {
    // The client area takes the inner window's height; the margins between
    // frame and client area and the top-left corner stay.
    PegRect r = outer;
    r.bottom = static_cast<int16_t>(outer.top + (client.top - outer.top) + (Inner->outer.bottom - Inner->outer.top) +
                                    (outer.bottom - client.bottom));
    if (!(r == outer)) {
      Resize(r);
      changed = true;
    }
    if (notifyTarget_ != nullptr) {
      PegMessage m(kMsgMathSizeChanged, notifyTarget_, this);
      m.SetPointer(static_cast<PegThing*>(Inner));
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(m);
    }
  }
  if (Inner->outer.right < client.right && Inner->outer.left < client.left) {
    // Scrolled left past its end: move it back right by the smaller gap.
    const int16_t gapRight = static_cast<int16_t>(client.right - Inner->outer.right);
    const int16_t gapLeft = static_cast<int16_t>(client.left - Inner->outer.left);
    const int16_t dx = gapRight < gapLeft ? gapRight : gapLeft;
    PegRect r = Inner->outer;
    r.left = static_cast<int16_t>(r.left + dx);
    r.right = static_cast<int16_t>(r.right + dx);
    Inner->Resize(r);
    changed = true;
  }
  if (changed && IsVisible()) {
    InvalidateArea(before);
    InvalidateArea(outer);
    Draw();
  }
}

WorksheafTextWindowQV* WorksheafTextWindowQV::CloneTextStrip() const {
  auto* copy = new WorksheafTextWindowQV(outer, id, frameStyle_);
  copy->CopyStateFrom(Inner);
  MathWindowQV* inner = copy->GetMathWindow();
  if (inner == nullptr || !inner->GetContent().IsSet() || !inner->CheckLimits(inner->GetContent(), 0)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

void WorksheafTextWindowQV::WriteBody(QVWriteFile& file) {
  LMORef content = TextContentForStore(Inner);
  if (content.IsSet()) WriteMathObject(content.Get(), file);
}

void WorksheafTextWindowQV::ReadBody(QVReadFile& file) {
  LMORef content = ReadMathObject(file);
  if (!file.IsOk() || !content.IsSet() || Inner == nullptr) return;
  Inner->SetMathObject(ContentAfterLoad(content));
  FitToContent();
}
