// The 2D math objects' service to the clipboard bridge: a line of calculator
// text replaced by the kernel's printed form of its parse, so that copied
// text pastes with its meaning.
#pragma once

void InstallMathObjectClipboardServices();
