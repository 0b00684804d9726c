// The walks over a math window's tree that the editor needs: box modes of
// character runs, number fields made plain text or re-formatted, the font
// clean-up after an insertion, the nesting depth, the parent of an object,
// the matrix around a grid and whether a tree holds any 2D element.
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

// Box mode of the character runs: with all or mode 2 every run of the tree,
// else only the runs in the top-level rows. With all and mode 1 the whole
// tree first gets mode 0, then the top-level runs mode 1.
void ApplyBoxModeToTree(const LMORef& root, uint8_t mode, bool all);
// Number fields become plain text (their value is forgotten).
void ClearNumberFields(LinearMathObject* root);
// Number fields re-format their text; true when any text changed.
bool UpdateNumberFieldTexts(LinearMathObject* root);
// Runs and number fields inside 2D objects get kit font 25; those directly
// in the top-level rows too when on is set.
void FontCleanup(LinearMathObject* root, bool on);
// True when the tree nests more than bound objects deep; the walk never goes
// deeper than bound + 1.
bool TreeDepthExceeds(LinearMathObject* root, int32_t bound);
// The object whose child target is (null for the root or when not found).
LinearMathObject* FindParentObject(LinearMathObject* root, LinearMathObject* target);
// The matrix (kind 18) whose grid is array, or null.
LinearMathObject* FindMatrixThatContainsBaseArray(LinearMathObject* root, LinearMathObject* array);
// True when the tree holds anything but rows, runs and number fields.
bool Contains2DElement(LinearMathObject* root);
