// The services the storage layer calls but cannot reach itself, installed
// when the calculator starts: the kernel's heap hold (a stream codec keeps
// a large buffer), the calculator's collation of names for file lists, the
// kind a stored program's text reports for exchange files, the screen's
// draw bracket around a file dialog, and the LCD surface a picture capture
// reads.
#pragma once

void InstallStorageHooks();
