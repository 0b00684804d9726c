// Folder plot/graphwindow/picture: the background picture under the graphs
// and its fade — the picture's name items, loading, Save Picture and the
// Program's picture commands, the fade level and the Fade I/O slider. It
// calls the graph window, the plot engine, the flash drive's picture files
// and the framework.
//
// The graph window's background picture: a picture file of the flash drive
// shown under the graphs, its folder and file name kept in the "system"
// items "PICT_FLD" and "PICT_FIL" (calculator text, 264 bytes, type 5;
// "PICT_FLD" absent for the root folder) so that it comes back whenever the
// window is rebuilt, a View Window it may carry, and the plot area saved as
// a picture file (Save Picture, StoPict).
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

class GraphWindow;
struct PegBitmap;
struct ViewWindowRecord;

constexpr uint32_t kPictureNameBytes = 264;
constexpr uint32_t kPictureUndefined = 65;  // "Undefined Variable": no such file
constexpr uint32_t kPictureNoWindow = 32;

// ---- the items ----
// Both names read (each item whole, at most 264 bytes; a longer or absent
// item reads as empty); 32 when either pointer is null, else the last
// read's code.
uint32_t ReadPictureSetting(std::string* folder, std::string* file);
// Whether both items can be written for the new names: 4 when main memory
// is short.
uint32_t CheckPictureSettingRoom(const std::string& folder, const std::string& file);
// The items written for a shown picture ("PICT_FLD" only for a folder);
// 0 or the first storage code.
int32_t WritePictureSetting(const std::string& folder, const std::string& file);

// ---- paths ----
// "\\fls0\" + folder + "\" + file (only the file for the root folder),
// widened; empty when the text with its terminator passes 256 bytes.
std::u16string GraphPicturePath(const std::string& folder, const std::string& file);
// Whether the file is on the flash drive.
bool FlashFileExists(const std::string& folder, const std::string& file);
// The window remembers the picture's path.
void BuildGraphPicturePath(GraphWindow& window, const std::string& folder, const std::string& file);

// ---- finding the window ----
// The frame's active window, else its other window, when it is a graph
// window; null otherwise.
GraphWindow* FindFrameGraphWindow();

// ---- reading ----
struct PictureBitmap;
// A new bitmap of the size (the screen's) holding the picture's pixels
// stretched to it, nearest pixel; null without a screen or pixels.
PegBitmap* StretchPictureBitmap(const PictureBitmap& source, int width, int height);
struct GraphPictureView {
  OBCD values[11];
  bool present = false, xLog = false, yLog = false;
};
// Reads the picture at the fade level into a new bitmap of the layer size
// (stretched to it, the View Window widened on the axis with the larger
// fill factor); without a View Window in the file, view gets the current
// one. 0 with *picture set (the caller owns it), else the reader's code.
uint32_t OpenPictureForGraph(GraphWindow& window, const std::u16string& path, uint32_t fadeLevel,
                             PegBitmap** picture, ViewWindowRecord* view, bool* hasView, bool* xLog, bool* yLog);
// The picture read again at a new level (Fade I/O): 0 or the reader's code.
uint32_t ReloadPictureAtFadeLevel(GraphWindow& window, uint32_t fadeLevel);
// Widens [a, b] about its centre by num / den (a logarithmic axis in
// decades); num = den changes nothing.
void ZoomRangeAboutCentre(OBCD& a, OBCD& b, double num, double den, bool logarithmic);

// ---- loading (the bookkeeping with the fall-back to the previous picture) ----
uint32_t LoadGraphPicture(GraphWindow& window, const std::string& file, const std::string& folder, uint32_t fadeLevel,
                          bool takeViewWindow, bool* reportError, bool loadOnly);
// RclPict: ".q2p" appended unless present in any case; 65 when the file is
// missing (nothing touched), else 0 (a load error shown).
uint32_t LoadGraphPictureForProgram(const char* folder, const char* file, GraphWindow* window);
// The stored picture shown again when the window is rebuilt: 0 or the
// load's code; an empty "PICT_FIL" does nothing.
uint32_t ReloadGraphPicture(GraphWindow& window);

// ---- forgetting ----
// ClrPict and SetBG: the window's picture cleared (through a posted
// notification), or the items deleted when no graph window is shown.
void ClearGraphPictureForProgram();

// ---- saving ----
// The plot area saved as a picture file with the View Window; 0 or the
// writer's code (nothing written for a path past 256 bytes).
int32_t SaveScreenPicture(const std::string& file, const std::string& folder, bool fullHeight, int32_t topRow,
                          int32_t bottomRow, bool lowerBy23);
// StoPict: ".q2p" appended unless present; 0 or the writer's code (32
// without a graph window).
int32_t StorePictureForProgram(const char* folder, const char* file, GraphWindow* window);
// The row offset of a half-height save inside the full plot frame.
int32_t HalfHeightSaveRowOffset();
