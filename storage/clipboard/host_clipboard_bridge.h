// The calculator clipboard's bridge to the host clipboard: the format test
// and the conversions that the framework's bridge clipboard calls. Text,
// MathML text and 1-bit pictures are read from the host clipboard, pictures
// written to it, and calculator text (CR line ends, two-byte characters led
// by 0xEC to 0xEE) converted to and from the host's lines. Every operation
// opens and closes the host clipboard itself, except WriteWindowsBitmap,
// which the export calls between its own open and close. Nothing is shown
// to the user: a clipboard that cannot be opened, or holds no data of the
// format, gives false.
#pragma once

#include <string>

#include "platform/desktop/host_clipboard.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/bitmap_record.h"

// Opens the host clipboard for the life of the object.
class OpenHostClipboard {
 public:
  OpenHostClipboard() : clipboard_(platform::CurrentHostClipboard()), open_(clipboard_.Open()) {}
  ~OpenHostClipboard() {
    if (open_) clipboard_.Close();
  }
  OpenHostClipboard(const OpenHostClipboard&) = delete;
  OpenHostClipboard& operator=(const OpenHostClipboard&) = delete;
  bool IsOpen() const { return open_; }
  platform::HostClipboard* operator->() { return &clipboard_; }

 private:
  platform::HostClipboard& clipboard_;
  bool open_;
};

// Calculator clipboard formats.
inline constexpr int kClipFormatText = 0;
inline constexpr int kClipFormatFormula = 1;
inline constexpr int kClipFormatMultiLineText = 8;
inline constexpr int kClipFormatPicture = 11;

// 0: text is there; 1: HasWindowsMathML; 8: the converted text holds a CR
// or LF (second bytes of two-byte characters stepped over); 11: a picture
// is there; any other format: baseAnswer (the calculator clipboard's own).
bool WinClipboardHasFormat(int format, bool baseAnswer);

// The host clipboard's text is UTF-8: to UTF-16 (a malformed sequence gives
// U+FFFD) and back (a lone surrogate gives U+FFFD).
std::u16string HostTextToUtf16(const std::string& text);
std::string Utf16ToHostText(const std::u16string& text);

// A copy of host text for the calculator: a tab becomes a blank, CR LF
// becomes CR, a two-byte character is copied whole (a final lone lead byte
// is dropped); the copy ends at a NUL.
std::string WindowsTextToCalcText(const std::string& text);
// The host clipboard's text converted; false when the clipboard cannot be
// opened or holds no text.
bool ReadWindowsText(std::string* out);
// The host text parses as content MathML or, failing that, presentation MathML.
bool HasWindowsMathML();
// The parsed formula (owned by the caller), or null.
void* ReadWindowsMathML();
// The host picture as a calculator bitmap (1 bit a pixel, a set bit black);
// false without one.
bool ReadWindowsBitmap(QVBitmapRecord* out);
// Metafiles: the host clipboard has none, so always false.
bool ReadWindowsMetafile(QVBitmapRecord* out);
// Puts picture (null: the clipboard object has no picture, false) on the
// open host clipboard, emptying it first when asked.
bool WriteWindowsBitmap(const QVBitmapRecord* picture, bool emptyFirst);

// Every CR becomes CR LF; false (the string unchanged) when the result
// would pass the string's length limit.
bool CalcTextToWindowsLines(QVString& text);
// Every CR LF becomes CR, in place.
void WindowsLinesToCalcText(QVString& text);
// Each line through the normalising print, joined again with CR.
void NormaliseTextLines(QVString& text);
