// Starting the algebra kernel for an application: once per run its arena,
// heap and output buffer, and always the work folder "@APLWORK".
#pragma once

namespace shell {

// False when the kernel cannot run.
bool StartAlgebraKernel();

}  // namespace shell
