// Starting the algebra kernel for an application that evaluates typed
// input: the arena, the heap and the output buffer, once per program.
#pragma once

// True when the kernel is (or now is) ready; false when it cannot run.
bool StartAlgebraKernel();
