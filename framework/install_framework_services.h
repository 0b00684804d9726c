// Installs the framework's services in the hooks of the layers below it:
// the modal message box of the storage layer, the parking of "system" items
// and the kit's notebook-memory leave step. The host calls it at start.
#pragma once

void InstallFrameworkServices();

// A modal message window with the title and the text, OK (or Yes and No);
// answers the button id, 1005 when no window can be shown.
int ShowModalMessageBox(const char* title, const char* text, int yesNo);
