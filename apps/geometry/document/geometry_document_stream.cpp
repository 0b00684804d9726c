// The stored form of a drawing.
#include <algorithm>
#include <memory>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/type_codes.h"
#include "storage/stream/object_factory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomapp {
namespace {

// The filled mark of an object.
constexpr uint16_t kFilledMark = goption::kStored3;

// The settings of files before version 5, and before version 10.
constexpr uint16_t kOldMeasureAngle = 2;
constexpr uint16_t kOldFunctionAngle = 1;
constexpr uint32_t kOldNumberFormat = 5;
// Serves files below version 10, while the three values above serve those below version 5.
constexpr uint32_t kOldLengthUnit = 1;

// Clamping keeps a doubled position at the edge: 2 * 20000 = 40000 becomes 32767, where a plain
// cast would wrap to -25536.
int16_t Saturated16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

bool KeepsScreenPosition(uint32_t type) {
  return type == gtype::kAnnotation || type == gtype::kAnnotation2D || type == gtype::kMeasurement ||
         type == gtype::kExpression;
}

uint32_t ReadStyleWord(QVReadFile& file) { return file.ReadU32() & 0xFFFF; }

}  // namespace

// The settings carry no tags, so ReadBody has to take them in exactly this order. A new field
// needs a higher kVersion and a version test there, or older files would be read out of step.
int GeometryDocument::Write(QVWriteFile& file) {
  if (writeChildren != 0) {
    QVDocument::Write(file);
  } else {
    // Without children the head is followed by a zero in their place.
    WriteHead(file);
    file.WriteU32(0);
  }
  const int previous = file.WriteCompressionMode(kCodecModePlain);
  file.WriteU32(axesMode);
  file.WriteU32(gridOn != 0 ? 1 : 0);
  file.WriteU16(measureAngle);
  file.WriteU16(functionAngle);
  file.WriteU32(numberFormat);
  file.WriteOBCD(viewRect.xmin);
  file.WriteOBCD(viewRect.ymin);
  file.WriteOBCD(viewRect.xmax);
  file.WriteOBCD(viewRect.ymax);
  file.WriteU32(reservedWord);
  file.WriteU32(gridMode);
  file.WriteU32(lengthUnit);
  for (uint16_t v : {currentStyle.colour, currentStyle.thickness, currentStyle.lineStyle, currentStyle.fill,
                     currentStyle.fillLevel})
    file.WriteU32(v);
  file.WriteOBCD(sliderValue);
  for (int k = 0; k < kSliderKinds; ++k) {
    file.WriteOBCD(sliderMin[k]);
    file.WriteOBCD(sliderMax[k]);
    file.WriteOBCD(sliderStep[k]);
  }
  // The sign is extended on the way out and the low 16 bits are taken on reading, so -1 goes out
  // as 0xFFFFFFFF and comes back as -1.
  for (int16_t v : sliderInfo) file.WriteU32(static_cast<uint32_t>(static_cast<int32_t>(v)));
  file.WriteU32(sliderBarShown);
  nameGenerator.Write(file);
  engine.Write(file);
  animationList.Write(file);
  file.SetCompressionMode(previous);
  return file.IsOk();
}

int GeometryDocument::Read(QVReadFile& file) {
  // The factory of the drawing's objects, unless the stream has one.
  const bool hung = !file.Factory().Handles(kGeometryFactoryCode);
  // The factory has to be in place before the objects are read. It is taken out again below only
  // when this call added it, so one the stream already had stays.
  if (hung) file.AddFactory(CreateObjectFactory());
  // The selection and the animation list let go of the old drawing before its objects are cleared.
  selection.Release();
  animationList.Forget();
  engine.Clear();
  if (QVDocument::Read(file) != 0) {
    const uint16_t version = StoredVersion();
    int previousMode = 0;
    if (version >= 3) previousMode = file.ReadCompressionMode();
    if (file.IsOk()) {
      const uint16_t saved = file.Version();
      // The body is read under the document's own stored version, which may differ from the
      // stream's; the stream's is put back for whatever is read next.
      file.SetVersion(version);
      ReadBody(file, version);
      file.SetVersion(saved);
    }
    if (version >= 3) file.SetCompressionMode(previousMode);
  }
  if (hung) file.Factory().RemoveFactory(kGeometryFactoryCode);
  // Has to run just once on the objects read, since a second pass would double the text positions
  // again.
  if (StoredVersion() < 10) ConvertBeforeVersion10();
  return file.IsOk();
}

