#include "mathobjects/interchange/math_object_store.h"

#include <vector>

#include "algebra/core/runtime/tree_depth.h"
#include "guikit/screen/peg_font.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/two_d/unary_math_object.h"
#include "storage/objects/calc_chars.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// Nesting levels open in the present write or read. Stored data may nest
// without bound; the trees' depth bound keeps the recursion off the end of
// the native stack.
uint32_t g_storeDepth = 0;

// Error 95 as a plain code, also over an earlier 415 (a message id).
void SetDamaged(QVReadFile& file) {
  file.SetError(0);
  file.SetError(kMathStoreDamaged);
}

class StoreDepth {
 public:
  StoreDepth() { ++g_storeDepth; }
  ~StoreDepth() { --g_storeDepth; }
  StoreDepth(const StoreDepth&) = delete;
  StoreDepth& operator=(const StoreDepth&) = delete;
  bool TooDeep() const { return g_storeDepth > kCasMaxTreeDepth; }
};

// An empty run as the row writer stores it: kind 2, body 1, font flag 0,
// text length 0.
void WriteEmptyRun(QVWriteFile& file) {
  file.WriteByte(kLmoKindString);
  file.WriteByte(1);
  file.WriteByte(0);
  file.WriteU32(0);
}

// Elements a..b-1 as balanced pairs; the outermost pair's kind byte is
// written by WriteMathObject.
void WriteRange(const std::vector<LMORef>& elements, size_t a, size_t b, QVWriteFile& file) {
  if (b - a == 1) {
    WriteMathObject(elements[a].Get(), file);
    return;
  }
  const size_t mid = (a + b) / 2;
  if (b - a != elements.size()) file.WriteByte(kLmoKindStoredRow);
  WriteRange(elements, a, mid, file);
  WriteRange(elements, mid, b, file);
}

// The number of elements a row made of obj holds once nested rows are spliced.
size_t SplicedCount(const LMORef& obj) {
  if (!obj.IsSet()) return 0;
  if (IsRowLikeKind(obj->GetKind())) return static_cast<VectoredCompoundLinearMathObject*>(obj.Get())->Elements.size();
  return 1;
}

LMORef ReadRow(QVReadFile& file, uint8_t kind) {
  uint8_t separator = 0;
  if (kind == kLmoKindMultiLine) separator = file.ReadByte();
  LMORef left = ReadMathObjectBody(file);
  if (!file.IsOk()) return LMORef();
  LMORef right = ReadMathObjectBody(file);
  if (!file.IsOk()) return LMORef();
  if (!left.IsSet() || !right.IsSet()) SetDamaged(file);
  if (left.IsSet() && left->Length == 0) return right;
  if (right.IsSet() && right->Length == 0) return left;
  if (kind == kLmoKindMultiLine && left.IsSet() && separator != 0) {
    // The separator joins the left part's text as a run's own text would:
    // a tab as a space (no run holds a tab, so a tab kept here would be
    // written once and read back as a space).
    char text[2] = {static_cast<char>(separator), 0};
    PegTabsToSpaces(text);
    MathPosition pos;
    left = left->InsertTextAt(text, left->Length, pos);
  }
  if (!left.IsSet() || !right.IsSet()) return left.IsSet() ? left : right;
  if (SplicedCount(left) + SplicedCount(right) > static_cast<size_t>(VectoredCompoundLinearMathObject::kMaxElements)) {
    SetDamaged(file);
    return LMORef();
  }
  return LMORef(new VectoredCompoundLinearMathObject(left, right, nullptr));
}

LMORef ReadRun(QVReadFile& file, uint8_t kind) {
  file.ReadByte();
  const uint8_t fontFlag = file.ReadByte();
  QVString text;
  text.Read(file);
  OBCD value{};
  if (kind == kLmoKindNumber) file.ReadOBCD(&value);
  if (!file.IsOk()) return LMORef();
  StringMathObject* run = kind == kLmoKindNumber ? new OBCDMathObject(text, value) : new StringMathObject(text);
  run->UseFont26 = fontFlag == 1 || PegGetFont(25) == PegGetFont(26) ? 1 : 0;
  return LMORef(run);
}

// count children in stored order; false (none kept) when the stream fails.
bool ReadChildren(QVReadFile& file, LMORef* children, int count) {
  for (int i = 0; i < count; ++i) {
    children[i] = ReadMathObjectBody(file);
    if (!file.IsOk()) {
      for (int j = 0; j <= i; ++j) children[j].Release();
      return false;
    }
  }
  return true;
}

