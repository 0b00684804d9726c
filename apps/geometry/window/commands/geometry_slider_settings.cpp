// The Geometry slider bar's settings kept in "system": one record a
// measurement kind ("SLD_GEO1" angle to "SLD_GEO4" radius) and the bar's
// "SLD_INFO", moved between main memory and the drawing, and the bar
// opened for a kind.
#include <cstring>

#include "apps/geometry/window/commands/geometry_slider_settings.h"

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "numbers/obcd_values.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "plot/sliders/slider_records.h"
#include "system/messages.h"

namespace geomapp {
namespace {

// The captions of the four kinds' records.
constexpr uint32_t kCaptionMessages[GeometryDocument::kSliderKinds] = {3142, 3143, 3144, 3145};

}  // namespace

void ReadSliderSettings(GeometryDocument& d) {
  for (int k = 0; k < GeometryDocument::kSliderKinds; ++k) {
    char item[9];
    SliderRecordName(true, k + 1, item);
    SliderRecord record;
    if (ReadSliderRecord(item, record) != 0) record = GeometryDefaultSliderRecord(k);
    d.sliderMin[k] = record.minimum;
    d.sliderMax[k] = record.maximum;
    d.sliderStep[k] = record.step;
  }
  SliderInfoRecord info;
  ReadSliderInfo(kSliderInfoName, info);
  d.sliderInfo[0] = info.left;
  d.sliderInfo[1] = info.top;
  d.sliderInfo[2] = info.right;
  d.sliderInfo[3] = info.bottom;
}

void WriteSliderSettings(const GeometryDocument& d) {
  if (ObcdLess(ObcdZero(), d.sliderMax[0]) == 0) return;
  for (int k = 0; k < GeometryDocument::kSliderKinds; ++k) {
    char item[9];
    SliderRecordName(true, k + 1, item);
    SliderRecord record;
    // The bytes the drawing does not hold stay as the record has them.
    if (ReadSliderRecord(item, record) != 0) record = SliderRecord{};
    std::memset(record.name, 0, sizeof record.name);
    std::strncpy(record.name, shell::MessageTextOr(kCaptionMessages[k], kGeometrySliderDefaults[k].caption), 8);
    record.value = d.sliderMin[k];
    record.minimum = d.sliderMin[k];
    record.maximum = d.sliderMax[k];
    record.step = d.sliderStep[k];
    WriteSliderRecord(item, record);
  }
  SliderInfoRecord info;
  ReadSliderInfo(kSliderInfoName, info);
  info.left = d.sliderInfo[0];
  info.top = d.sliderInfo[1];
  info.right = d.sliderInfo[2];
  info.bottom = d.sliderInfo[3];
  WriteSliderInfo(kSliderInfoName, info);
}

void GeometryModuleWindow::LoadSliderSettings(bool forgetBar) {
  ReadSliderSettings(*Drawing());
  const auto* bar = dynamic_cast<const QVFloatSliderWindowMain*>(sliderBar);
  Drawing()->sliderBarShown = !forgetBar && bar != nullptr && bar->IsShown() ? 1 : 0;
}

void GeometryModuleWindow::StoreSliderSettings(uint32_t kind, bool force, bool reopen) {
  if (Drawing()->sliderBarShown == 0 && !force) return;
  WriteSliderSettings(*Drawing());
  if (reopen || sliderBar == nullptr) {
    OpenSliderBar(kind, reopen);
    return;
  }
  // The bar there is brought up.
  if (auto* bar = dynamic_cast<QVFloatSliderWindowMain*>(sliderBar); bar != nullptr && !bar->IsShown())
    bar->SetShown(true);
}

}  // namespace geomapp
