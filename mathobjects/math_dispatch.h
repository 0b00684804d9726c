// Operations that answer by kind: a character run, a row-like object (row or
// multi-line input) or any other math object.
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

// Where a line no wider than maxWidth ends (after a blank or a carriage
// return): a run and a row answer, any other object gives an unset
// position with fits and character 0.
MathPosition FindWrapPoint(LinearMathObject* obj, int32_t maxWidth, bool& fits, uint16_t& character);
// Box width with a hidden last character counted (runs and rows); else the box width.
int32_t FullWidth(LinearMathObject* obj);
// Code of the last character of a run, or of a row's last element when that is a run; else 0.
uint16_t LastCharacter(LinearMathObject* obj);
// True for a run; rows ask the element holding the position; else false.
bool IsTextOnly(LinearMathObject* obj, const MathPosition& pos);
bool ContainsTextPosition(LinearMathObject* obj, const MathPosition& pos);
bool GetFontAt(LinearMathObject* obj, const MathPosition& pos, const PegFont*& font);
// Sets the font over range in runs; may split runs into rows.
LMORef SetFontInRange(const LMORef& obj, MathRange* range, const PegFont* font);
// The whole object; a multi-line input: the paragraph (byLine set) or the
// line under the caret.
void ContentRange(const LMORef& obj, MathRange& out, const MathPosition* caret, bool byLine);
// Deletes the whole object (a multi-line input: the line under the caret).
LMORef DeleteAll(const LMORef& obj, MathPosition& caret);
// Carriage returns become blanks, hidden characters show (runs, rows and
// multi-line inputs; any other object is left as it is).
LMORef FlattenLineBreaks(const LMORef& obj, MathPosition* caret);
// Root's position for a tap at p, one step further right when the caret
// would stand left of p.
void PositionAtPointRounded(const LMORef& root, MathPosition& out, const QVPoint& p);
bool PointBefore(LinearMathObject* obj, const QVPoint& a, const QVPoint& b);
// A new run of text in font inserted at pos (or the plain text insertion).
LMORef InsertTextInFont(const LMORef& root, MathPosition& pos, const char* text, const PegFont* font);
