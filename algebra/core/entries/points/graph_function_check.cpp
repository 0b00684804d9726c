/*
 * Decides whether a stored function can be graphed in a given variable and how many curves it
 * gives. The name is tested before the image, so a bad name's code wins when both are unusable.
 * The count is zeroed first and set again only on success.
 */
#include "algebra/core/entries/points/graph_function_check.h"

#include <cstring>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/variables/expr_image.h"

namespace {

constexpr uint32_t kUnusableExpression = 2;
constexpr uint32_t kNameTooLong = 39;

}  // namespace

uint32_t CasCheckGraphFunction(const uint8_t* image, const char* variable, uint32_t* count) {
  if (count != nullptr) *count = 0;
  const char* name = variable != nullptr ? variable : "";
  const size_t length = std::strlen(name);
  if (length > 8) return kNameTooLong;
  uint8_t single = 0;
  if (const int32_t code = CheckNewVarName(name, &single); code != 0) return static_cast<uint32_t>(code);
  if (image == nullptr || ExprImageRootOpcode(image) == kOpResultWord) return kUnusableExpression;
  uint32_t curves = 1;
  if (CasImageDataType(image) == 10) {
    // The guard's code is not looked at: if decoding raises an error, curves keeps its 1. An empty
    // list gives 0.
    CasGuard([&] {
      CasNode* list = ExprDecodeImage(image);
      if (list != nullptr) curves = list->count;
      CasFreeTree(list);
    });
  }
  if (count != nullptr) *count = curves;
  return 0;
}
