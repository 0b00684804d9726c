/*
 * Turns text, decimals, names and stream images into expression trees on the application heap and
 * runs guarded kernel operations on them. New results enter through SetTreeFlag, which drops the
 * handle's share of the old body and starts a fresh one with count 1, so other handles that shared
 * the old tree keep it. A kernel tree is never kept in a handle: it is copied to the application
 * heap first. The readers, such as GetText, ToObcd and Write, leave the handle's tree as it is.
 */
#include "algebra/core/entries/expressions/qv_expression.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/stored_image_read.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/expr_image.h"
#include "storage/hooks/expr_image_swap.h"
#include "algebra/numbers/integers/bigint.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "storage/hooks/break_suppress.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

CasAppNode* RealNode(const OBCD& value) {
  uint32_t w[3];
  std::memcpy(w, value.b, 12);
  return CasNewRealAppHeap(w[0], w[1], w[2]);
}

// A kernel tree made inside a guard, copied to the application heap.
template <class Make>
CasAppNode* MadeGuarded(Make&& make) {
  // If make or the copy raises, the code is non-zero and null is returned, which SetTreeFlag turns
  // into an empty handle. The calculation is ended on both paths, once the guard has closed.
  CasAppNode* out = nullptr;
  int code = CasGuard([&] {
    CasKernelReset();
    CasNode* tree = make();
    out = CasTreeToAppHeap(tree, CasAppHeapAlloc);
    CasFreeTree(tree);
  });
  CasEndCalculationClearFlag();
  return code == 0 ? out : nullptr;
}

// 1 or -1 for a signed infinity node, else 0.
int InfinitySign(const CasAppNode* n) {
  // Each test must come before the read that depends on it: the payload is a node only for an
  // operator with an argument, and a BigInt only for an integer. A zero argument gives 0, so
  // ToObcd keeps its undefined value.
  if (n == nullptr || n->opcode != kOpInfinity || n->count < 1) return 0;
  auto* arg = static_cast<const CasAppNode*>(n->payload);
  if (arg == nullptr || arg->opcode != kOpInteger || arg->payload == nullptr) return 0;
  auto* b = static_cast<const BigInt*>(arg->payload);
  if (BigIntIsZero(b)) return 0;
  return BigIntIsNegative(b) ? -1 : 1;
}

}  // namespace

QVExpression::QVExpression(const QVExpression& other) : body_(other.body_) {
  if (body_ != nullptr) ++body_->useCount;
}

// A virtual call inside a base constructor reaches the base version, so SetTreeFlag, here and in
// the constructors below, runs QVExpression::SetTree even while a QVFuzzyExpression is being
// built.
QVExpression::QVExpression(const CasNode* tree) {
  if (tree != nullptr) SetTreeFlag(CasTreeToAppHeap(tree, CasAppHeapAlloc), 1);
}

QVExpression::QVExpression(const OBCD& value, bool classify) {
  if (classify)
    SetObcd(value);
  else
    SetTreeFlag(RealNode(value), 1);
}

QVExpression::QVExpression(int32_t value) {
  OBCD v;
  BcdFromInt32(value, &v);
  SetTreeFlag(RealNode(v), 1);
}

// The error code is not reported here; a text that fails leaves a result-word tree, for which
// IsValid is false.
QVExpression::QVExpression(const char* text, int32_t mode) {
  uint32_t errorPos = 0;
  SetText(text, mode, &errorPos, 1);
}

QVExpression::QVExpression(const QVString& text, int32_t mode) : QVExpression(text.Text(), mode) {}

QVExpression::QVExpression(const QVString& text, int32_t* status, int32_t mode, uint32_t* errorPos,
                           int32_t resetFlag) {
  int32_t code = SetText(text.Text(), mode, errorPos, resetFlag);
  if (status != nullptr) *status = code;
}

QVExpression& QVExpression::operator=(const QVExpression& other) {
  // Without this test, assigning a handle to itself at count 1 would delete the body before taking
  // it over.
  if (body_ == other.body_) return *this;
  Release();
  body_ = other.body_;
  if (body_ != nullptr) ++body_->useCount;
  return *this;
}

