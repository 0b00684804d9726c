// The kernel's opcodes by name: every node kind and operator of the
// expression tree has one constant here (kOpSum, kOpSin, kOpResultWord ...),
// generated from the opcode list in algebra/core/data/opcodes.tsv. Code uses
// these names, never the numbers.
#pragma once

#include <cstdint>

#include "algebra/core/generated/opcode_names.h"

// Opcodes 1 to 4 are leaves; every opcode from kCasFirstOperator up is an
// operator node with arguments.
inline constexpr uint8_t kCasFirstOperator = kOpFraction;
