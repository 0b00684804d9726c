#include "mathobjects/math_text_stream.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t Count(const char* text, bool bytes) {
  if (text == nullptr) return 0;
  return bytes ? static_cast<int32_t>(std::strlen(text)) : PegCharCount(text);
}

}  // namespace

void MathTextStringStream::Write(const MathPosition& /*source*/, const char* piece) { text.AppendCString(piece); }

void MathTextStringStream::Unwrite(const char* piece) {
  const int32_t n = Count(piece, false);
  const int32_t have = text.CharCount();
  text = text.LeftChars(have - std::min(n, have));
}

void MathTextIndexStream::Put(const MathPosition& source, const char* text, bool divisible) {
  const int32_t len = Count(text, countBytes != 0);
  if (foundSet) {
    written += len;
    return;
  }
  if (written + len > target) {
    if (divisible) {
      int32_t off = target - written;
      if (off < 0) off = 0;
      if (countBytes != 0) off = QVString::CountChars(text, off);
      // Character k of the text stands for position source.index + k.
      found = MathPosition(source.object, static_cast<uint16_t>(std::min<int32_t>(source.index + off, 65535)));
    } else {
      found = source;
    }
    foundSet = true;
  }
  written += len;
}

void MathTextIndexStream::Unwrite(const char* text) {
  const int32_t n = Count(text, countBytes != 0);
  written -= std::min(written, n);
  if (foundSet && written <= target) {
    found.Clear();
    foundSet = false;
  }
}

void GetLinearTextOrZero(LinearMathObject* object, QVString& out, const MathRange* selection) {
  object->GetLinearText(out, selection);
  if (out.IsEmpty()) out.Assign("0");
}

void PositionOfTextIndex(const LMORef& root, MathPosition& out, int16_t textIndex, bool countBytes) {
  MathTextIndexStream stream(textIndex, countBytes);
  root->WriteLinearText(stream, nullptr);
  if (stream.foundSet) {
    out = stream.found;
  } else {
    out = MathPosition(root, root->Length);
  }
}

void WriteSelectedText(LinearMathObject* object, MathTextStream& stream, int16_t from, int16_t to) {
  const LMORef self(object);
  const uint16_t f = static_cast<uint16_t>(std::max<int16_t>(from, 0));
  const uint16_t t = static_cast<uint16_t>(std::max<int16_t>(to, 0));
  object->WriteLinearTextRange(stream, 0, f);
  if (t > f) {
    stream.Write(MathPosition(self, 0), "select(");
    object->WriteLinearTextRange(stream, f, t);
    stream.Write(MathPosition(self, 0), ")");
  }
  if (t < object->Length) object->WriteLinearTextRange(stream, t, object->Length);
}
