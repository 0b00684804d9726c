// The kernel's opcodes by name: every node kind and operator of the
// expression tree has one constant here (kOpSum, kOpSin, kOpResultWord ...),
// generated from the opcode list in algebra/core/data/opcodes.tsv. Code uses
// these names, never the numbers.
#pragma once

#include <cstdint>

// Tells tree/node.h that the table's names are present.
#define QV_CAS_OPCODE_TABLE 1

#include "algebra/core/generated/opcode_names.h"
