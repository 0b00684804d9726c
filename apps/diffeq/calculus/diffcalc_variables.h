// Folder apps/diffeq/calculus: the interactive differential calculus
// (application index 9, "DIFFCALC"). Its state lives in main-memory
// variables whose names begin with "iadc"; this header names them and holds
// the small typed functions through which every window of the application
// reads, writes and deletes them. A missing variable is never an error for a
// reader: texts read as empty, numbers and integers take the caller's
// fallback, records read as zeros.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

inline constexpr const char* kSystemFolder = "system";
inline constexpr const char* kWorkFolder = "@APLWORK";

// In "system": the three functions of the Function page.
inline constexpr const char* kFunctionVariable = "iadcfunc";
inline constexpr const char* kPredictedVariable = "iadcdete";
inline constexpr const char* kRegressionVariable = "iadcregr";
// In "@APLWORK": the secant through D and E, as text or "Undefined".
inline constexpr const char* kSecantVariable = "iadceqsc";
// The points D (x in "system", y in "@APLWORK") and E.
inline constexpr const char* kPointDxVariable = "iadccddx";
inline constexpr const char* kPointDyVariable = "iadccddy";
inline constexpr const char* kPointExVariable = "iadccdex";
inline constexpr const char* kPointEyVariable = "iadccdey";
// In "system": the derivative page's table and slope lists.
inline constexpr const char* kSlopeTableVariable = "iadctble";
inline constexpr const char* kSlopeXVariable = "iadctblx";
inline constexpr const char* kSlopeYVariable = "iadctbly";
// In "system": the derivative-trace page's table, graph choice and range.
inline constexpr const char* kTraceTableVariable = "iadctblt";
inline constexpr const char* kTraceGraphsVariable = "iadctcng";
inline constexpr const char* kTraceStartVariable = "iadctist";
inline constexpr const char* kTraceEndVariable = "iadctied";
inline constexpr const char* kTracePitchVariable = "iadctipt";
// In "@APLWORK": the current trace value, the page's View Window record and
// the function the trace range was set for.
inline constexpr const char* kTraceCurrentVariable = "iadctcur";
inline constexpr const char* kTraceViewVariable = "iadctvew";
inline constexpr const char* kTraceFunctionVariable = "iadctofx";

// Item types of the variables.
inline constexpr uint8_t kNumberItemType = 1;
inline constexpr uint8_t kIntegerItemType = 3;
inline constexpr uint8_t kTextItemType = 5;
inline constexpr uint8_t kViewRecordItemType = 22;
inline constexpr uint32_t kViewRecordSize = 132;

// The item's text (at most its size, up to its first NUL); empty for a
// missing item or one that is not a text. The look-up's code (48 missing).
int32_t ReadTextVariable(const char* folder, const char* name, QVString& out);
// The text and its NUL in an item of the text's length plus 4 rounded down
// to a multiple of 4; a larger existing item keeps its size, a smaller one
// grows (and keeps its old text when memory runs short), an item of another
// type is made anew. The last main-memory code.
int32_t StoreTextVariable(const char* folder, const char* name, const QVString& text);
int32_t StoreNumberVariable(const char* folder, const char* name, const OBCD& value);
// The number item's value; the read's code.
int32_t ReadNumberVariable(const char* folder, const char* name, OBCD& out);
// The value, or fallback when the item is missing or not a number; with
// storeBack the value is stored and that store's code is the answer.
int32_t ReadNumberVariableOr(const char* folder, const char* name, OBCD& out, const OBCD& fallback, bool storeBack);
// A 32-bit integer, most significant byte first, in an item of type 3.
int32_t StoreIntegerVariable(const char* folder, const char* name, int32_t value);
int32_t ReadIntegerVariableOr(const char* folder, const char* name, int32_t& out, int32_t fallback, bool storeBack);
// The 132-byte View Window record of an item of type 22.
int32_t StoreViewRecordVariable(const char* folder, const char* name, const uint8_t record[kViewRecordSize]);
// Zeros, then the item's first bytes (up to 132).
int32_t ReadViewRecordVariable(const char* folder, const char* name, uint8_t record[kViewRecordSize]);
void DeleteSystemVariable(const char* name);
void DeleteWorkVariable(const char* name);
// The calculator error to show for a failed store: memory shortages become
// 4 ("Insufficient Memory").
int32_t StoreErrorToMessageCode(int32_t code);

// The five variables that depend on f(x), deleted in this order when f
// changes: "iadccddx", "iadccdex", "iadctblx", "iadctbly", "iadctble".
void DeleteFunctionDependents();
// The trace range and the function it was set for, deleted at the end of
// the application: "iadctist", "iadctied", "iadctipt", "iadctofx".
void DeleteTraceRange();

}  // namespace diffcalc
