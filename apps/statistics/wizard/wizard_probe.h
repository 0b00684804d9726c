// The probe's headless run of a wizard calculation: the argument fields
// filled from texts, the command run, the result rows printed.
#pragma once

#include <string>
#include <vector>

// words: "wizard", CALC, INPUT, then one text per shown field (UTF-8); the
// one-way ANOVA takes up to six lists ("Off" for none), the two-way ANOVA
// A, B and a list per table cell row by row ("-" for none).
// Prints code=N and a `row ID LABEL VALUE` line per result row; false for
// a malformed line.
bool RunWizardProbeLine(const std::vector<std::string>& words);
