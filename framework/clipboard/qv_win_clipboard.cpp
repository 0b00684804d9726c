// The bridge between the calculator clipboard and the host clipboard.
#include "framework/clipboard/qv_win_clipboard.h"

#include <memory>
#include <new>

#include "framework/clipboard/clipboard_capture.h"
#include "framework/dialogs/calc_error_message.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "mathml/unicode_converter.h"
#include "platform/desktop/host_clipboard.h"
#include "storage/clipboard/clipboard_services.h"
#include "storage/clipboard/host_clipboard_bridge.h"
#include "storage/messages/message_box.h"

namespace {

// The clipboard's math input: format 9 first, then format 1.
bool TakeMathInput(const QVClipboard& clipboard, QVCountedRef& math) {
  if (clipboard.HasFormat(kClipMultiLineMath))
    clipboard.GetData(&math, kClipMultiLineMath);
  else if (clipboard.HasFormat(kClipMathInput))
    clipboard.GetMathInput(math);
  return math.Raw() != nullptr;
}

// The host text last exchanged with the host clipboard.
std::string& LastHostText() {
  static std::string text;
  return text;
}

// The host picture last exchanged with the host clipboard (put there with a
// copy or taken from there); empty pixels: none yet.
QVBitmapRecord& LastHostPicture() {
  static QVBitmapRecord picture;
  return picture;
}

// The error codes of a paste refused: "Too Long String" (a desktop text
// past what this program takes) and "Invalid Data Type" (a desktop picture
// that cannot be read, a kept clipboard that cannot be read).
constexpr int32_t kRefusedTooLong = 128;
constexpr int32_t kRefusedData = 32;
constexpr uint32_t kPasteTitleMessage = 46;

bool SamePicture(const QVBitmapRecord& a, const QVBitmapRecord& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A host text whose calculator text would pass what a calculator text
// holds cannot be pasted whole anywhere: it is not read (a calculator
// character takes at least a third of its UTF-8 bytes, so a much longer
// text is known too long before its conversion), and the paste refuses it
// whole.
bool CalcTextOfHostText(const std::string& text, QVString& calc) {
  if (text.size() > 3 * static_cast<size_t>(QVString::kMaxBytes) + 3) return false;
  bool cut = false;
  TextFromUnicode(calc, HostTextToUtf16(text), &cut);
  return !cut;
}

PegClipboard* MakeTextClipboard(const char* text) { return new QVTextClipboard(text != nullptr ? text : ""); }

// The host clipboard's text is what this program put there: a later paste
// keeps the calculator's own clipboard (a formula stays a formula) until
// the desktop's text changes.
void RememberHostText() {
  OpenHostClipboard clipboard;
  std::string text;
  if (clipboard.IsOpen() && clipboard->HasText() && clipboard->ReadText(&text)) LastHostText() = text;
}

void ExportKitClipboard(PegClipboard* clipboard) {
  if (auto* own = dynamic_cast<QVClipboard*>(clipboard)) {
    ExportClipboardToWindows(own, false);
    RememberHostText();
    return;
  }
  if (clipboard != nullptr && clipboard->HasFormat(kClipText)) {
    const QVTextClipboard text(clipboard->GetText().c_str());
    ExportClipboardToWindows(&text, false);
    RememberHostText();
  }
}

// MathML markup on the host clipboard is pasted as a formula or not at
// all: a text that the MathML readers refuse (malformed or hostile) is not
// offered as plain text either.
// A desktop text holding a NUL is taken up to it: the user is told that the
// rest was not, as Open CSV tells of a file.
void TellTextEndsAtNul(const std::string& text) {
  if (text.find('\0') == std::string::npos) return;
  const char* title = kit_shell::GetMessageText(kPasteTitleMessage);
  RunMessageBox(title != nullptr ? title : "Paste", "The text was pasted only up to a NUL character.", 0);
}

bool HostTextIsMathML() {
  OpenHostClipboard clipboard;
  std::string text;
  if (!clipboard.IsOpen() || !clipboard->HasText() || !clipboard->ReadText(&text)) return false;
  return text.find("<math") != std::string::npos || text.find(":math") != std::string::npos;
}

}  // namespace

bool QVWinClipboard::HasFormat(int format) const {
  switch (format) {
    case kClipText:
      return WinClipboardHasFormat(kClipFormatText, false) && !HostTextIsMathML();
    case kClipMultiLineText: {
      if (!WinClipboardHasFormat(kClipFormatText, false) || HostTextIsMathML()) return false;
      QVString text;
      GetText(text);
      return ClipTextHasLineEnd(text.Text());
    }
    case kClipMathInput:
      return HasWindowsMathML();
    case kClipBitmap:
      return WinClipboardHasFormat(kClipFormatPicture, false);
    default:
      return QVClipboard::HasFormat(format);
  }
}

void QVWinClipboard::GetData(void* out, int format) const {
  if (format != kClipBitmap) {
    QVClipboard::GetData(out, format);
    return;
  }
  QVBitmapRecord record;
  if (out == nullptr || (!ReadWindowsBitmap(&record) && !ReadWindowsMetafile(&record))) return;
  QVBitmap& bitmap = *static_cast<QVBitmap*>(out);
  if (!bitmap.Create(record.width, record.height)) return;
  PegBitmap* plane = bitmap.Record();
  const uint32_t bytes = MonochromePlaneSize(*plane);
  for (uint32_t i = 0; i < bytes && i < record.pixels.size(); ++i) plane->data[i] = record.pixels[i];
}

void QVWinClipboard::GetText(QVString& out) const {
  if (HostTextIsMathML()) return;
  std::unique_ptr<QVTextClipboard> read(ReadWindowsUnicodeText());
  if (read) read->GetText(out);
}

void QVWinClipboard::GetMathInput(QVCountedRef& out) const {
  if (void* formula = ReadWindowsMathML()) out = QVCountedRef(static_cast<QVCountedObject*>(formula));
}

bool TextFromUnicode(QVString& out, const std::u16string& text, bool* cut) {
  // Line ends first: CR LF (the desktop's usual), a lone LF (what most
  // programs put there) and a lone CR each end one calculator line (CR).
  // Then each character as typing gives it: the calculator's own
  // characters (its private-use range included), tabs (the cells of a
  // table's row) and the inverse mark's pair. A character the calculator
  // lacks becomes its substitute character, so that the characters on
  // either side of it are never joined into one number or name (a pair of
  // surrogates is one character); a NUL ends the text.
  constexpr char16_t kSubstitute = 0xEE98;
  std::u16string units;
  units.reserve(text.size());
  bool endedAtNul = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == 0) {
      endedAtNul = true;
      break;
    }
    if (unit == u'\n' && i > 0 && text[i - 1] == u'\r') continue;
    if (unit == u'\r' || unit == u'\n' || unit == u'\t' || (unit >= 0xEC00 && unit <= 0xEEFF)) {
      units.push_back(unit == u'\n' ? u'\r' : unit);
    } else if (unit == 0x207B && i + 1 < text.size() && text[i + 1] == 0x00B9) {
      units.push_back(unit);
      units.push_back(text[++i]);
    } else if (UnicodeConverter::CalcCharOf(static_cast<uint16_t>(unit)) != 0) {
      units.push_back(unit);
    } else {
      const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                        text[i + 1] <= 0xDFFF;
      if (pair) ++i;
      units.push_back(kSubstitute);
    }
  }
  UnicodeConverter::FromUnicode(out, units, cut);
  return endedAtNul;
}

