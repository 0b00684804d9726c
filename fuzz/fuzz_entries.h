// Fuzz entry points, one per reader of untrusted files. Each takes any bytes,
// feeds them to the reader as a file and aborts only when the reader breaks
// its own promises (a loaded state that cannot be saved and loaded again).
// The libFuzzer targets and the test suite's fixed-count runs both call them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts what the document readers need once, as the program does: the
// system shell, main memory and the algebra kernel (through which every
// formula of a document is read); aborts when the kernel cannot run.
void StartFuzzKernel();

int FuzzStateFile(const uint8_t* data, size_t size);
int FuzzMemoryImage(const uint8_t* data, size_t size);
// The LZ77 decoder over any bytes (read in sizes taken from the input), and
// the encoder's round trip of the same bytes.
int FuzzStreamCodec(const uint8_t* data, size_t size);
// The object-stream reader with a factory of documents that own children
// and link to each other; what it reads must write and read back the same.
int FuzzObjectStream(const uint8_t* data, size_t size);
// The framework document's reader: linked objects under a count of any size
// (the reading ends at the first failed object); what it reads must write and
// read back the same.
int FuzzDocumentLinks(const uint8_t* data, size_t size);
// The exchange-file reader: what passes the import check builds again into
// the same record, and imports into main memory store exactly its data.
int FuzzExchangeFile(const uint8_t* data, size_t size);
// The picture and bitmap loader and section readers: a loaded bitmap always
// fits its dimensions, and failures give the loader's codes.
int FuzzPictureFile(const uint8_t* data, size_t size);
// The CSV field reader under both formats: fields move forward and never
// grow past twice the input; their CSV text is never longer than the field.
int FuzzCsvReader(const uint8_t* data, size_t size);
// The stored form of math objects (formulas in clipboards, notebooks and
// documents): what it reads writes bytes that read back to the same bytes.
int FuzzMathObject(const uint8_t* data, size_t size);
// A stored formula as the calculator shows it: read, its linear text
// written, laid out and drawn in a math editor; never a crash.
int FuzzShownFormula(const uint8_t* data, size_t size);
// The desktop's PNG reader: a picture read fits its size and the limits and
// reads back the same once written again.
int FuzzPngPicture(const uint8_t* data, size_t size);
// The calculator clipboard's stored form ("ClipData"): what it reads writes
// bytes that read back.
int FuzzClipData(const uint8_t* data, size_t size);

// The View Window from any stored values (eleven 12-byte numbers and two
// flags): read and loaded for plotting, answering only its codes.
int FuzzViewWindow(const uint8_t* data, size_t size);

// A graph memory from any bytes: checked for room and recalled, answering
// only 0, 1, 4 and 32. GraphMemoryFuzzSeed is a good one with a function and
// a parametric pair.
int FuzzGraphMemory(const uint8_t* data, size_t size);
std::string GraphMemoryFuzzSeed();
// A graph-function item from any bytes, looked up by number.
int FuzzGraphFunctionItem(const uint8_t* data, size_t size);

// The Probability window's stored body: blocks of entries or 366 with the
// window unchanged; what it reads writes a body that reads back the same.
int FuzzProbabilityBody(const uint8_t* data, size_t size);
// A geometry object list from any bytes, read with the geometry factory as a
// Geometry document reads it: what it keeps writes bytes that read back to
// the same bytes. GeometryListFuzzSeed is a list of several relation classes.
int FuzzGeometryList(const uint8_t* data, size_t size);
std::string GeometryListFuzzSeed();
// Saved figures as list forms: segments with both kinds of congruence mark,
// and a circle, a segment and a reflection.
std::vector<std::string> GeometryFigureFuzzSeeds();

// MathML from the host clipboard (UTF-8 bytes), through the content and the
// presentation reader as Paste Special tries them: a formula or nothing,
// never a crash or a hang (nesting and rows are bounded).
int FuzzMathMLPaste(const uint8_t* data, size_t size);
std::string MathMLPasteFuzzSeed();

// A decimal array's stored form from any bytes: a failed read leaves it
// empty; what it reads writes bytes that read back to the same array.
int FuzzObcdArray(const uint8_t* data, size_t size);

// The Differential Equation Graph's stored document from any bytes: never a
// crash; a document read without error keeps its limits and writes bytes
// that read back the same. FieldDocumentFuzzSeed is a stored system with a
// condition.
int FuzzFieldDocument(const uint8_t* data, size_t size);
std::string FieldDocumentFuzzSeed();

// The slider records and "SLD_INFO" from any bytes: a record read without
// error is usable, and the slider windows built from them show, step, draw
// and close. SliderRecordsFuzzSeed is a set of good records.
int FuzzSliderRecords(const uint8_t* data, size_t size);
std::string SliderRecordsFuzzSeed();

// The chart settings record of a stored sheet read from the bytes, written
// again and read back. ChartSettingsFuzzSeed is a record with regressions,
// column series and bins.
int FuzzChartSettings(const uint8_t* data, size_t size);
std::string ChartSettingsFuzzSeed();

// The Picture Plot document ("PictSave"): what it reads writes bytes that read
// back to the same bytes; a failed read hands no sheet over.
// PictDocumentFuzzSeed is a document with a path, times and two formulas.
int FuzzPictDocument(const uint8_t* data, size_t size);
std::string PictDocumentFuzzSeed();
// A picture's data block that may carry a Picture Plot document ("0100", a
// count, the document): the count stays inside the block and the document
// reads as FuzzPictDocument's. EmbeddedSheetFuzzSeed carries the seed above.
int FuzzEmbeddedSheet(const uint8_t* data, size_t size);
std::string EmbeddedSheetFuzzSeed();
