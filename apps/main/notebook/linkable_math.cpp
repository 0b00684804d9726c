/*
 * Carries a linked expression between a hot-link strip and the other application's object. The
 * expression is kept as text and parsed on demand, so the stream, the clipboard and the strip
 * share one form. An incoming value passes through LinkValueText, is compared as an expression and
 * replaces the string only when it differs; an outgoing value is a text clipboard built from the
 * same string.
 */
#include "apps/main/notebook/linkable_math.h"

#include <new>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "framework/documents/counted_object.h"
#include "framework/clipboard/qv_clipboard.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

int LinkableMathString::Write(QVWriteFile& file) {
  file.WriteU32(kLinkableMathStringType);
  text_.Write(file);
  return file.IsOk();
}

int LinkableMathString::Read(QVReadFile& file) {
  // The type code that Write puts first is not read here: it has already served to pick the class
  // in CreateWorksheafObject.
  text_.Read(file);
  return file.IsOk();
}

void LinkableMathString::SetFromExpression(const QVExpression& expression) {
  QVString text;
  int32_t status = 0;
  expression.GetText(&text, &status);
  text_ = text;
}

QVExpression LinkableMathString::GetExpression() const { return QVExpression(text_, 0); }

bool LinkValueText(const QVClipboard* value, QVString& out) {
  if (value == nullptr) return false;
  // The math object wins over plain text when a value offers both.
  if (value->HasFormat(kClipMathInput)) {
    QVCountedRef math;
    value->GetMathInput(math);
    if (math.Raw() == nullptr) return false;
    bool plain = false;
    ClipboardMathHooks().linearText(math.Raw(), out, &plain);
    return true;
  }
  if (value->HasFormat(kClipText)) {
    value->GetText(out);
    return true;
  }
  return false;
}

int QVHotLinkMathClient::ApplyValue() {
  if (Server() == nullptr || Server()->CurrentValue() == nullptr || LinkedString() == nullptr) return kRejected;
  QVString text;
  if (!LinkValueText(Server()->CurrentValue(), text)) return kRejected;
  const QVExpression offered(text, 0);
  // Expressions are compared, not spellings, so a value that only looks different leaves the
  // string alone.
  if (offered.Compare(LinkedString()->GetExpression()) == 0) return kUnchanged;
  LinkedString()->SetFromExpression(offered);
  return kApplied;
}

QVClipboard* QVHotLinkMathClient::MakeValue() {
  LinkableMathString* linked = LinkedString();
  return new (std::nothrow) QVTextClipboard(linked != nullptr ? linked->Text() : QVString());
}

bool QVHotLinkMathClient::IsInSync() {
  if (Server() == nullptr || Server()->CurrentValue() == nullptr) return false;
  const QVClipboard* value = Server()->CurrentValue();
  // A value without text cannot be compared and counts as in sync.
  if (value->HasFormat(kClipText) && LinkedString() != nullptr) {
    QVString text;
    value->GetText(text);
    if (QVExpression(text, 0).Compare(LinkedString()->GetExpression()) != 0) return false;
  }
  return true;
}

QVHotLinkClient* QVHotLinkMathClient::Clone() {
  return new (std::nothrow) QVHotLinkMathClient(Document(), LinkedString());
}
