// The Financial application: its creation function at table index 14, the
// module window id 236 in the window factory, and the text form of the
// window that `qvprobe screen` dumps.
#pragma once

#include <cstdio>

class PegPresentationManager;

constexpr int kFinancialApplicationIndex = 14;

void LaunchFinancialApplication(PegPresentationManager* manager);
// Registers the application and window id 236; the window's dump too.
void RegisterFinancialApplication();
// "financial page=P history=I/N", the page's rows, "status T0|T1|T2|T3",
// "help TEXT" while the help box holds text and "notebook page=N raised=R";
// false (nothing written) when the active window is not Financial.
bool DumpFinancialWindow(std::FILE* out);
