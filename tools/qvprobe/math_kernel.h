// The algebra kernel for the probe's subcommands that parse calculator text
// into math objects (`math`, `mathml`): main memory with its work folder,
// the kernel's arena and heap, and its output buffer, started once.
#pragma once

// True when the kernel runs; prints "error: no kernel" when it cannot start.
bool MathKernelReady();
