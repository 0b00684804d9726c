// The Variable Manager's test data (the commands of its debug menu, which
// the calculator never offers because its debug flag stays clear; tests and
// `qvprobe mcs testdata` reach them): the data set of folders, numbers,
// lists, matrices, programs and functions, the application-data and other
// items of the current folder, filling main memory, and the large list.
#pragma once

#include <cstdint>

// The data set; the single creations' results are combined (0 when every
// one succeeded).
int32_t BuildTestDataSet();
// "Mem1" to "Mem3" (type 78), "String" (type 5), "OA" (type 32) and "OB"
// (type 96) in the current folder.
int32_t BuildOtherItems();
// Lists of 500 numbers named "Full" and four hexadecimal digits of a
// counter in the current folder until one cannot be made, or the counter
// reaches FFFF: how many were made.
uint32_t FillMainMemory();
// "BigVal" in "main": a list of 60-byte strings, trying 10999 elements and
// one fewer after each refusal; the count made (0 when none could be).
uint32_t MakeBigList();
