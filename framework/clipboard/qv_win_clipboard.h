// The bridge between the calculator clipboard and the host's clipboard.
// Towards the host a calculator clipboard goes out as Unicode text (CR line
// ends as CR LF), as MathML text when asked, and as a 1-bit picture: each
// time a widget installs a new clipboard with export, and on the host's Copy
// Special commands. From the host, QVWinClipboard offers the host clipboard's
// content for the time of a Paste Special; it holds nothing itself and asks
// the host clipboard at every question. Every operation opens and closes the
// host clipboard itself; nothing is reported to the user.
#pragma once

#include <cstdint>
#include <string>

#include "framework/clipboard/qv_clipboard.h"
#include "platform/desktop/host_clipboard.h"

class PegThing;

// Host commands of the Edit menu's Copy Special and Paste Special entries.
enum : uint16_t {
  kCmdCopySpecialUnicode = 33034,
  kCmdCopySpecialContent = 33025,
  kCmdCopySpecialPresentation = 33026,
  kCmdCopySpecialCombined = 33027,
  kCmdPasteSpecial = 32832,
};

// Export modes: text only, MathML content, presentation, or both.
enum : int { kExportText = 0, kExportContent = 1, kExportPresentation = 2, kExportCombined = 3 };

class QVWinClipboard : public QVClipboard {
 public:
  // 0: text is there; 1: the text is MathML; 8: its calculator text holds
  // a line end; 11: a picture is there; others as the base.
  bool HasFormat(int format) const override;
  // Format 11 reads the host picture; the others as the base.
  void GetData(void* out, int format) const override;
  using QVClipboard::GetText;
  // The host text as calculator text; out is unchanged when there is none.
  void GetText(QVString& out) const override;
  // The host text parsed as MathML; out is unchanged when it is not MathML.
  void GetMathInput(QVCountedRef& out) const override;
};

// The calculator text of a desktop's UTF-16 text: CR LF, a lone LF and a
// lone CR each end a line (one CR); tabs stay; a character the calculator
// lacks becomes its substitute character (0xEE98); a NUL ends the text.
// True when a NUL ended it. A text past what a calculator text holds is
// cut (*cut set, when given).
bool TextFromUnicode(QVString& out, const std::u16string& text, bool* cut = nullptr);
// A new text clipboard with the host's Unicode text, or null: also when
// its calculator text would pass what a calculator text holds (*tooLong
// set, when given).
QVTextClipboard* ReadWindowsUnicodeText(bool* tooLong = nullptr);
// True when the host clipboard holds text, MathML or a picture.
bool WindowsClipboardHasUsableData();

// On the open host clipboard: the text with CR expanded to CR LF, as Unicode.
bool PutUnicodeText(QVString& text);
// Empties the host clipboard and puts the text (null: the empty text).
bool CopyTextToWindowsClipboard(const char* text);
// The clipboard's text (format 9 normalised line by line); false when empty.
bool PutClipboardText(bool emptyFirst, const QVClipboard& clipboard);
// The clipboard's math input as MathML of the mode; false without one.
bool PutMathML(int mode, const QVClipboard& clipboard, bool emptyFirst);
// The clipboard's picture (format 11); false without one.
bool PutBitmapOnWindows(const QVClipboard& clipboard, bool emptyFirst);
// Text or MathML, then the picture; true when both steps succeeded.
bool WriteClipboardToWindows(const QVClipboard* clipboard, int mode);
bool ExportClipboardToWindows(const QVClipboard* clipboard, bool mathML);
// What the focused widget would copy, written in the mode; the calculator
// clipboard is left as it was. False without a focus.
bool CopyFocusToWindows(int mode);
// Offers the host clipboard to the focused widget as a paste (message 35).
void PasteSpecial();

// The host clipboard's text as a new text clipboard when it differs from
// the last text this program put there or took from there; else null.
// Its lines and characters as TextFromUnicode reads them. A text too long
// for a calculator text is null with *tooLong set (when given), and stays
// new for the next paste.
QVTextClipboard* ImportNewerHostText(bool* tooLong = nullptr);
// The host clipboard's picture as a new picture clipboard when it differs
// from the last picture this program put there or took from there; else
// null.
QVBitmapClipboard* ImportNewerHostPicture();
// Why the host clipboard's text or picture, another program's, could not
// be taken (no answer, too large, a picture refused); kNone when nothing
// was refused.
platform::OfferRefusal HostRefusedOffer();
// The clipboard a paste takes: the host's newer text, else its newer
// picture (each becomes the calculator's clipboard), else an empty
// clipboard while the host holds what could not be taken (the user told
// why), else the calculator's own; null without a presentation manager.
PegClipboard* ClipboardForPaste();
// The empty clipboard ClipboardForPaste answers while the host holds what
// could not be taken: a paste that gets it is over, the user told why.
PegClipboard* RefusedOfferClipboard();

// Installs the calculator's text clipboard and the export in the kit.
void InstallClipboardBridge();
