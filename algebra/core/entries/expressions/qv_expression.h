// Folder algebra/core/entries/expressions: the expressions applications
// keep — QVExpression and its fuzzy form, trees on the application heap
// with their printed form, and variable substitution and tree comparison
// for formulas. It calls the guarded operations (algebra/core/entries),
// the kernel's trees, evaluation and output, and the object stream.
//
// QVExpression: how applications hold an algebraic expression. A small
// counted handle: copies share one body owning an application-heap tree; a
// handle about to change a shared tree first takes a private copy. All
// kernel work goes through the guarded operations, so no kernel error or
// kernel memory escapes; failures come back as result-word trees, empty
// handles, undefined values or error texts.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/expressions/qv_fuzzy_bool.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

class QVReadFile;
class QVWriteFile;

// A mode bit of the text constructors and SetText: the text runs as a
// statement that is the application's own calculation (kCasEntryOwnCalculation).
inline constexpr int32_t kQVExpressionOwnCalculation = 0x100;

struct QVExpressionBody {
  CasAppNode* tree;
  uint8_t routeMemo;
  uint8_t resultFlag;
  // Wider than a byte so that it never wraps.
  uint32_t useCount;
};

class QVExpression {
 public:
  QVExpression() = default;
  QVExpression(const QVExpression& other);
  // A copy of the kernel tree on the application heap (null: empty).
  explicit QVExpression(const CasNode* tree);
  // classify: infinities and truth values are classified (SetObcd); else
  // the value is a decimal node whatever its kind.
  QVExpression(const OBCD& value, bool classify);
  explicit QVExpression(int32_t value);
  QVExpression(const char* text, int32_t mode);
  QVExpression(const QVString& text, int32_t mode);
  QVExpression(const QVString& text, int32_t* status, int32_t mode, uint32_t* errorPos, int32_t resetFlag);
  QVExpression& operator=(const QVExpression& other);
  virtual ~QVExpression();

  // Adopts the tree (no copy) in a new body; result flag 1.
  virtual void SetTree(CasAppNode* tree);
  virtual CasAppNode* GetTree() const;
  CasAppNode* TakeTree();
  void Detach();
  bool IsEmpty() const;
  bool IsValid() const;
  uint8_t GetOpcode() const;
  uint8_t GetResultFlag() const { return body_ != nullptr ? body_->resultFlag : 0; }
  uint32_t UseCount() const { return body_ != nullptr ? body_->useCount : 0; }

  int32_t SetText(const char* text, int32_t mode, uint32_t* errorPos, int32_t resetFlag);
  void SetObcd(const OBCD& value);
  void SetVariable(const QVString& name);
  void SetString(const QVString& text);
  void Evaluate();
  // Evaluated in radians unless the angle unit is radian, as Main's entry
  // evaluates (sin(1) in degrees is the sine of one degree).
  void EvaluateInAngleUnit();
  void Substitute(const QVExpression& old, const QVExpression& replacement);
  void RoundForDisplay(int32_t digits);
  QVExpression ApplyUnary(uint8_t opcode) const;
  QVExpression ApplyBinary(uint8_t opcode, const QVExpression& other) const;
  QVExpression operator+(const QVExpression& other) const;
  // this - other as one guarded kernel application (empty when either is).
  QVExpression operator-(const QVExpression& other) const;
  QVExpression operator*(const QVExpression& other) const;
  QVExpression operator^(const QVExpression& other) const;

  OBCD* ToObcd(OBCD* out) const;
  OBCD GetObcd() const;
  QVString* GetText(QVString* out, int32_t* status) const;
  void GetStringText(QVString* out) const;
  // The stream form: a 16-bit length, then the stored image. An image of
  // 65,536 bytes or more cannot be written: the file gets error 4 and
  // nothing is written.
  void Write(QVWriteFile& file) const;
  void Read(QVReadFile& file);

  // 0 equal, 1 this greater, 2 this less, 3 undecided (a missing tree, an
  // error result, an order that cannot be proved). Unevaluated input is
  // evaluated first.
  int32_t Compare(const QVExpression& other) const;
  // The stored trees compared as they are: 0 the same expression, 1
  // different, 2 when either handle has no tree or the kernel cannot decide
  // (expression_tree_entries.cpp).
  int32_t CompareTrees(const QVExpression& other) const;
  QVFuzzyBool operator==(const QVExpression& other) const;
  QVFuzzyBool operator!=(const QVExpression& other) const;
  QVFuzzyBool operator<(const QVExpression& other) const;
  QVFuzzyBool operator<=(const QVExpression& other) const;
  QVFuzzyBool operator>(const QVExpression& other) const;
  QVFuzzyBool operator>=(const QVExpression& other) const;
  QVFuzzyBool operator==(int32_t other) const;
  QVFuzzyBool operator!=(int32_t other) const;
  QVFuzzyBool operator<(int32_t other) const;
  QVFuzzyBool operator<=(int32_t other) const;
  QVFuzzyBool operator>(int32_t other) const;
  QVFuzzyBool operator>=(int32_t other) const;
  QVFuzzyBool operator==(const OBCD& other) const;
  QVFuzzyBool operator!=(const OBCD& other) const;
  QVFuzzyBool operator<(const OBCD& other) const;
  QVFuzzyBool operator<=(const OBCD& other) const;
  QVFuzzyBool operator>(const OBCD& other) const;
  QVFuzzyBool operator>=(const OBCD& other) const;

  // The value at variable = value: the decimal library's tree evaluator
  // first, the kernel as the fallback, the route remembered in the body
  // (0 fast first, 1 both failed at the last point, 2 kernel only).
  OBCD& EvaluateAt(OBCD& out, const QVExpression& variable, const OBCD& value, uint8_t realOnly) const;
  OBCD& EvaluateAtWithStatus(OBCD& out, const QVExpression& variable, const OBCD& value, uint8_t realOnly,
                             int32_t* status) const;
  OBCD& EvaluateAt2(OBCD& out, const QVExpression& variable1, const OBCD& value1, const QVExpression& variable2,
                    const OBCD& value2, uint8_t realOnly, int32_t* status) const;
  uint8_t RouteMemo() const { return body_ != nullptr ? body_->routeMemo : 0; }

 private:
  // The point evaluation through the route memo; kernel is the kernel route.
  template <class Kernel>
  OBCD& EvaluateRouted(OBCD& out, Kernel&& kernel, int slots, const QVExpression* variables[2],
                       const OBCD* values[2]) const;
  void Release();
  void SetTreeFlag(CasAppNode* tree, uint8_t resultFlag);
  QVExpressionBody* body_ = nullptr;
};

QVExpression pow(const QVExpression& a, const QVExpression& b);
QVExpression ln(const QVExpression& a);
QVExpression exp(const QVExpression& a);
QVExpression sin(const QVExpression& a);