QVExpression::~QVExpression() { Release(); }

void QVExpression::Release() {
  if (body_ == nullptr) return;
  // Counts above 1 only drop: 3 becomes 2 and the tree stays for the other two handles. The last
  // owner frees the tree through the application heap and the body with delete, as each was
  // allocated.
  if (body_->useCount > 1) {
    --body_->useCount;
  } else {
    FreeExprTreeWith(body_->tree, CasAppHeapRelease);
    delete body_;
  }
  body_ = nullptr;
}

// The tree must not be the one this body already owns, because Release runs first and may free it.
// A null tree leaves the handle empty, without a body.
void QVExpression::SetTree(CasAppNode* tree) {
  Release();
  if (tree != nullptr) body_ = new QVExpressionBody{tree, 0, 1, 1};
}

// SetTree is virtual: on a QVFuzzyExpression this call also rebuilds the approximate form.
void QVExpression::SetTreeFlag(CasAppNode* tree, uint8_t resultFlag) {
  SetTree(tree);
  if (body_ != nullptr) body_->resultFlag = resultFlag;
}

CasAppNode* QVExpression::GetTree() const { return body_ != nullptr ? body_->tree : nullptr; }

void QVExpression::Detach() {
  if (body_ == nullptr || body_->useCount <= 1) return;
  --body_->useCount;
  // The private copy keeps the route memo and the result flag and starts at count 1; the old body
  // has already lost this handle's share.
  body_ = new QVExpressionBody{CopyExprTreeWith(body_->tree, CasAppHeapAlloc), body_->routeMemo, body_->resultFlag, 1};
}

// Detach first makes the body private, so the tree handed out has no other owner. Only the body is
// deleted: the caller must free the tree through the application heap.
CasAppNode* QVExpression::TakeTree() {
  Detach();
  if (body_ == nullptr) return nullptr;
  CasAppNode* tree = body_->tree;
  delete body_;
  body_ = nullptr;
  return tree;
}

bool QVExpression::IsEmpty() const { return GetTree() == nullptr; }
bool QVExpression::IsValid() const { return GetTree() != nullptr && GetTree()->opcode != kOpResultWord; }
uint8_t QVExpression::GetOpcode() const { return GetTree() != nullptr ? GetTree()->opcode : 0; }

int32_t QVExpression::SetText(const char* text, int32_t mode, uint32_t* errorPos, int32_t resetFlag) {
  Release();
  // CasProcessEntryText empties its buffer when it fails, so it gets a private writable copy,
  // terminator included. Null text is taken as empty.
  std::vector<char> copy(text != nullptr ? text : "", (text != nullptr ? text : "") + std::strlen(text != nullptr ? text : "") + 1);
  uint32_t scratch = 0;
  if (errorPos == nullptr) errorPos = &scratch;
  CasNode* tree = nullptr;
  // A non-zero mode runs the text as a statement, while only the low byte becomes the result flag:
  // mode 1 gives a statement with flag 1, mode 0x100 an own-calculation statement with flag 0.
  uint32_t entryMode = mode != 0 ? kCasEntryStatement : 0;
  if ((mode & kQVExpressionOwnCalculation) != 0) entryMode |= kCasEntryOwnCalculation;
  int16_t code = CasProcessEntryText(copy.data(), &tree, nullptr, entryMode, errorPos, static_cast<uint32_t>(resetFlag));
  // The result must be on the application heap before the calculation is ended below; the kernel
  // tree is not read after that.
  CasAppNode* app = code != 0 ? CasNewResultWordAppHeap(static_cast<uint16_t>(code))
                              : CasTreeToAppHeap(tree, CasAppHeapAlloc);
  CasEndCalculationClearFlag();
  // A null copy of an existing tree means that the application heap ran out. It becomes a result
  // word and an error code, not an empty handle with code 0.
  if (code == 0 && tree != nullptr && app == nullptr) {
    code = kCasErrInsufficientMemory;
    app = CasNewResultWordAppHeap(kCasErrInsufficientMemory);
  }
  SetTreeFlag(app, static_cast<uint8_t>(mode & 0xFF));
  return code;
}

