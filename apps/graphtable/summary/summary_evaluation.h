// Folder apps/graphtable/summary: the summary (variation) table of a
// function and the automatic View Window derived from it — the kernel
// queries of the analysis, the table builder with its record "summary", the
// y range by sampling and the summary table window. It calls the records
// and dialogs folders, the graph window layer, the framework and the kernel.
//
// The kernel queries of the summary analysis: a text typed as the user
// would type it, evaluated with x and y kept symbolic, read back as its
// display text; and the point evaluations of a text as a function of x
// (the parsed image and a typed text's tokens are the table's,
// plot/table/function_image.h).
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "plot/table/function_image.h"

namespace graphtable {

inline constexpr int32_t kSummaryBreak = 1;
inline constexpr int32_t kSummaryNoMemory = 4;
inline constexpr int32_t kSummaryCantSolve = 27;
// The error code of the "no value" number.
inline constexpr uint32_t kSummaryNoValue = 3;

// Evaluates the query text (calculator text, display form) with x and y
// bound symbolic; internal wraps it in the kernel's internal evaluation (the
// derivative, solve and value queries). 0 with *out the result's display
// text, or the kernel's code (1 for a Break) with *out empty.
int32_t EvaluateSummaryQuery(const std::string& text, bool internal, std::string* out);
// The query's number as the kernel evaluates it: 0 with *out the value
// (finite, undefined, an infinity), or the code (an error, a truth value or
// a result that is no number gives 27).
int32_t EvaluateSummaryQueryNumber(const std::string& text, OBCD* out);

// The text's value as a function of x at x: the error value of the code and
// *status the code on failure, else *status 0 (status may be null).
OBCD EvaluateTextAt(const std::string& text, const OBCD& x, int32_t* status);
// At x = 0: the number of a number text such as π/2.
OBCD EvaluateTextAtZero(const std::string& text, int32_t* status);
OBCD EvaluateTextValueAt(const std::string& text, const OBCD& x);
OBCD EvaluateTextValue(const std::string& text);

// 1 when f is real at x (the text of a number), also after a Break; else 0.
int32_t IsRealAt(const std::string& f, const std::string& xText);
// Seven halvings between lo and hi. mode 0 finds the left edge of f's real
// part (lo not real, hi real) and writes it into *hi; mode 1 the right edge
// into *lo. 1 when a real midpoint was met, else 0 and nothing written.
int32_t BisectRealBoundary(const std::string& f, OBCD* lo, OBCD* hi, int32_t mode);
// The first point of a 16-part grid between a and b (1/2, 1/4, 3/4, 1/8 ...)
// where f is real: 1 with *p, else 0.
int32_t FindRealPoint(const std::string& f, const OBCD& a, const OBCD& b, OBCD* p);

// A number's text with all 15 digits, as a query text takes it.
std::string FullNumberText(const OBCD& x);
// Whether the token text of a typed text holds the two-byte token.
bool TokenTextHolds(const std::string& tokens, uint16_t token);

}  // namespace graphtable