LinearMathObject* MakeOneChild(uint8_t kind, const LMORef& child) {
  switch (kind) {
    case kLmoKindSquareRoot: return new SquareRootMathObject(child);
    case kLmoKindParentheses: return new ParenthesesMathObject(child);
    case kLmoKindAbs: return new AbsMathObject(child);
    case kLmoKindPower: return new PowerMathObject(child);
    case kLmoKindMatrix: return new MatrixMathObject(child);
    case kLmoKindList: return new ListMathObject(child);
    case kLmoKindPieceWise: return new PieceWiseMathObject(child);
    case kLmoKindDelta: return new DeltaMathObject(child);
    case kLmoKindGamma: return new GammaMathObject(child);
    case kLmoKindHeaviside: return new HeavisideMathObject(child);
    default: return nullptr;
  }
}

LinearMathObject* MakeTwoChildren(uint8_t kind, const LMORef& a, const LMORef& b) {
  switch (kind) {
    case kLmoKindDivide: return new DivideMathObject(a, b);
    case kLmoKindRoot: return new RootMathObject(a, b);
    case kLmoKindDerivative: return new DerivativeMathObject(a, b);
    case kLmoKindSimEq: return new SimEqMathObject(a, b);
    case kLmoKindLog: return new LogMathObject(a, b);
    case kLmoKindDeltaDeriv: return new DeltaDerivMathObject(a, b);
    default: return nullptr;
  }
}

// Body, lower, upper, variable as stored.
LinearMathObject* MakeBigOperator(uint8_t kind, const LMORef* c) {
  switch (kind) {
    case kLmoKindSum: return new SumMathObject(c[0], c[3], c[1], c[2]);
    case kLmoKindProduct: return new ProductMathObject(c[0], c[3], c[1], c[2]);
    case kLmoKindIntegral: return new IntegralMathObject(c[0], c[1], c[2], c[3]);
    default: return nullptr;
  }
}

LinearMathObject* MakeThreeChildren(uint8_t kind, const LMORef* c) {
  switch (kind) {
    case kLmoKindLimit: return new LimitMathObject(c[0], c[1], c[2]);
    case kLmoKindDms: return new DMSMathObject(c[0], c[1], c[2]);
    case kLmoKindFourier: return new FourierMathObject(c[0], c[1], c[2]);
    case kLmoKindInvFourier: return new InvFourierMathObject(c[0], c[1], c[2]);
    case kLmoKindLaplace: return new LaplaceMathObject(c[0], c[1], c[2]);
    case kLmoKindInvLaplace: return new InvLaplaceMathObject(c[0], c[1], c[2]);
    case kLmoKindNthDerivative: return new NthDerivativeMathObject(c[0], c[1], c[2]);
    default: return nullptr;
  }
}

// A matrix, a piecewise form and a system of equations hold their grid
// directly: one of them directly inside another is a tree the editor never
// makes, and their drawing, text and cursor take the direct child for the
// grid.
bool IsBracketedGridKind(uint8_t kind) {
  return kind == kLmoKindMatrix || kind == kLmoKindPieceWise || kind == kLmoKindSimEq;
}

bool CanHoldFirst(uint8_t kind, const LMORef& first) {
  return !IsBracketedGridKind(kind) || first.Raw() == nullptr || !IsBracketedGridKind(first->GetKind());
}

LMORef ReadWithChildren(QVReadFile& file, uint8_t kind, int count) {
  LMORef c[4];
  if (!ReadChildren(file, c, count)) return LMORef();
  LinearMathObject* made = nullptr;
  if (!CanHoldFirst(kind, c[0])) {
    SetDamaged(file);
    return LMORef();
  }
  if (count == 1) made = MakeOneChild(kind, c[0]);
  if (count == 2) made = MakeTwoChildren(kind, c[0], c[1]);
  if (count == 3) made = MakeThreeChildren(kind, c);
  if (count == 4) made = MakeBigOperator(kind, c);
  if (made == nullptr) {
    SetDamaged(file);
    return LMORef();
  }
  return LMORef(made);
}

// Kinds 16 and 17: the sizes as signed 16-bit numbers. A grid has at least
// one row and one column and at most kMathStoreMaxGridCells cells, and each
// cell takes at least 7 stored bytes (an empty run), so sizes past the bound
// or past what the data can hold are refused before any cell is made.
LMORef ReadGrid(QVReadFile& file) {
  const int16_t rows = static_cast<int16_t>(file.ReadU16());
  const int16_t columns = static_cast<int16_t>(file.ReadU16());
  if (!file.IsOk()) return LMORef();
  const uint64_t cells = static_cast<uint64_t>(rows > 0 ? rows : 0) * static_cast<uint64_t>(columns > 0 ? columns : 0);
  if (rows < 1 || columns < 1 || cells > kMathStoreMaxGridCells || !file.LengthFits(static_cast<uint32_t>(cells * 7))) {
    SetDamaged(file);
    return LMORef();
  }
  std::vector<LMORef> array(cells);
  for (LMORef& cell : array) {
    cell = ReadMathObjectBody(file);
    if (!file.IsOk()) return LMORef();
  }
  return LMORef(new SMathInputArray(std::move(array), static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)));
}

}  // namespace

