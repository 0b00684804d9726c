// The error box for a calculator error code, as the framework's dialogs show
// a refusal: codes below 200 through the shell's "ERROR!" box, others with
// the kernel's error text.
#pragma once

#include <cstdint>

// Runs the box modally and answers the id of the button that closed it.
// Codes below 200 go to the shell's error box (ShowErrorBox (code, 0)); for
// other codes the kernel's error text is cut after its first colon and one
// blank after it (the whole text when it has none) and shown in a box titled
// "ERROR!" (message 340).
uint32_t GetCalcErrorMessage(int32_t code);

// The kernel's text of a code as GetCalcErrorMessage shows it.
void CalcErrorMessageText(int32_t code, char* buffer, uint32_t size);

// The default of the shell's error box until the shell installs its own:
// the box with the kernel's text of the code.
uint32_t ShowKernelErrorBox(int32_t code, uint32_t flag);
