// The financial engine's status codes and the kernel error codes its
// results carry, named once for every family of the engine.
#pragma once

#include <cstdint>

// Engine statuses.
enum : uint16_t {
  kFinOk = 0,
  kFinStatusBreak = 1,     // a break was requested
  kFinStatusContinue = 1,  // the Newton step wants another round
  kFinStatusNoSolution = 15,  // no solution, or a value out of range
  kFinStatusBadArgument = 16,
};

// Kernel error codes stored in results (the message the error box shows).
enum : uint16_t {
  kFinErrBreak = 1,             // "Break"
  kFinErrMemory = 4,            // "Insufficient Memory"
  kFinErrIncorrectArgument = 8,
  kFinErrDimension = 9,         // "Invalid Dimension"
  kFinErrDomain = 16,           // "Domain"
  kFinErrCantSolve = 27,        // "Can't Solve!"
  kFinErrRange = 28,            // "Invalid Range Value"
  kFinErrWrongType = 43,        // "Wrong Argument Type"
};
