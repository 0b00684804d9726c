// The built-in engine's routine table. Each slot names the engine routine
// that implements it; a slot whose routine is not written yet is empty and
// its dispatch function computes on host doubles instead.
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_table.h"

namespace {

// Slots left empty here (the elementary functions and the slots built
// later) fall back to the host-double computation in their dispatch.
constexpr BcdEngineTable MakeBuiltinTable() {
  BcdEngineTable t = {};
  t.Unpack = BcdBuiltinUnpack;
  t.Pack = BcdBuiltinPack;
  t.Normalize = BcdBuiltinNormalize;
  t.ErrorCode = BcdBuiltinErrorCode;
  t.ErrorCodeWork = BcdBuiltinErrorCodeWork;
  t.Classify = BcdBuiltinClassify;
  t.ClassifyWork = BcdBuiltinClassifyWork;
  t.Add = BcdBuiltinAdd;
  t.Subtract = BcdBuiltinSubtract;
  t.Multiply = BcdBuiltinMultiply;
  t.Divide = BcdBuiltinDivide;
  t.Sqrt = BcdBuiltinSqrt;
  t.AbsExponentWord = BcdBuiltinAbsExponentWord;
  t.Signum = BcdBuiltinSignum;
  t.IntPart = BcdBuiltinIntPart;
  t.FracPart = BcdBuiltinFracPart;
  t.Compare = BcdBuiltinCompare;
  t.Sign = BcdBuiltinSign;
  t.SignWork = BcdBuiltinSignWork;
  t.CompareEqual = BcdBuiltinCompareEqual;
  t.TestZero = BcdBuiltinTestZero;
  t.IsFiniteZero = BcdBuiltinIsFiniteZero;
  t.NegateExponentWord = BcdBuiltinNegateExponentWord;
  t.Intg = BcdBuiltinIntg;
  t.RoundToInteger = BcdBuiltinRoundToInteger;
  t.RoundSignificant = BcdBuiltinRoundSignificant;
  t.RoundDecimals = BcdBuiltinRoundDecimals;
  t.RoundWork = BcdBuiltinRoundWork;
  t.ExponentValue = BcdBuiltinExponentValue;
  t.ExponentToNumber = BcdBuiltinExponentToNumber;
  t.ScalePow10 = BcdBuiltinScalePow10;
  t.ScalePow10Work = BcdBuiltinScalePow10Work;
  t.FromInt16 = BcdBuiltinFromInt16;
  t.ToInt16 = BcdBuiltinToInt16;
  t.FromInt32 = BcdBuiltinFromInt32;
  t.ToInt32 = BcdBuiltinToInt32;
  t.FallingFactorial = BcdBuiltinFallingFactorial;
  t.Binomial = BcdBuiltinBinomial;
  t.Log10 = BcdBuiltinLog10;
  t.Ln = BcdBuiltinLn;
  t.Log10OnePlus = BcdBuiltinLog10OnePlus;
  t.LnOnePlus = BcdBuiltinLnOnePlus;
  t.Pow10 = BcdBuiltinPow10;
  t.Pow10MinusOne = BcdBuiltinPow10MinusOne;
  t.Exp = BcdBuiltinExp;
  t.Power = BcdBuiltinPower;
  t.Root = BcdBuiltinRoot;
  t.Sin = BcdBuiltinSin;
  t.Cos = BcdBuiltinCos;
  t.Tan = BcdBuiltinTan;
  t.Asin = BcdBuiltinAsin;
  t.Acos = BcdBuiltinAcos;
  t.Atan = BcdBuiltinAtan;
  t.Sinh = BcdBuiltinSinh;
  t.Cosh = BcdBuiltinCosh;
  t.Tanh = BcdBuiltinTanh;
  t.Asinh = BcdBuiltinAsinh;
  t.Acosh = BcdBuiltinAcosh;
  t.Atanh = BcdBuiltinAtanh;
  t.SinhAlt = BcdBuiltinSinhAlt;
  t.TanhAlt = BcdBuiltinTanhAlt;
  t.AsinhAlt = BcdBuiltinAsinhAlt;
  t.AtanhAlt = BcdBuiltinAtanhAlt;
  t.BinToBcd = BcdBuiltinBinToBcd;
  t.BcdToBin = BcdBuiltinBcdToBin;
  t.AddBuiltin = BcdBuiltinAddGuarded;
  t.SubtractBuiltin = BcdBuiltinSubtractGuarded;
  return t;
}

constexpr BcdEngineTable kBuiltinTable = MakeBuiltinTable();

}  // namespace

const BcdEngineTable* BcdBuiltinTable() { return &kBuiltinTable; }