// A setting that the file's version lacks gets a fixed old value or, for the slider, stays as it
// was. A version 7 file brings its own angles and number format, but gets length unit 1 and the
// default style.
void GeometryDocument::ReadBody(QVReadFile& file, uint16_t version) {
  axesMode = std::min<uint32_t>(file.ReadU32(), 4);
  // From version 10 on, SetGridMode below derives gridOn anew from the stored mode; before that,
  // this word chooses the mode.
  gridOn = file.ReadU32() != 0 ? 1 : 0;
  measureAngle = kOldMeasureAngle;
  functionAngle = kOldFunctionAngle;
  numberFormat = kOldNumberFormat;
  if (version >= 5) {
    // The angle units are two-bit setup fields.
    measureAngle = file.ReadU16() & 3;
    functionAngle = file.ReadU16() & 3;
    numberFormat = file.ReadU32();
  }
  file.ReadOBCD(&viewRect.xmin);
  file.ReadOBCD(&viewRect.ymin);
  file.ReadOBCD(&viewRect.xmax);
  file.ReadOBCD(&viewRect.ymax);
  // The corners are filled in one by one, so the rectangle has to be marked valid here.
  viewRect.valid = 1;
  if (version >= 10) {
    reservedWord = file.ReadU32();
    // The grid mode picks a radio mark and a grid kind: 1 to 3.
    SetGridMode(std::clamp<uint32_t>(file.ReadU32(), 1, 3));
    lengthUnit = file.ReadU32();
    currentStyle.colour = static_cast<uint16_t>(ReadStyleWord(file));
    currentStyle.thickness = static_cast<uint16_t>(ReadStyleWord(file));
    currentStyle.lineStyle = static_cast<uint16_t>(ReadStyleWord(file));
    currentStyle.fill = static_cast<uint16_t>(ReadStyleWord(file));
    currentStyle.fillLevel = static_cast<uint16_t>(ReadStyleWord(file));
  } else {
    reservedWord = 1;
    SetGridMode(gridOn != 0 ? 1 : 2);
    lengthUnit = kOldLengthUnit;
    currentStyle = GeometryStyle();
  }
  if (version >= 12) {
    file.ReadOBCD(&sliderValue);
    for (int k = 0; k < kSliderKinds; ++k) {
      file.ReadOBCD(&sliderMin[k]);
      file.ReadOBCD(&sliderMax[k]);
      file.ReadOBCD(&sliderStep[k]);
    }
    for (int16_t& v : sliderInfo) v = static_cast<int16_t>(file.ReadU32() & 0xFFFF);
    sliderBarShown = file.ReadU32();
  }
  // A failed stream ends the reading before the names and the figure; the settings taken so far
  // remain.
  if (!file.IsOk()) return;
  nameGenerator.Read(file);
  engine.Read(file);
  engine.SetNameGenerator(&nameGenerator);
  nameGeneratorRef = &nameGenerator;
  // A figure whose read failed is dropped by the caller: never planned.
  if (!file.IsOk()) return;
  animationList.Read(file);
  if (!file.IsOk()) return;
  // Planned as a solve plans, with the points pinned tentatively, so that
  // the drawing read keeps the planning state it was saved with.
  engine.PinPoints();
  engine.Replan();
}

void GeometryDocument::ConvertBeforeVersion10() {
  ForEachObject(false, [](gobject* o) {
    const uint32_t type = o->GetTypeCode();
    if (KeepsScreenPosition(type)) {
      if (auto* a = dynamic_cast<gannotation*>(o)) {
        a->screenPosition.x = Saturated16(2 * a->screenPosition.x);
        // A text at (100, 50) moves to (200, 124), since 2 * 50 + 24 = 124.
        a->screenPosition.y = Saturated16(2 * a->screenPosition.y + 24);
      }
    }
    const uint16_t pen = static_cast<uint16_t>((o->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift);
    // Thickness 2 becomes 3 and 4 becomes 5, while other values stay. So 5 can occur in a
    // converted drawing although StepThickness stops at 4.
    if (pen == 2 || pen == 4) {
      o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~gdisplay::kPenMask) |
                                              ((pen + 1) << gdisplay::kPenShift));
    }
    auto* polygon = type == gtype::kPolygon ? dynamic_cast<gpolygon*>(o) : nullptr;
    // Polygons without arc sides keep their fill and their defined flag.
    if (polygon == nullptr || polygon->arcs.Count() == 0) return;
    gob_iterator it;
    for (gobject* arc = polygon->arcs.First(it); arc != nullptr; arc = polygon->arcs.Next(it)) {
      arc->optionFlags &= static_cast<uint16_t>(~kFilledMark);
      arc->attrC = 0;
    }
    polygon->displayFlags &= static_cast<uint16_t>(~gdisplay::kDefined);
    // The mark is cleared and the colour set to 254 together, the same pairing that
    // ApplyCurrentStyle keeps for a shape without fill.
    polygon->optionFlags &= static_cast<uint16_t>(~kFilledMark);
    polygon->attrC = 254;
  });
}

}  // namespace geomapp
