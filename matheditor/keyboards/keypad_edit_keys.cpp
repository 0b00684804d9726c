#include "matheditor/keyboards/keypad_edit_keys.h"

#include "guikit/core/peg_rect.h"
#include "guikit/widgets/text/widget_text.h"
#include "guikit/screen/peg_font.h"
#include "matheditor/keyboards/edit_key_pictures.h"
#include "matheditor/keyboards/soft_keys.h"

namespace {

// The word keys fall back on English while no shell gives texts (a key made
// with a null label would be hidden).
constexpr int32_t kAnsMessage = 2682;
constexpr int32_t kExeMessage = 2680;
constexpr uint8_t kWordKeyFont = 3;

PegRect EditKeyRect(int16_t x, int16_t y) { return PegRect::Make(x, y, x + 49, y + 33); }

QVKey* EditPictureKey(int16_t x, int16_t y, uint16_t id, const PegBitmap* picture) {
  // An empty label, not a null one: the key shows only its picture.
  QVKey* key = new QVKey(EditKeyRect(x, y), "", id, kKeyStyle);
  key->SetBitmap(picture);
  return key;
}

QVTextKey* EditWordKey(int16_t x, int16_t y, uint16_t id, const char* label, const char* text) {
  QVTextKey* key = new QVTextKey(EditKeyRect(x, y), label, text, id, kKeyStyle);
  key->SetFont(PegGetFont(kWordKeyFont));
  return key;
}

}  // namespace

void MakeKeypadEditKeys(int16_t x, int16_t y, PegThing* keys[kEditKeyCount]) {
  keys[0] = new QVTextKey(EditKeyRect(x, y), "\xee\xa1", "\x08", kEditKeyDeleteId, kKeyStyle);
  keys[1] = EditPictureKey(static_cast<int16_t>(x + kEditKeyPitch), y, kEditKeyCopyId, CopyKeyPicture());
  keys[2] = EditPictureKey(static_cast<int16_t>(x + 2 * kEditKeyPitch), y, kEditKeyPasteId, PasteKeyPicture());
  keys[3] = EditWordKey(static_cast<int16_t>(x + 3 * kEditKeyPitch), y, kEditKeyAnsId, WidgetMessageText(kAnsMessage, "ans"), "ans");
  keys[4] = EditWordKey(static_cast<int16_t>(x + 4 * kEditKeyPitch), y, kEditKeyExeId, WidgetMessageText(kExeMessage, "EXE"), "\x0d");
}