QVTextClipboard* ReadWindowsUnicodeText(bool* tooLong) {
  if (tooLong != nullptr) *tooLong = false;
  OpenHostClipboard clipboard;
  std::string text;
  if (!clipboard.IsOpen() || !clipboard->HasText() || !clipboard->ReadText(&text)) return nullptr;
  QVString calc;
  if (!CalcTextOfHostText(text, calc)) {
    if (tooLong != nullptr) *tooLong = true;
    return nullptr;
  }
  return new (std::nothrow) QVTextClipboard(calc);
}

bool WindowsClipboardHasUsableData() {
  {
    OpenHostClipboard clipboard;
    if (clipboard.IsOpen() && clipboard->HasText()) return true;
  }
  if (HasWindowsMathML()) return true;
  OpenHostClipboard clipboard;
  return clipboard.IsOpen() && clipboard->HasPicture();
}

bool PutUnicodeText(QVString& text) {
  CalcTextToWindowsLines(text);
  std::u16string units;
  OutputUnicodeConverter().ToUnicode(units, text);
  LastHostText() = Utf16ToHostText(units);
  return platform::CurrentHostClipboard().WriteText(LastHostText());
}

bool CopyTextToWindowsClipboard(const char* text) {
  OpenHostClipboard clipboard;
  if (!clipboard.IsOpen()) return false;
  clipboard->Empty();
  QVString copy(text != nullptr ? text : "");
  return PutUnicodeText(copy);
}