void QVExpression::SetObcd(const OBCD& value) {
  switch (BcdClassify(&value)) {
    case 2: SetTreeFlag(CasNewPlusInfinityAppHeap(), 1); break;
    case 3: SetTreeFlag(CasNewMinusInfinityAppHeap(), 1); break;
    case 4: SetTreeFlag(RealNode(value), 1); break;
    default: SetTreeFlag(CasNewUndefinedAppHeap(), 1); break;
  }
}

void QVExpression::SetVariable(const QVString& name) { SetTreeFlag(CasNewVariableAppHeap(name.Text()), 1); }

void QVExpression::SetString(const QVString& text) {
  SetTreeFlag(MadeGuarded([&] { return CasNewString(text.Text()); }), 1);
}

void QVExpression::Evaluate() {
  if (GetTree() == nullptr) return;
  // The argument is computed before the call, so the old tree is still there while it is
  // evaluated. A null result leaves the handle empty.
  SetTreeFlag(CasEvaluateGuarded(GetTree(), CasAppHeapAlloc), 1);
}

void QVExpression::EvaluateInAngleUnit() {
  if (GetTree() == nullptr) return;
  SetTreeFlag(CasEvaluateInUnitGuarded(GetTree(), CasAppHeapAlloc), 1);
}

void QVExpression::Substitute(const QVExpression& old, const QVExpression& replacement) {
  CasAppNode* result = CasSubstituteGuarded(GetTree(), old.GetTree(), replacement.GetTree());
  // A failed substitution shows as the undefined node, unlike Evaluate, where null empties the
  // handle.
  SetTreeFlag(result != nullptr ? result : CasNewUndefinedAppHeap(), 1);
}

void QVExpression::RoundForDisplay(int32_t digits) {
  if (GetTree() == nullptr) return;
  // The flag is read before SetTreeFlag releases the body. Rounding works on a copy, so handles
  // that share the tree keep their digits.
  uint8_t flag = body_->resultFlag;
  SetTreeFlag(CasRoundRealLeaves(CopyExprTreeWith(GetTree(), CasAppHeapAlloc), digits), flag);
}

QVExpression QVExpression::ApplyUnary(uint8_t opcode) const {
  QVExpression out;
  out.SetTreeFlag(CasApplyUnaryGuarded(opcode, GetTree()), 1);
  return out;
}

QVExpression QVExpression::ApplyBinary(uint8_t opcode, const QVExpression& other) const {
  QVExpression out;
  out.SetTreeFlag(CasApplyBinaryGuarded(opcode, GetTree(), other.GetTree()), 1);
  return out;
}

QVExpression QVExpression::operator+(const QVExpression& other) const { return ApplyBinary(kOpSum, other); }
QVExpression QVExpression::operator-(const QVExpression& other) const { return ApplyBinary(kOpSubtraction, other); }
QVExpression QVExpression::operator*(const QVExpression& other) const { return ApplyBinary(kOpProduct, other); }
QVExpression QVExpression::operator^(const QVExpression& other) const { return ApplyBinary(kOpPower, other); }
QVExpression pow(const QVExpression& a, const QVExpression& b) { return a.ApplyBinary(kOpPower, b); }
QVExpression ln(const QVExpression& a) { return a.ApplyUnary(kOpLn); }
QVExpression exp(const QVExpression& a) { return a.ApplyUnary(kOpExp); }
QVExpression sin(const QVExpression& a) { return a.ApplyUnary(kOpSin); }

OBCD* QVExpression::ToObcd(OBCD* out) const {
  // Undefined stands unless a real or an infinity is found below, so null and symbolic results
  // need no branch of their own.
  BcdSetUndefined(out);
  CasAppNode* approx = CasApproximateGuarded(GetTree());
  if (approx == nullptr) return out;
  const CasAppNode* n = approx;
  bool negated = false;
  if (n->opcode == kOpNegation && n->count >= 1) {
    negated = true;
    n = static_cast<const CasAppNode*>(n->payload);
  }
  if (n != nullptr && n->opcode == kOpReal) {
    std::memcpy(out->b, n->value, 12);
    if (negated) BcdNegate(out);
  } else if (int sign = InfinitySign(n); sign != 0) {
    // The two signs combine: a negation around plus infinity gives true != true, which is false,
    // hence minus infinity.
    bool plus = (sign == 1) != negated;
    if (plus)
      BcdSetPlusInfinity(out);
    else
      BcdSetMinusInfinity(out);
  }
  FreeExprTreeWith(approx, CasAppHeapRelease);
  return out;
}

