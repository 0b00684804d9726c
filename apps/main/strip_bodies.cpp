// The math strip's stored body in the notebook stream and its copy of
// another window's content.
#include "apps/main/runcas_module_window.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "mathobjects/interchange/math_object_store.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

void WorksheafMathWindowQV::CopyStateFrom(MathWindowQV* other) {
  TabArrowMathWindowQV::CopyStateFrom(other);
  if (Inner != nullptr) Inner->id = kMathStripInnerId;
}

void WorksheafMathWindowQV::WriteBody(QVWriteFile& file) {
  file.WriteU16(tabArrowMode_);
  file.WriteByte(IsResultMode() ? 1 : 0);
  file.WriteByte(decimalOverride_);
  // A line without content is stored as an empty one.
  LMORef content = Inner->GetContent();
  if (!content.IsSet()) content = EmptyLineContent();
  WriteMathObject(content.Get(), file);
}

void WorksheafMathWindowQV::ReadBody(QVReadFile& file, bool hasOverride) {
  tabArrowMode_ = static_cast<uint8_t>(file.ReadU16() & 3);
  const uint8_t answer = file.ReadByte();
  decimalOverride_ = hasOverride ? file.ReadByte() : 0;
  LMORef content = ReadMathObject(file);
  if (!file.IsOk() || !content.IsSet()) return;
  SetResultMode(answer != 0);
  Inner->SetMathObject(ContentAfterLoad(content));
  Relayout();
}
