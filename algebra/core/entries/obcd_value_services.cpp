#include "algebra/core/entries/obcd_value_services.h"

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/output_buffer.h"
#include "numbers/obcd_value_services.h"

namespace {

// The normal display text that QVString::FromNumber gives.
void NormalText(const OBCD& x, char* out) {
  if (ObcdToTextNormal(&x, out, 2) == 0) out[0] = '\0';
}

// The display routines: Fix, Sci, Normal 1 and Normal 2.
void FormatText(const OBCD& x, char* out, int16_t format, uint32_t digits) {
  const int n = static_cast<int>(digits > 15 ? 15 : digits);
  switch (format) {
    case 0: ObcdToTextFix(&x, out, n); break;
    case 1: ObcdToTextSci(&x, out, n); break;
    case 2: ObcdToTextNormal(&x, out, 2); break;
    case 3: ObcdToTextNormal(&x, out, 3); break;
    default: out[0] = '\0'; break;
  }
}

void SetupText(const OBCD& x, char* out) { ObcdToTextSetup(&x, out); }

// Parsed in mode 1 and evaluated to a number; the expression is released.
OBCD FromExpressionText(const char* text) { return QVExpression(text, 1).GetObcd(); }

}  // namespace

void CasInstallObcdValueServices() {
  ObcdValueServices& services = ObcdServices();
  services.normalText = NormalText;
  services.formatText = FormatText;
  services.setupText = SetupText;
  services.fromExpressionText = FromExpressionText;
  services.outputOpen = CasOutputOpen;
  services.outputClose = CasOutputClose;
}