bool PutClipboardText(bool emptyFirst, const QVClipboard& clipboard) {
  QVString text;
  if (clipboard.HasFormat(kClipText) || clipboard.HasFormat(kClipMultiLineText)) {
    clipboard.GetText(text);
  } else if (clipboard.HasFormat(kClipMultiLineMath)) {
    QVCountedRef math;
    clipboard.GetData(&math, kClipMultiLineMath);
    if (math.Raw() != nullptr) {
      bool plain = false;
      ClipboardMathHooks().linearText(math.Raw(), text, &plain);
      NormaliseTextLines(text);
    }
  } else if (clipboard.HasFormat(kClipMathInput)) {
    QVCountedRef math;
    clipboard.GetMathInput(math);
    if (math.Raw() != nullptr) {
      bool plain = false;
      ClipboardMathHooks().linearText(math.Raw(), text, &plain);
      std::string line = text.Text();
      if (!plain && ClipboardHooks().normalizeLinearText(line)) text = QVString(line.c_str());
    }
  }
  if (text.ByteLength() == 0) return false;
  if (emptyFirst) platform::CurrentHostClipboard().Empty();
  PutUnicodeText(text);
  return true;
}

bool PutMathML(int mode, const QVClipboard& clipboard, bool emptyFirst) {
  QVCountedRef math;
  if (!TakeMathInput(clipboard, math)) return false;
  // The converter's kinds: content 2, presentation 1, both 3.
  const int kind = mode == kExportContent ? 2 : mode == kExportPresentation ? 1 : 3;
  std::u16string markup;
  if (!ClipboardHooks().writeMathML(math.Raw(), kind, &markup)) return false;
  platform::HostClipboard& host = platform::CurrentHostClipboard();
  if (emptyFirst) host.Empty();
  return host.WriteText(Utf16ToHostText(markup));
}

bool PutBitmapOnWindows(const QVClipboard& clipboard, bool emptyFirst) {
  if (!clipboard.HasFormat(kClipBitmap)) return false;
  QVBitmap bitmap;
  clipboard.GetData(&bitmap, kClipBitmap);
  const PegBitmap* plane = bitmap.Record();
  if (plane == nullptr) return false;
  QVBitmapRecord record;
  record.bitsPerPixel = 1;
  record.width = plane->width;
  record.height = plane->height;
  record.pixels.assign(plane->data, plane->data + MonochromePlaneSize(*plane));
  if (!WriteWindowsBitmap(&record, emptyFirst)) return false;
  // A later paste keeps the calculator's own clipboard (a formula stays a
  // formula) while the host holds this picture.
  LastHostPicture() = std::move(record);
  return true;
}

bool WriteClipboardToWindows(const QVClipboard* clipboard, int mode) {
  if (clipboard == nullptr) return false;
  OpenHostClipboard open;
  if (!open.IsOpen()) return false;
  bool textPut = mode != kExportText && PutMathML(mode, *clipboard, true);
  if (!textPut) textPut = PutClipboardText(true, *clipboard);
  const bool bitmapPut = PutBitmapOnWindows(*clipboard, !textPut);
  return textPut && bitmapPut;
}

bool ExportClipboardToWindows(const QVClipboard* clipboard, bool mathML) {
  return WriteClipboardToWindows(clipboard, mathML ? kExportCombined : kExportText);
}

bool CopyFocusToWindows(int mode) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || manager->GetFocus() == nullptr) return false;
  ClipboardCapture capture(nullptr);
  const bool written = WriteClipboardToWindows(capture.Captured(), mode);
  capture.Release();
  return written;
}

