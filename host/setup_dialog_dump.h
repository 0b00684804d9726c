// The text form of a setup dialog (or the Shift Key Assign dialog) on top of the screen for `dump`:
// "dialog TITLE", then "field NAME VALUE" a row (UTF-8).
#pragma once

// Registers the dump with the framework's dialog dumps.
void RegisterSetupDialogDump();
