// A tree's image outside the algebra heap: the bytes of everything
// CasCopyTree copies (opcodes, flags and counts node by node, integers,
// the bytes of reals and variables, texts), and the tree built again from
// them. Two trees have the same image exactly when one is what a copy of the
// other would be; keeping an image costs the heap nothing. (The stored
// ExprImage of variables/expr_image.h is another form: it leaves node
// flags and variable attributes out and is bounded for storage.)
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

using CasTreeImage = std::vector<uint8_t>;

// The image of tree (only read; a null tree has an image too).
CasTreeImage CasImageOfTree(const CasNode* tree);
// The image of tree added at the end of image. An image is never the start
// of another one, so images laid end to end can be told apart.
void CasAppendImageOfTree(CasTreeImage& image, const CasNode* tree);
// A new tree from an image, allocated in the order CasCopyTree allocates.
CasNode* CasTreeFromImage(const CasTreeImage& image);
