/*
 * Turns a stored graph formula into the tokens and info that slider discovery asks for through the
 * installed callback. The formula is read from storage at each call, so edits to it are seen
 * without installing again.
 */
#include "apps/pictureplot/sliders/slider_function_source.h"

#include "algebra/core/input/tokeniser.h"
#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "plot/sliders/slider_discovery.h"

namespace {

constexpr uint16_t kYEqualsType = 3123;

}  // namespace

bool PicturePlotSliderFunction(int32_t number, std::string* tokens, GraphFunctionInfo* info) {
  // Both outputs are reset first, so a false return never leaves values from an earlier call.
  tokens->clear();
  *info = GraphFunctionInfo{};
  StoredFunction function;
  if (number < 1 || number > 5 || ReadStoredFunction(number, &function) == 0 || function.text.empty()) return false;
  if (TokeniseTextToString(function.text.c_str(), tokens) != 0) {
    tokens->clear();
    return false;
  }
  info->typeCode = kYEqualsType;
  info->selected = function.attributes[3] != 0 ? 1 : 0;
  // Byte 4 is the low half and byte 5 the high half: 0x34 and 0x12 give 0x1234.
  info->colour = static_cast<uint16_t>(function.attributes[4] | (function.attributes[5] << 8));
  return true;
}

void InstallPicturePlotSliderSource() { SetPicturePlotFunctionSource(PicturePlotSliderFunction); }
