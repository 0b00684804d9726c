/*
 * Counts open scopes in one static integer; the outermost scope's own done_ flag alone picks the
 * posted code.
 */
#include "exchange/objects/qwx_status.h"

namespace {

int& Nesting() {
  static int nesting = 0;
  return nesting;
}

}  // namespace

QWXStatusScope::QWXStatusScope(QWXStatus* status) : status_(status) { ++Nesting(); }

QWXStatusScope::~QWXStatusScope() {
  if (--Nesting() == 0 && status_ != nullptr) status_->PostEnd(done_ ? 1 : 2);
}

int QWXStatusScope::Depth() { return Nesting(); }
