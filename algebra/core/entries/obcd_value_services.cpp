#include "algebra/core/entries/obcd_value_services.h"

#include "algebra/core/entries/qv_expression.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/output_buffer.h"
#include "numbers/obcd_value_services.h"

namespace {

// The normal display text that QVString::FromNumber gives.
void NormalText(const OBCD& x, char* out) {
  if (ObcdToTextNormal(&x, out, 2) == 0) out[0] = '\0';
}

void SetupText(const OBCD& x, char* out) { ObcdToTextSetup(&x, out); }

// Parsed in mode 1 and evaluated to a number; the expression is released.
OBCD FromExpressionText(const char* text) { return QVExpression(text, 1).GetObcd(); }

}  // namespace

void CasInstallObcdValueServices() {
  ObcdValueServices& services = ObcdServices();
  services.normalText = NormalText;
  services.setupText = SetupText;
  services.fromExpressionText = FromExpressionText;
  services.outputOpen = CasOutputOpen;
  services.outputClose = CasOutputClose;
}
