// The formula annotation: drawing in natural display, undo copy, clone and
// stream form through the math objects' stored form.
#include "geometry/objects/gannotation2d.h"

#include <utility>

#include "framework/canvas/tz_window.h"
#include "geometry/objects/gob_list.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "system/setup_flags.h"

gannotation2D::gannotation2D(const OBCDPoint& anchor, const LMORef& shown) : gannotation(anchor), formula(shown) {}

QVString gannotation2D::GetFormulaText() const {
  QVString text;
  formula->GetLinearText(text, nullptr);
  return text;
}

int32_t gannotation2D::ReservedUnitWidth() const {
  // The widths of "mm", "cm", "m", "km", "in", "ft", "yd" and "mi" as the
  // formula draws them after its value.
  static constexpr int32_t kUnitWidths[9] = {0, 35, 29, 20, 30, 20, 19, 25, 25};
  if (!IsStandardCaption(captionKey)) return 0;
  const uint8_t unit = shell::GetSetupFlag(kMeasurementUnitSetupByte);
  // The table is indexed by the unit byte: 2 ("cm") reserves 29 pixels. Bytes outside 1 to 8
  // reserve nothing and never reach the table.
  return unit >= 1 && unit <= 8 ? kUnitWidths[unit] : 0;
}

void gannotation2D::Draw(TZWorldWindow* view) {
  if (view == nullptr || view->canvas == nullptr || !IsDefined() || !IsShown()) return;
  TZWindow* canvas = view->canvas;
  // A pinned formula must have its world anchor renewed before GetPoint is read, or it would be
  // drawn at its old place after the view moves.
  FollowScreenAnchor(view);
  const QVPoint p = view->WorldToScreen(GetPoint());
  const QVPoint q(QVClamp16(p.x - canvas->client.left), QVClamp16(p.y - canvas->client.top));
  LinearMathObject* shown = formula.Get();
  // The layout comes before any use of Box, which the background and the text box are taken from.
  shown->Layout(nullptr);
  const int32_t reserved = ReservedUnitWidth();
  // The formula is placed twice: at p in screen pixels to find its box, then at q relative to the
  // canvas for drawing. With the client's left edge at 10 and p.x at 50, the box is taken at 50
  // and the drawing is done at 40.
  shown->MoveTo(p);
  QVRect box;
  box.Set(shown->Box.left, shown->Box.top, QVClamp16(static_cast<int32_t>(shown->Box.right) + reserved + 1),
          shown->Box.bottom);
  view->FillScreenRect(&box, 0xFFFF);
  shown->MoveTo(q);
  shown->SetStyle(attrA, captionKey, static_cast<uint32_t>(reserved));
  canvas->SetTextShadow(0);
  shown->Draw(canvas, 0);
  // The box is kept in world coordinates, including the reserved unit width, for the base class's
  // hit tests and marking frame.
  textBox = view->ScreenRectToWorld(box);
  if (IsMarked()) DrawHandle(view);
}

gobject* gannotation2D::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  auto* copy = new gannotation2D(GetPoint(), formula);
  copy->CopyWordsFrom(this);
  copy->SetName(GetNameString());
  copy->captionKey = captionKey;
  target.Append(copy);
  clone = copy;
  return copy;
}

void gannotation2D::CopyValueFrom(gobject* other) {
  gannotation::CopyValueFrom(other);
  // A source that is a plain annotation passes on its text and format but leaves this formula as
  // it was.
  if (auto* source = dynamic_cast<gannotation2D*>(other)) formula = source->formula;
}

void gannotation2D::SaveGeometry() {
  // The formula may be shared, so the undo copy is a separate clone that later changes to the
  // shared object cannot reach.
  savedFormula = LMORef(formula->Clone());
  gannotation::SaveGeometry();
}

void gannotation2D::SwapGeometry() {
  // Only the references change places, so the same call serves to go back and forth between the
  // two formulas.
  std::swap(formula, savedFormula);
  gannotation::SwapGeometry();
}

int gannotation2D::Write(QVWriteFile& file) {
  // The base part comes first because Read hands the stream to the base class before it reads the
  // formula.
  gannotation::Write(file);
  WriteMathObject(formula.Get(), file);
  return 1;
}

int gannotation2D::Read(QVReadFile& file) {
  gannotation::Read(file);
  // A formula that cannot be read leaves the shared empty run.
  formula = LMORef();
  LMORef read = ReadMathObject(file);
  if (read.Object() != nullptr) formula = read;
  return 1;
}
