// MathMLConverter: one 2D math object as MathML text. Content MathML is
// written from the algebra kernel's parse (not evaluated) of the object's
// linear text, node by node by opcode; presentation MathML is written by
// walking the objects themselves (presentation_visitor.h). Flags 1 ask for
// presentation, 2 for content, 3 for both inside `semantics`.
#pragma once

#include <string>
#include <vector>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "mathml/export/mathml_text_buffer.h"
#include "mathml/unicode_converter.h"
#include "mathobjects/linear_math_object.h"

enum : int { kMathMLPresentation = 1, kMathMLContent = 2 };

// The MathML 2.0 namespace name.
inline constexpr const char16_t* kMathMLNamespace = u"http://www.w3.org/1998/Math/MathML";

class MathMLConverter {
 public:
  // The presentation writers (presentation_visitor.h).
  class MathMLVisitor;
  class PresentationVisitor;

  MathMLConverter() = default;
  virtual ~MathMLConverter() = default;

  // The whole `math` element of the object into out; false (out untouched)
  // when the reference holds no object. A text the kernel cannot parse
  // drops the content part silently.
  bool Convert(const LMORef& object, std::u16string& out, int flags, bool withNamespace);
  // The formula the input focus copies (through a temporary clipboard),
  // converted; false without a focus or a math object in its copy.
  bool ConvertFocusCopy(std::u16string& out, int flags, bool withNamespace);

  // Content MathML of the expression's tree; false without a tree or when
  // a node cannot be written (what was opened is closed again).
  bool WriteContent(const QVExpression& expression, MathMLTextBuffer& buffer);
  bool WriteContentNode(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteArguments(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteApply(const CasAppNode* node, MathMLTextBuffer& buffer, const char16_t* operatorName);
  bool WriteNamedApply(const CasAppNode* node, MathMLTextBuffer& buffer);

 private:
  bool WriteStatistics(const CasAppNode* node, MathMLTextBuffer& buffer, const char16_t* operatorName);
  bool WriteList(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteMatrix(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteLog(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteDiff(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteIntegral(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteLimit(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteBigOperator(const CasAppNode* node, MathMLTextBuffer& buffer, const char16_t* operatorName);
  bool WriteUserFunction(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteReal(const CasAppNode* node, MathMLTextBuffer& buffer);
  bool WriteComplex(const CasAppNode* node, MathMLTextBuffer& buffer);
  // An element holding argument index of node.
  bool WriteWrapped(const char16_t* name, const CasAppNode* node, uint32_t index, MathMLTextBuffer& buffer);

  // Whether a list node is written inside `list` (an empty stack: yes).
  std::vector<bool> listFlags_;
  int matrixDepth_ = 0;
};

// Calculator text as the UTF-16 text MathML holds: the inverse mark, which
// has no Unicode value of its own, becomes superscript minus and one.
std::u16string MathMLUnicodeOf(const QVString& text);

// Argument index of an operator node of an application tree (0 the first),
// or null when it has fewer.
const CasAppNode* AppTreeArgument(const CasAppNode* node, uint32_t index);
