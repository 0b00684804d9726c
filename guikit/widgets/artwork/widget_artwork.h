// Folder guikit/widgets/artwork: the pictures the widgets draw, our own,
// made in code. It calls only the kit's screen.
//
// The pictures the widgets draw: our own simple artwork, made in code once
// at the sizes and in the main colours the widgets need (option marks, the
// tool-bar faces, the close, system, maximize and minimize pictures, the
// submenu arrow, the list picture of menu items and the resize grip).
// Every picture is shared; 16-bit pictures use the kit's transparent colour.
#pragma once

#include "guikit/screen/peg_bitmap.h"

enum class OptionMark { kCheck, kRadio };

// 24 x 24: a check box (checked or not) or a radio disc (dotted or not), in
// the enabled or the disabled look; the mark fills the middle 18 x 18.
const PegBitmap* OptionMarkImage(OptionMark kind, bool on, bool enabled);
// 41 x 36: the tool-bar button face, normal or pressed.
const PegBitmap* ToolbarFaceImage(bool pressed);
// 24 x 24: the close button of title bars, normal or pressed.
const PegBitmap* CloseButtonImage(bool pressed);
// 16 x 16 pictures of the title bar's system, maximize and minimize buttons.
PegBitmap* SystemMenuImage();
PegBitmap* MaximizeImage();
PegBitmap* MinimizeImage();
// 7 x 11, one bit: the solid right-pointing submenu arrow; its ink is set by
// the caller before drawing.
PegBitmap* SubmenuArrowImage();
// 18 x 18: the picture of menu items whose text starts with 0xFF 0xFF.
const PegBitmap* ListPictureImage();
// 13 x 13: the resize grip of status bars.
const PegBitmap* ResizeGripImage();
// 24 x 24: the face of a scroll bar's arrow button, normal or pressed.
const PegBitmap* ScrollArrowFaceImage(bool pressed);
// 8 x 8, one bit: the solid arrow triangle of arrow id 900 (up), 901 (down),
// 902 (left) or 903 (right); its ink is set by the caller before drawing.
PegBitmap* ScrollArrowGlyph(uint16_t arrow_id);
// 25 x 26: the background of a combo box's open button, normal or pressed.
const PegBitmap* ComboButtonImage(bool pressed);
// Spin-button arrows on the kit's transparent colour: 11 x 6 solid black
// triangles (up 1010, down 1011) and 24 x 24 framed white squares with a
// black triangle (left 1012, right 1013).
PegBitmap* SpinArrowImage(uint16_t arrow_id);
// 32 x 24: the face of a tab spin arrow, normal (near-white with a light
// grey bevel) or pressed (saturated blue, darker at its edges).
PegBitmap* SpinFaceImage(bool pressed);
// 24 x 24: the menu bar's close button, a rounded square with a diagonal
// cross: normal (near-white, grey cross), highlighted (bright blue, black
// cross) or disabled (pale grey, faint cross).
enum class MenuCloseFace { kNormal, kHighlighted, kDisabled };
const PegBitmap* MenuCloseImage(MenuCloseFace face);
// 63 x height (36 or 31): a tab of a tab column, open toward the page on its
// right (or, mirrored, on its left); the current tab white, the others grey.
const PegBitmap* ColumnTabImage(bool current, int height, bool mirrored);
// Backgrounds of the drop-down button's parts and of its grid's cells,
// normal or highlighted: the icon part 39 x 36, the arrow part 24 x 36, a
// grid cell 41 x 36.
enum class DropDownPart { kIcon, kArrow, kCell };
const PegBitmap* DropDownBackground(DropDownPart part, bool highlighted);
// 17 x 22, one bit: the drop-down button's down arrow; its ink is set by the
// caller before drawing.
PegBitmap* DropDownArrowImage();
// 32 x 21: the faces of a line edit's copy and paste buttons, normal (a
// near-white face with a grey rim) or pressed (blue): copy shows two
// overlapping sheets, paste a clipboard with a sheet on it.
const PegBitmap* CopyButtonImage(bool pressed);
const PegBitmap* PasteButtonImage(bool pressed);
