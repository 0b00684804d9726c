// The Program output console (window 215): shows the text programs wrote.
#pragma once

void ProgConsoleShow();
