// Installs the framework's services in the hooks of the layers below it:
// the modal message box and the heap check of the storage layer, the parking
// of "system" items, the kit's notebook-memory leave step and its Variable
// Manager. The host calls it at start.
#pragma once

void InstallFrameworkServices();
