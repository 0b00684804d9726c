/*
 * Walks the presentation manager's children from the front and writes the first box, dialog or
 * icon menu it accepts as lines of text, giving up at the main frame. The three entry points
 * differ in what they accept and where they stop, and their bool result tells the caller whether
 * to go on to its next kind of dump. DumpTopOfScreen is the widest: it falls back to a generic
 * dialog listing, then to the Program window and the work area. No state is kept between calls.
 */
#include "host/screen_dump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/program/program_application.h"
#include "apps/program/prog_message_dialogs.h"
#include "exchange/ui/qwx_message_line.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "system/icon_menu.h"

namespace {

// UTF-8 through the character tables, line breaks shown as \r.
std::string Shown(const char* text) {
  // Null counts as empty text. Line feeds are dropped, so a carriage return and line feed between
  // A and B come out as A\rB and the text stays on one output line.
  std::string out;
  for (char c : Utf8FromCalcText(text != nullptr ? text : "")) {
    if (c == '\r') {
      out += "\\r";
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

// A null thing, one that is not a text thing and one without text all give "", so callers may pass
// a title bar that does not exist.
const char* TextOf(const PegThing* thing) {
  const auto* text = dynamic_cast<const PegTextThing*>(thing);
  return text != nullptr && text->DataGet() != nullptr ? text->DataGet() : "";
}

void DumpBox(std::FILE* out, PegMessageWindow* box) {
  const char* text = box->DataGet();
  // The body box wins over the header box, even when its text is empty; the window's own text is
  // used only when it has neither.
  if (box->BodyBox() != nullptr) {
    text = TextOf(box->BodyBox());
  } else if (box->HeaderBox() != nullptr) {
    text = TextOf(box->HeaderBox());
  }
  std::fprintf(out, "box %s: %s\n", Shown(TextOf(box->TitleBar())).c_str(), Shown(text).c_str());
}

// The dialog's children in order, in groups: one-line fields, radio
// buttons (by id), combo boxes (shown text), text boxes, prompts.
void DumpDialog(std::FILE* out, PegDialog* dialog) {
  std::fprintf(out, "dialog %s\n", Shown(TextOf(dialog->TitleBar())).c_str());
  auto each = [&](auto visit) {
    for (PegThing* c = dialog->first_child; c != nullptr; c = c->next) {
      if (c == dialog->TitleBar()) continue;
      visit(c);
    }
  };
  // Children are kept front to back; the dump lists them in the order they
  // were added.
  std::vector<PegThing*> children;
  each([&](PegThing* c) { children.insert(children.begin(), c); });
  // A plain window among them (a scrolling field area) shows its own
  // children from the head of its list, top row first, as does an
  // auto-fitting dialog's positioning window with its rows.
  std::vector<PegThing*> shown;
  for (PegThing* c : children) {
    shown.push_back(c);
    // Only one level is opened, and the window itself stays in the list ahead of its children.
    if (c->type_code == kTypeWindow || c->type_code == kTypePositioningWindow)
      for (PegThing* inner = c->first_child; inner != nullptr; inner = inner->next) shown.push_back(inner);
  }
  children = shown;
  // Each kind has its own pass over the flattened list, which is what groups the output.
  for (PegThing* c : children)
    if (auto* field = dynamic_cast<PegString*>(c)) std::fprintf(out, "field %u %s\n", c->id, Shown(field->DataGet()).c_str());
  std::vector<PegThing*> radios;
  for (PegThing* c : children)
    if (dynamic_cast<PegRadioButton*>(c) != nullptr) radios.push_back(c);
  // Ids decide the order, not the order of adding: 12, 10, 11 come out as 10, 11, 12.
  std::sort(radios.begin(), radios.end(), [](PegThing* a, PegThing* b) { return a->id < b->id; });
  for (PegThing* c : radios)
    std::fprintf(out, "radio %u %s\n", c->id, static_cast<PegRadioButton*>(c)->IsSelected() ? "on" : "off");
  for (PegThing* c : children)
    if (auto* combo = dynamic_cast<PegComboBox*>(c))
      std::fprintf(out, "combo %u %s\n", c->id, Shown(combo->Field() != nullptr ? combo->Field()->DataGet() : "").c_str());
  for (PegThing* c : children)
    if (auto* box = dynamic_cast<PegTextBox*>(c)) std::fprintf(out, "text %s\n", Shown(box->DataGet()).c_str());
  for (PegThing* c : children)
    if (c->type_code == kTypePrompt) std::fprintf(out, "prompt %s\n", Shown(TextOf(c)).c_str());
  for (PegThing* c : children)
    if (auto* line = dynamic_cast<QWXMessageLine*>(c)) std::fprintf(out, "message %s\n", Shown(line->Text().c_str()).c_str());
  DumpProgNaturalFormula(out, dialog);
}

}  // namespace

// A box met first gives false, since it lies in front of any dialog. The first dialog settles the
// result: when it has no registered dump, nothing behind it is tried.
bool DumpDialogOnTop(std::FILE* out) {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next) {
    if (dynamic_cast<QVMainFrame*>(c) != nullptr) break;
    if (dynamic_cast<PegMessageWindow*>(c) != nullptr) return false;
    if (auto* dialog = dynamic_cast<PegDialog*>(c)) return DumpRegisteredDialog(dialog, out);
  }
  return false;
}

bool DumpBoxOnTop(std::FILE* out) {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next) {
    // Hidden windows are passed over before the other tests, so a hidden modal window does not end
    // the search.
    if (!c->IsVisible()) continue;
    if (dynamic_cast<QVMainFrame*>(c) != nullptr) break;
    // Tested before the modal check below, so a box that is itself modal is still reported.
    if (auto* box = dynamic_cast<PegMessageWindow*>(c)) {
      DumpBox(out, box);
      return true;
    }
    // A modal window in front of a box (a dialog the box opened) is what
    // the pen and keys reach.
    if (auto* window = dynamic_cast<PegWindow*>(c); window != nullptr && window->IsModal()) break;
  }
  return false;
}

bool DumpTopOfScreen(std::FILE* out) {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next) {
    if (auto* box = dynamic_cast<PegMessageWindow*>(c)) {
      DumpBox(out, box);
      return true;
    }
    if (auto* dialog = dynamic_cast<PegDialog*>(c)) {
      // The registered form takes precedence; the generic listing runs only when this returns
      // false.
      if (DumpRegisteredDialog(dialog, out)) return true;
      DumpDialog(out, dialog);
      return true;
    }
    if (auto* menu = dynamic_cast<shell::IconMenuWindow*>(c)) {
      menu->Dump(out);
      return true;
    }
    if (dynamic_cast<QVMainFrame*>(c) != nullptr) break;
  }
  // Reached when nothing in front of the frame was written, or without a manager. The work area is
  // tried only if the Program window returned false.
  return DumpProgramWindow(out) || DumpWorkArea(out);
}
