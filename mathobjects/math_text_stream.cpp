#include "mathobjects/math_text_stream.h"

#include <algorithm>
#include <cstring>

#include "mathobjects/two_d/math_input_array.h"

namespace {

int32_t Count(const char* text, bool bytes) {
  if (text == nullptr) return 0;
  return bytes ? static_cast<int32_t>(std::strlen(text)) : PegCharCount(text);
}

// A grid's own positions are its column boundaries, where nothing can be
// typed: text written for one (a matrix's closing bracket, a piecewise
// form's commas) stands for the cell beside it. Its start is the first
// cell's start, its end the last cell's end, a boundary between columns the
// end of the entry row's cell before it.
void EnterGridCell(MathPosition& pos) {
  LinearMathObject* object = pos.object.Get();
  if (object == nullptr || object->GetKind() != kLmoKindGrid) return;
  const auto* grid = static_cast<const MathInputArray*>(object);
  if (grid->Rows < 1 || grid->Columns < 1) return;
  const auto lastColumn = static_cast<int16_t>(grid->Columns - 1);
  if (pos.index == 0) {
    pos = MathPosition(grid->GetCell(0, 0), 0);
    return;
  }
  const int16_t row = pos.index >= grid->Columns ? static_cast<int16_t>(grid->Rows - 1)
                                                 : static_cast<int16_t>(std::min<int32_t>(grid->EntryRow, grid->Rows - 1));
  const int16_t column = pos.index >= grid->Columns ? lastColumn : static_cast<int16_t>(pos.index - 1);
  const LMORef cell = grid->GetCell(row, column);
  pos = MathPosition(cell, cell->Length);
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
    EnterGridCell(out);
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
