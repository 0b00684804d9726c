// Which variables get sliders: the free variables of the owner's selected
// functions (20 a graph sheet, or the Conics equation "ConicsEq"), less the
// independent variable of each kind of graph, handed out one new name at a
// time in function order with the colour of its slider; and the sorted,
// distinct candidate names the slider variables dialog lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/graphwindow/graph_app_services.h"

class QVFloatSliderWindowMain;

// Picture Plot's functions while its window (kind 243) is the frame's
// active one: the expression text of a function number; false when not
// found. The default (until Picture Plot is built) finds none.
using PicturePlotFunctionTextFn = bool (*)(int32_t number, std::string* text, GraphFunctionInfo* info);
void SetPicturePlotFunctionSource(PicturePlotFunctionTextFn source);

inline constexpr uint16_t kSliderOwnerGraph = 0, kSliderOwnerConics = 1;
inline constexpr uint16_t kSliderColourShared = 0xFDEF;

// The texts (two for a parametric function) and the info of function
// number; 0 found, -1 not found.
int32_t GetSliderSourceFunction(uint16_t ownerKind, int32_t number, std::string texts[2], GraphFunctionInfo* info);
// The frame shows the Conics editor (as the application tells) or a Conics
// graph.
bool IsConicsContext();
// Whether a variable may get a slider in a graph of the type (0: the graph
// type of the setup): every name but the independent variable (x; y for x=
// and in a Conics context; t for parametric; theta for polar).
bool IsSliderCandidateName(const char* name, uint16_t typeCode);
// The candidate names of a token text as "a,b," into list: 0 or the
// kernel's or storage's code.
int32_t CollectExpressionVariables(const char* tokens, std::string* list, uint16_t typeCode);
// The next name of list that is a candidate and (add) not yet taken: it is
// added to taken and list becomes it; (check) equal to taken. False when
// none is left.
bool NextNewListName(std::string& list, std::string& taken, bool add);
// The next new variable from function index on: 0 found (name, colour;
// index stays at its function), 1 no more, else an error code.
int32_t FindNextSliderVariable(uint16_t ownerKind, std::string* name, std::string& taken, uint16_t* colour,
                               int16_t sheet, int32_t& index, bool check);
// The slider colour of a function colour.
uint16_t SliderColourOf(uint16_t functionColour);
// The sheet the sliders look at: 0 with Picture Plot, else "Graph2D"'s
// first byte (signed).
int8_t GetGraphSheetNumber();
// Every candidate of the current sheet's selected functions (duplicates
// kept): 0, -1 without a sheet, or an error code.
int32_t CollectSliderCandidates(uint16_t ownerKind, std::string* list);
// The distinct names of a list of at most 8 bytes, sorted byte by byte.
std::vector<std::string> BuildSortedNameArray(const std::string& list);
// The Conics equation with the current values of its slider variables, as
// Dynamic Graph draws it: "approx(" + the text of "ConicsEq" + "|" name "="
// value for each candidate in the order FindNextSliderVariable finds them
// (at most 20, their values read from folder in full display form, a
// variable without a number value left out) + ")". Empty without an
// equation or when a walk fails.
std::string ConicsSliderExpression(const char* folder);