void WriteMathObject(LinearMathObject* object, QVWriteFile& file) {
  StoreDepth depth;
  if (depth.TooDeep()) {
    file.SetError(kMathStoreDamaged);
    return;
  }
  uint8_t kind = object->GetKind();
  if (IsRowLikeKind(kind)) kind = kLmoKindStoredRow;
  // A block of a grid is stored as the grid of its cells: its own kind's
  // body would be empty and could not be read back.
  if (kind == kLmoKindSubarray) kind = kLmoKindGrid;
  file.WriteByte(kind);
  object->WriteBody(file);
}

void StringMathObject::WriteBody(QVWriteFile& file) {
  const PegFont* font = GetFont();
  file.WriteByte(1);
  file.WriteByte(font != PegGetFont(18) && font != PegGetDefaultFont() ? 1 : 0);
  Text.Write(file);
}

void OBCDMathObject::WriteBody(QVWriteFile& file) {
  StringMathObject::WriteBody(file);
  file.WriteOBCD(Value);
}

void VectoredCompoundLinearMathObject::WriteBody(QVWriteFile& file) {
  if (Elements.empty()) {
    WriteEmptyRun(file);
    WriteEmptyRun(file);
  } else if (Elements.size() == 1) {
    WriteEmptyRun(file);
    WriteMathObject(Elements[0].Get(), file);
  } else {
    WriteRange(Elements, 0, Elements.size(), file);
  }
}

void UnaryMathObject::WriteBody(QVWriteFile& file) { WriteMathObject(Child.Get(), file); }

void BinaryMathObject::WriteBody(QVWriteFile& file) {
  WriteMathObject(First.Get(), file);
  WriteMathObject(Second.Get(), file);
}

void SumMathObject::WriteBody(QVWriteFile& file) {
  WriteMathObject(Body.Get(), file);
  WriteMathObject(LowerBound.Get(), file);
  WriteMathObject(UpperBound.Get(), file);
  WriteMathObject(Variable.Get(), file);
}

// The order is stored once although it is shown twice.
void NthDerivativeMathObject::WriteBody(QVWriteFile& file) {
  WriteMathObject(Expression.Get(), file);
  WriteMathObject(Variable.Get(), file);
  WriteMathObject(Order.Get(), file);
}

void ThreeChildMathObject::WriteBody(QVWriteFile& file) {
  for (LMORef& child : Fields) WriteMathObject(child.Get(), file);
}

void MathInputArray::WriteBody(QVWriteFile& file) {
  file.WriteU16(static_cast<uint16_t>(Rows));
  file.WriteU16(Columns);
  for (int16_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Columns; ++c) WriteMathObject(GetCell(r, static_cast<int16_t>(c)).Get(), file);
  }
}

LMORef ReadMathObjectBody(QVReadFile& file) {
  StoreDepth depth;
  if (!file.IsOk()) return LMORef();
  if (depth.TooDeep()) {
    SetDamaged(file);
    return LMORef();
  }
  const uint8_t kind = file.ReadByte();
  if (!file.IsOk()) return LMORef();
  switch (kind) {
    case kLmoKindStoredRow:
    case kLmoKindMultiLine:
    case kLmoKindRow:
      return ReadRow(file, kind);
    case kLmoKindString:
    case kLmoKindNumber:
      return ReadRun(file, kind);
    case 4: case 6: case 7: case 8: case 18: case 19: case 25: case 27: case 28: case 36:
      return ReadWithChildren(file, kind, 1);
    case 3: case 13: case 14: case 20: case 21: case 26:
      return ReadWithChildren(file, kind, 2);
    case 9: case 10: case 15:
      return ReadWithChildren(file, kind, 4);
    case 11: case 29: case 30: case 31: case 32: case 33: case 37:
      return ReadWithChildren(file, kind, 3);
    case kLmoKindGrid:
    case kLmoKindSubarray:
      return ReadGrid(file);
    default:
      file.SetMessageError(kMathStoreUnknownKind);
      return LMORef(new StringMathObject(QVString()));
  }
}

LMORef ReadMathObject(QVReadFile& file) {
  LMORef object = ReadMathObjectBody(file);
  if (!object.IsSet()) SetDamaged(file);
  return object;
}
