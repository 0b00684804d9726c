// What the module window asks of its x-y graph window: opening it beside
// the sheet, whether it is open and holds points, and commands posted to
// it.
#pragma once

#include <cstdint>

class PicturePlotModuleWindow;

// The x-y graph window (kind 0) over the owner's plot data, shown beside
// the sheet, which keeps the focus; an open one is closed first. Only a
// sheet in the frame's first place opens it (not a notebook's strip). Bit 0 of
// flags: no first frame is loaded. Other kinds belong to the t-x/t-y
// window.
void OpenPicturePlotGraphWindow(PicturePlotModuleWindow* owner, int32_t kind, uint32_t flags);
bool PicturePlotGraphOpen(const PicturePlotModuleWindow* owner);
// The x-y graph window draws at least one point.
bool PicturePlotGraphHoldsPoints(const PicturePlotModuleWindow* owner);
// The open x-y graph window's graph cursor removed (the sheet has taken
// the focus).
void RemovePicturePlotGraphCursor(const PicturePlotModuleWindow* owner);
// The sheet has taken the focus during playback: the open x-y graph window
// goes back to plotting.
void LeavePicturePlotGraphPlayback(const PicturePlotModuleWindow* owner);
// A new picture: the open x-y graph window shows it with its view fitted to
// the picture's own View Window, and the owner keeps that view.
void FitPicturePlotGraphToPicture(PicturePlotModuleWindow* owner);
// The command (its data word the signal) posted to the open graph window.
void PostPicturePlotGraphCommand(PicturePlotModuleWindow* owner, uint16_t command, int32_t data);
// The owner has plotted again after the graph window's Clear All: the
// graph window draws its graph once.
void PicturePlotGraphOwnerPlotDone(const PicturePlotModuleWindow* owner);
