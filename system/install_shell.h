// Installs the system shell's services in the hooks of the layers below it:
// the kernel's shell services (texts, setup bytes, system values), storage's
// setup, item, message, Break-switch and state-record hooks, the kit's shell
// hooks and the framework's heap pop-up. The host calls it at start.
#pragma once

namespace shell {

void InstallSystemShell();

}  // namespace shell