void PasteSpecial() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  // The host text is this paste's own: a focus that refuses it does not
  // get it again as newer host text through the calculator's clipboard.
  std::string text;
  {
    OpenHostClipboard clipboard;
    if (clipboard.IsOpen() && clipboard->HasText() && clipboard->ReadText(&text)) LastHostText() = text;
  }
  if (text.find("<math") == std::string::npos && text.find(":math") == std::string::npos) TellTextEndsAtNul(text);
  PegClipboard* held = manager->SetClipboardTextTemporarily("");
  manager->SetClipboard(new QVWinClipboard, false);
  if (PegThing* focus = manager->GetFocus()) {
    PegMessage paste(kMsgPaste, focus);
    paste.iData = kMsgPaste;
    focus->HandleMessage(paste);
  }
  PegSwapClipboard(held);
  delete held;
}

QVTextClipboard* ImportNewerHostText(bool* tooLong) {
  if (tooLong != nullptr) *tooLong = false;
  std::string text;
  {
    OpenHostClipboard clipboard;
    if (!clipboard.IsOpen() || !clipboard->HasText() || !clipboard->ReadText(&text)) return nullptr;
  }
  if (text.empty() || text == LastHostText()) return nullptr;
  bool refused = false;
  QVTextClipboard* read = ReadWindowsUnicodeText(&refused);
  if (refused) {
    // Refused again at each paste while the desktop holds it: the
    // calculator's own clipboard is older.
    if (tooLong != nullptr) *tooLong = true;
    return nullptr;
  }
  LastHostText() = text;
  TellTextEndsAtNul(text);
  return read;
}

QVBitmapClipboard* ImportNewerHostPicture() {
  QVBitmapRecord record;
  if (!ReadWindowsBitmap(&record) || SamePicture(record, LastHostPicture())) return nullptr;
  QVBitmap bitmap;
  if (!bitmap.Create(record.width, record.height)) return nullptr;
  PegBitmap* plane = bitmap.Record();
  const uint32_t bytes = MonochromePlaneSize(*plane);
  for (uint32_t i = 0; i < bytes && i < record.pixels.size(); ++i) plane->data[i] = record.pixels[i];
  LastHostPicture() = std::move(record);
  return new (std::nothrow) QVBitmapClipboard(bitmap);
}

PegClipboard* ClipboardForPaste() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return nullptr;
  // What another program of the desktop copied since this program last
  // exchanged with the host clipboard: its text, else its picture; while
  // it holds something that could not be taken, nothing (the calculator's
  // own clipboard is older).
  bool tooLong = false;
  if (QVTextClipboard* newer = ImportNewerHostText(&tooLong)) {
    manager->SetClipboard(newer, false);
  } else if (tooLong) {
    GetCalcErrorMessage(kRefusedTooLong);
    return RefusedOfferClipboard();
  } else if (QVBitmapClipboard* picture = ImportNewerHostPicture()) {
    manager->SetClipboard(picture, false);
  } else if (const platform::OfferRefusal refusal = HostRefusedOffer(); refusal != platform::OfferRefusal::kNone) {
    // The user is told why, as a paste too long for its field is: a text
    // past what this program takes is "Too Long String", a picture that
    // cannot be read "Invalid Data Type". A program that does not answer
    // has said nothing to tell.
    if (refusal == platform::OfferRefusal::kTooLarge) GetCalcErrorMessage(kRefusedTooLong);
    if (refusal == platform::OfferRefusal::kPicture) GetCalcErrorMessage(kRefusedData);
    return RefusedOfferClipboard();
  }
  // The clipboard kept from the last run that could not be read: the user
  // is told its data is damaged.
  if (dynamic_cast<QVUnreadClipboard*>(manager->GetClipboard()) != nullptr) {
    GetCalcErrorMessage(kRefusedData);
    return RefusedOfferClipboard();
  }
  return manager->GetClipboard();
}

PegClipboard* RefusedOfferClipboard() {
  static QVClipboard* const nothing = new QVClipboard;
  return nothing;
}

platform::OfferRefusal HostRefusedOffer() {
  OpenHostClipboard clipboard;
  return clipboard.IsOpen() ? clipboard->RefusedOffer() : platform::OfferRefusal::kNone;
}

void InstallClipboardBridge() {
  KitClipboardHooks().MakeTextClipboard = MakeTextClipboard;
  KitClipboardHooks().ExportClipboard = ExportKitClipboard;
  KitClipboardHooks().ClipboardForPaste = ClipboardForPaste;
}