OBCD QVExpression::GetObcd() const {
  OBCD v;
  ToObcd(&v);
  return v;
}

QVString* QVExpression::GetText(QVString* out, int32_t* status) const {
  *out = QVString();
  if (status != nullptr) *status = 0;
  // These settings are shared by the whole shell, so the old values are put back after printing; a
  // return in between would leave the changed ones in force.
  uint8_t format = CasShellGetSetupFlag(0), variant = CasShellGetSetupFlag(1);
  uint32_t fullDigits = CasGetFullDigits();
  CasShellSetSetupFlag(1, 1);
  CasShellSetSetupFlag(0, 0);
  CasSetFullDigits(1);
  // A missing tree and a result word both give an empty text with status 0, so the status alone
  // does not reveal a failed expression.
  if (GetTree() != nullptr && GetTree()->opcode != kOpResultWord) {
    int32_t printStatus = 0;
    char* text = CasTreeToText(GetTree(), CasAppHeapAlloc, body_->resultFlag == 0 ? 1 : 0, &printStatus);
    if (text != nullptr) {
      out->Assign(text);
      CasAppHeapRelease(text);
    }
    if (status != nullptr) *status = printStatus;
  }
  CasSetFullDigits(fullDigits);
  CasShellSetSetupFlag(0, format);
  CasShellSetSetupFlag(1, variant);
  return out;
}

void QVExpression::GetStringText(QVString* out) const {
  *out = QVString();
  const CasAppNode* t = GetTree();
  if (t == nullptr) return;
  // A string node yields its stored characters directly, not the printed form.
  if (t->opcode == kOpString) {
    out->Assign(t->payload != nullptr ? static_cast<const char*>(t->payload) : "");
    return;
  }
  if (t->opcode == kOpResultWord) return;
  int32_t status = 0;
  char* text = CasTreeToText(t, CasAppHeapAlloc, body_->resultFlag == 0 ? 1 : 0, &status);
  if (text != nullptr) {
    out->Assign(text);
    CasAppHeapRelease(text);
  }
}

void QVExpression::Write(QVWriteFile& file) const {
  BreakSuppressScope noBreak;
  // Length 0 stands for an empty handle in the stream.
  if (GetTree() == nullptr) {
    file.WriteU16(0);
    return;
  }
  std::vector<uint8_t> image;
  int code = CasGuard([&] {
    CasKernelReset();
    CasNode* tree = CasTreeFromAppHeap(GetTree());
    uint32_t size = ExprImageSize(tree);
    // Size 0 must not go on to the file, where it would read as an empty handle.
    if (size == 0) CasRaiseError(kCasErrInsufficientMemory);
    image.assign(size, 0);
    ExprEncodeImage(&tree, image.data(), static_cast<uint16_t>(size));
    CasFreeTree(tree);
  });
  CasEndCalculationClearFlag();
  if (code != 0) {
    // Too large (or no memory): the file fails rather than silently
    // recording an empty expression.
    file.SetError(kCasErrInsufficientMemory);
    return;
  }
  ExprImageSwap(image.data(), static_cast<uint32_t>(image.size()), 0);
  // The image is complete before the first byte is written, so a kernel error cannot leave a
  // length without its data.
  file.WriteU16(static_cast<uint16_t>(image.size()));
  file.WriteBytes(image.data(), static_cast<uint32_t>(image.size()));
}

void QVExpression::Read(QVReadFile& file) {
  Release();
  // A damaged image fails the file (31) and leaves the expression empty.
  CasAppNode* tree = nullptr;
  // The stream holds no result flag, so a tree that is read back has flag 1 whatever it had when
  // written.
  if (CasReadStoredImage(file, &tree) == 0 && tree != nullptr) SetTreeFlag(tree, 1);
}
