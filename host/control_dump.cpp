#include "host/control_dump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "apps/more/financial/spring_loaded_notebook.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/help_owner.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/lists/peg_list.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/menu_description.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/text/edit_box.h"
#include "guikit/widgets/text/input_cursor.h"
#include "guikit/widgets/sliders/peg_slider.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/peg_decorated_window.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "matheditor/math_window.h"
#include "mathobjects/linear_math_object.h"
#include "mathml/unicode_converter.h"
#include "storage/objects/qv_string.h"
#include "system/icon_menu.h"

namespace {

// UTF-8 through the character tables on one line (line breaks as spaces).
std::string SingleLineText(const char* text) {
  std::string out;
  for (char c : Utf8FromCalcText(text != nullptr ? text : "")) out += c == '\r' || c == '\n' ? ' ' : c;
  return out;
}

std::string ControlText(PegThing* thing) {
  // A combo box shows the chosen item's text in its field.
  if (auto* combo = dynamic_cast<PegComboBox*>(thing))
    return combo->Field() != nullptr ? ControlText(combo->Field()) : std::string();
  const auto* text = dynamic_cast<const PegTextThing*>(thing);
  return text != nullptr ? SingleLineText(text->DataGet()) : std::string();
}

bool HasArea(const PegThing* thing) {
  return thing->IsVisible() && thing->outer.right > thing->outer.left && thing->outer.bottom > thing->outer.top;
}

// The kind word of a control a pen presses, or null for other things. A
// control's own parts (a combo box's field and arrow, a scroll bar's
// arrows) are not listed apart from it: `whole` is set for those.
const char* ControlKind(PegThing* thing, bool& whole) {
  whole = true;
  if (dynamic_cast<PegComboBox*>(thing) != nullptr) return "combo";
  if (dynamic_cast<QVDropDownButton*>(thing) != nullptr) return "dropdown";
  if (dynamic_cast<PegSlider*>(thing) != nullptr) return "slider";
  if (dynamic_cast<PegScrollBar*>(thing) != nullptr) return "scroll";
  if (auto* item = dynamic_cast<PegMenuButton*>(thing)) {
    if (item->InMenuBar()) return "menu";
    return nullptr;
  }
  if (dynamic_cast<PegCheckBox*>(thing) != nullptr) return "check";
  if (dynamic_cast<PegRadioButton*>(thing) != nullptr) return "radio";
  if (dynamic_cast<PegButton*>(thing) != nullptr) return "button";
  whole = false;
  if (thing->type_code == kTypePrompt) return "prompt";
  if (dynamic_cast<PegString*>(thing) != nullptr) return "field";
  if (dynamic_cast<PegList*>(thing) != nullptr) return "list";
  return nullptr;
}

// A button that looks pressable but that the pointer never finds: its face
// is drawn as enabled (a framed text button keeps its enabled face when
// disabled, every other button shows its enabled bit) while the status bit
// the pointer search asks for is clear.
bool IsInertButton(PegThing* thing) {
  auto* button = dynamic_cast<PegButton*>(thing);
  if (button == nullptr || (thing->style & kButtonNotDrawn) != 0) return false;
  const bool framed_text = dynamic_cast<PegTextButton*>(thing) != nullptr && (thing->style & kButtonFlat) == 0;
  const bool enabled_face = framed_text || button->IsEnabled();
  return enabled_face && (thing->status & kStatusSelectable) == 0;
}

const char* StateOf(PegThing* thing) {
  if (auto* check = dynamic_cast<PegCheckBox*>(thing)) return check->IsChecked() ? "on" : "off";
  if (auto* radio = dynamic_cast<PegRadioButton*>(thing)) return radio->IsSelected() ? "on" : "off";
  if (auto* combo = dynamic_cast<PegComboBox*>(thing)) return combo->IsOpen() ? "open" : "closed";
  if (auto* item = dynamic_cast<PegMenuButton*>(thing)) return item->IsEnabled() ? "-" : "disabled";
  if (IsInertButton(thing)) return "inert";
  return "-";
}

bool IsWithin(const PegThing* thing, const PegThing* ancestor) {
  for (; thing != nullptr; thing = thing->parent)
    if (thing == ancestor) return true;
  return false;
}

// Where the pen reaches a control: the part of it that is drawn (its
// rectangle cut to its parents' client areas and the screen, as the kit
// clips it), when a press at that part's centre lands on the control, one
// of its parts, or, for a control that takes no pen (a disabled button, a
// prompt), on a window holding it. A control scrolled out of its window, or
// covered at that point by another (a notebook's tabs over the page's
// rows), is out of the pen's reach: empty.
PegRect ReachedRect(PegThing* thing) {
  PegRect shown = thing->clip;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (shown.IsEmpty() || manager == nullptr) return PegRect::Make(0, 0, -1, -1);
  PegThing* hit = manager->FindObjectAt(manager, PegPackPoint(I16((shown.left + shown.right) / 2),
                                                             I16((shown.top + shown.bottom) / 2)));
  if (hit != nullptr && (IsWithin(hit, thing) || IsWithin(thing, hit))) return shown;
  return PegRect::Make(0, 0, -1, -1);
}

// The cells of an open drop-down's grid, each a button of its item's
// command: a press on the cell chooses it.
void DumpGridCells(std::FILE* out, QVButtonGrid* grid) {
  const QVDropDownItem* items = grid->Owner() != nullptr ? grid->Owner()->Items() : nullptr;
  if (items == nullptr) return;
  const int last = grid->Owner()->LastIndex();
  for (int i = 0; i <= last; ++i) {
    PegRect cell = grid->CellRect(static_cast<uint16_t>(i));
    cell.right = I16(cell.right - 1);
    cell.bottom = I16(cell.bottom - 1);
    cell.Intersect(grid->clip);
    if (cell.IsEmpty()) continue;
    std::fprintf(out, "control %u button %d %d %d %d - \n", items[i].id, cell.left, cell.top, cell.right, cell.bottom);
  }
}

// The shown controls below parent, front-most child first, each before its
// children, where the pen reaches them.
void DumpControlsBelow(std::FILE* out, PegThing* parent) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible()) continue;
    if (auto* grid = dynamic_cast<QVButtonGrid*>(child)) {
      DumpGridCells(out, grid);
      continue;
    }
    bool whole = false;
    const char* kind = HasArea(child) ? ControlKind(child, whole) : nullptr;
    if (kind != nullptr) {
      const PegRect r = ReachedRect(child);
      if (!r.IsEmpty())
        std::fprintf(out, "control %u %s %d %d %d %d %s %s\n", child->id, kind, r.left, r.top, r.right, r.bottom,
                     StateOf(child), ControlText(child).c_str());
    }
    if (!whole) DumpControlsBelow(out, child);
  }
}

const char* WindowKind(PegThing* thing) {
  if (dynamic_cast<PegMessageWindow*>(thing) != nullptr) return "box";
  if (dynamic_cast<PegDialog*>(thing) != nullptr) return "dialog";
  if (dynamic_cast<QVMainFrame*>(thing) != nullptr) return "frame";
  if (dynamic_cast<shell::IconMenuWindow*>(thing) != nullptr) return "iconmenu";
  return "popup";
}

bool IsModalWindow(PegThing* thing) {
  auto* window = dynamic_cast<PegWindow*>(thing);
  return window != nullptr && window->IsModal();
}

// The front shown modal window under the manager, or null.
PegThing* FrontModalWindow(PegPresentationManager* manager) {
  for (PegThing* c = manager->first_child; c != nullptr; c = c->next)
    if (c->IsVisible() && IsModalWindow(c)) return c;
  return nullptr;
}

std::string TitleOf(PegThing* thing) {
  auto* decorated = dynamic_cast<PegDecoratedWindow*>(thing);
  if (decorated != nullptr && decorated->TitleBar() != nullptr) return ControlText(decorated->TitleBar());
  return ControlText(thing);
}

// The commands of a menu (or bar) and its submenus, with their paths.
void DumpMenuItems(std::FILE* out, PegThing* menu, const std::string& path) {
  if (menu == nullptr) return;
  // Items are kept last-added first: listed in the order they show.
  for (PegThing* child = menu->LastChild(); child != nullptr; child = child->prev) {
    auto* item = dynamic_cast<PegMenuButton*>(child);
    if (item == nullptr || item->IsSeparator()) continue;
    const std::string here = path.empty() ? ControlText(item) : path + ">" + ControlText(item);
    if (item->HasSubmenu()) {
      DumpMenuItems(out, item->Submenu(), here);
    } else if (item->id > kMenuCloseButtonId) {
      // A check or radio item's mark (a tick, or a radio item's dot): on or
      // off; - for a plain command.
      const bool marked = (item->style & (kMenuCheckItem | kMenuRadioItem)) != 0;
      std::fprintf(out, "menuitem %u %s %s %s\n", item->id, item->IsEnabled() ? "enabled" : "disabled",
                   marked ? (item->IsChecked() || item->IsDotted() ? "on" : "off") : "-", here.c_str());
    }
  }
}

// The menu bar a pen reaches: the front modal window's own, else the
// active module window's (none while another modal window is in front).
PegThing* FrontMenuBar(PegThing* modal) {
  if (modal != nullptr) {
    if (dynamic_cast<QVMainFrame*>(modal) == nullptr) {
      for (PegThing* child = modal->first_child; child != nullptr; child = child->next)
        if (dynamic_cast<PegMenuBar*>(child) != nullptr) return child;
      return nullptr;
    }
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  auto* frame = manager != nullptr ? dynamic_cast<QVMainFrame*>(manager->GetApplicationFrame()) : nullptr;
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  return active != nullptr ? active->MenuBar() : nullptr;
}

// The class of a thing by its C++ name (the typing and reach lines name the
// widget that holds a text or overflows its view).
std::string Demangled(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain != nullptr ? plain : mangled;
  std::free(plain);
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string ClassOf(PegThing* thing) { return Demangled(typeid(*thing).name()); }

// The text a thing holds for typing: a math window's linear text, a text
// thing's string; false for other things.
bool HeldText(PegThing* thing, std::string& text) {
  if (auto* math = dynamic_cast<MathWindowQV*>(thing)) {
    QVString linear;
    math->GetLinearText(linear, false);
    text = SingleLineText(linear.Text());
    return true;
  }
  if (const auto* held = dynamic_cast<const PegTextThing*>(thing)) {
    text = SingleLineText(held->DataGet());
    return true;
  }
  return false;
}

// Whether a thing is an editor keys type into: an editable one-line field, an edit
// box, a math window that is not read-only.
bool IsEditor(PegThing* thing) {
  // A read-only one-line field (a value shown to be chosen or copied, as
  // Elemora's constants) may show its caret, but keys do not edit it.
  if (auto* field = dynamic_cast<PegString*>(thing)) return (field->style & kStringEditable) != 0;
  // A read-only math window (a work area's answer, a result strip) the
  // same: it is chosen and copied, not typed into.
  if (auto* math = dynamic_cast<MathWindowQV*>(thing)) return !math->IsReadOnly();
  return dynamic_cast<PegEditBox*>(thing) != nullptr;
}

bool ShownWithAncestors(const PegThing* thing) {
  for (; thing != nullptr; thing = thing->parent)
    if (!thing->IsVisible()) return false;
  return true;
}

// The visible things below parent whose text holds marker.
void DumpHolders(std::FILE* out, PegThing* parent, const std::string& marker, PegThing* focus) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible()) continue;
    std::string text;
    if (HeldText(child, text) && text.find(marker) != std::string::npos) {
      const PegRect& r = child->clip;
      std::fprintf(out, "holds %u %s %d %d %d %d %s %s\n", child->id, ClassOf(child).c_str(), r.left, r.top, r.right,
                   r.bottom, child == focus ? "focus" : (PegIsCursorOwner(child) ? "caret" : "-"), text.c_str());
    }
    DumpHolders(out, child, marker, focus);
  }
}

// The help boxes shown with a text, each with the field its text tells of:
// "same" when that field holds the focus (or holds the focused thing),
// "other" when the focus is elsewhere in the box's module window, "away"
// when it is in another window (the box tells of its window's own field,
// which takes the keys back when the window does), "none" for the help of
// no one field.
void DumpHelpOwners(std::FILE* out, PegThing* parent, PegThing* focus) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible()) continue;
    PegHelpOwnerInfo info;
    std::string text = ControlText(child);
    if (PegGetHelpOwner(child, &info) && !text.empty()) {
      // The start of the text, cut at a character's first byte.
      size_t cut = std::min<size_t>(text.size(), 60);
      while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      text.resize(cut);
      const char* relation = "none";
      if (info.field != nullptr) {
        PegThing* window = child->parent;
        while (window != nullptr && dynamic_cast<QVModuleWindow*>(window) == nullptr) window = window->parent;
        relation = info.field->IsAncestorOf(focus)                         ? "same"
                   : window != nullptr && !window->IsAncestorOf(focus) ? "away"
                                                                        : "other";
      }
      std::fprintf(out, "helpfor %u %u %s %s %s\n", child->id, info.fieldId,
                   info.field != nullptr ? Demangled(info.fieldClass.c_str()).c_str() : "-", relation,
                   text.c_str());
    }
    DumpHelpOwners(out, child, focus);
  }
}

// Whether a window's own scroll bar is drawn where the pen reaches it: made,
// shown and not cut away by its window (a bar placed past the screen's edge
// is not).
bool BarShown(PegThing* bar) {
  return bar != nullptr && ShownWithAncestors(bar) && bar->clip.Width() >= 4 && bar->clip.Height() >= 4;
}

// Where a shown child lies as content of its window: its rectangle, but for
// a drawer collapsed at the window's foot (the Financial window's Help and
// Format notebook) the tab row it shows: the rest waits below the edge
// until a tap on a tab raises it, no rows to scroll to.
PegRect ContentRect(PegThing* c) {
  const auto* drawer = dynamic_cast<QVSpringLoadedNotebook*>(c);
  return drawer != nullptr && drawer->IsCollapsed() && !c->clip.IsEmpty() ? c->clip : c->outer;
}

// A window's content as the kit's PegWindow reckons it from its children
// (vertical or horizontal), counting the hidden ones or only those shown.
PegScrollInfo ChildExtent(PegWindow* window, bool vertical, bool shown_only) {
  PegScrollInfo info;
  const PegRect& client = window->client;
  info.visible = I16(vertical ? client.Height() : client.Width());
  info.current = vertical ? client.top : client.left;
  info.minimum = info.current;
  info.maximum = 0;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next) {
    if ((c->status & kStatusNonClient) != 0 || (shown_only && !c->IsVisible())) continue;
    const PegRect r = shown_only ? ContentRect(c) : c->outer;
    info.minimum = std::min(info.minimum, vertical ? r.top : r.left);
    const int16_t end = vertical ? r.bottom : r.right;
    if (end >= info.maximum) info.maximum = I16(end + 1);
  }
  info.step = I16(info.visible / 10);
  return info;
}

bool SameInfo(const PegScrollInfo& a, const PegScrollInfo& b) {
  return a.minimum == b.minimum && a.maximum == b.maximum && a.current == b.current && a.visible == b.visible;
}

// The windows whose children (or content, as the window reports it to its
// scroll bars) run past their client area: `overflow ID CLASS L T R B AXIS
// CONTENT VISIBLE BARS MODE`, BARS the kit's own bars drawn (v, h, vh, -).
void DumpOverflows(std::FILE* out, PegThing* parent);

// One thing and the things below it. A closed combo box keeps its list's
// rows as children below its field, where they are not drawn: it is not
// listed until its list opens.
void DumpOverflowsOf(std::FILE* out, PegThing* child) {
  if (!child->IsVisible() || !HasArea(child)) return;
  const auto* combo = dynamic_cast<PegComboBox*>(child);
  if (auto* window = dynamic_cast<PegWindow*>(child);
      window != nullptr && !child->clip.IsEmpty() && (combo == nullptr || combo->IsOpen())) {
    PegScrollInfo v, h;
    window->GetVScrollInfo(v);
    window->GetHScrollInfo(h);
    // A window that reports its content as the kit does, by its children,
    // counts the hidden ones too (a closed combo box's list): only the
    // shown children count here.
    if (SameInfo(v, ChildExtent(window, true, false))) v = ChildExtent(window, true, true);
    if (SameInfo(h, ChildExtent(window, false, false))) h = ChildExtent(window, false, true);
    const bool v_bar = BarShown(window->VScrollBar());
    const bool h_bar = BarShown(window->HScrollBar());
    const char* bars = v_bar ? (h_bar ? "vh" : "v") : (h_bar ? "h" : "-");
    const PegRect& r = child->clip;
    const int v_content = std::max(v.maximum, static_cast<int16_t>(v.current + v.visible)) - v.minimum;
    const int h_content = std::max(h.maximum, static_cast<int16_t>(h.current + h.visible)) - h.minimum;
    if (v.visible > 0 && v_content > v.visible + 1)
      std::fprintf(out, "overflow %u %s %d %d %d %d v %d %d %s %u\n", child->id, ClassOf(child).c_str(), r.left,
                   r.top, r.right, r.bottom, v_content, v.visible, bars, window->GetScrollMode());
    if (h.visible > 0 && h_content > h.visible + 1)
      std::fprintf(out, "overflow %u %s %d %d %d %d h %d %d %s %u\n", child->id, ClassOf(child).c_str(), r.left,
                   r.top, r.right, r.bottom, h_content, h.visible, bars, window->GetScrollMode());
    if ((window->GetScrollMode() & kScrollVAlways) != 0 && !v_bar)
      std::fprintf(out, "overflow %u %s %d %d %d %d v-always 0 0 %s %u\n", child->id, ClassOf(child).c_str(),
                   r.left, r.top, r.right, r.bottom, bars, window->GetScrollMode());
  }
  DumpOverflows(out, child);
}

void DumpOverflows(std::FILE* out, PegThing* parent) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) DumpOverflowsOf(out, child);
}

// Whether a menu's pull-down is open below parent (it takes the keys).
bool HasOpenPullDown(PegThing* parent) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible()) continue;
    if (dynamic_cast<PegMenu*>(child) != nullptr && dynamic_cast<PegMenuBar*>(child) == nullptr) return true;
    if (HasOpenPullDown(child)) return true;
  }
  return false;
}

// The pixels of the last dump, for the rectangle the screen changed in.
std::vector<uint16_t>& LastPixels() {
  static std::vector<uint16_t> last;
  return last;
}

void DumpChange(std::FILE* out, int width, int height, const uint16_t* pixels) {
  std::vector<uint16_t>& last = LastPixels();
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels == nullptr || count == 0) return;
  if (last.size() != count) {
    std::fprintf(out, "changed all\n");
  } else {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (last[static_cast<size_t>(y) * width + x] != pixels[static_cast<size_t>(y) * width + x]) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < 0) {
      std::fprintf(out, "changed none\n");
    } else {
      std::fprintf(out, "changed %d %d %d %d\n", left, top, right, bottom);
    }
  }
  last.assign(pixels, pixels + count);
}

// Whether a field holds as many characters as it takes (it refuses the
// keys past its limit): a line edit at its maximum length, a math window at
// its character limit.
bool HoldsAllItTakes(PegThing* focus) {
  if (auto* field = dynamic_cast<PegString*>(focus)) return field->AtMaxLength(field->DataGet());
  auto* math = dynamic_cast<MathWindowQV*>(focus);
  if (math == nullptr || math->CharacterLimit < 0 || math->Content.Raw() == nullptr) return false;
  MathObjectCounts counts;
  math->Content->CountObjects(counts);
  return counts.characters >= static_cast<uint32_t>(math->CharacterLimit);
}

// What shows the user where the keys go: the focus itself, or the closed
// combo box whose selected row holds it. The box's rows wait undrawn below
// its field while it is closed, and the field, drawn in its focused look,
// shows the focus (the arrows step the row that holds it). A row whose box
// does not draw the focused look shows nothing.
PegThing* ShownFocus(PegThing* focus) {
  auto* combo = focus != nullptr ? dynamic_cast<PegComboBox*>(focus->parent) : nullptr;
  if (combo == nullptr || combo->IsOpen() || combo->GetSelected() != focus || combo->Field() == nullptr ||
      !combo->Field()->HasFocusLook() || !ShownWithAncestors(combo) || combo->clip.IsEmpty())
    return focus;
  return combo;
}

// The input focus and the caret: `focus ID CLASS L T R B edit|view =TEXT|-`
// (the thing that shows the focus, ShownFocus; edit for an editor keys type
// into; TEXT the text it holds, - when it holds none) and `caret X Y H
// shown|hidden OWNER CLASS L T R B focus|other` (the caret's point, its
// owner's drawn rectangle, and whether the owner is the focus).
void DumpFocus(std::FILE* out, PegPresentationManager* manager) {
  PegThing* focus = manager->PeekFocus();
  if (PegThing* shown = ShownFocus(focus)) {
    std::string text;
    const bool held = HeldText(focus, text);
    const PegRect& r = shown->clip;
    std::fprintf(out, "focus %u %s %d %d %d %d %s %s%s\n", shown->id, ClassOf(shown).c_str(), r.left, r.top, r.right,
                 r.bottom, IsEditor(focus) ? "edit" : "view", held ? "=" : "-", text.c_str());
  }
  PegThing* owner = PegGetCursorOwner();
  PegInputCursor* cursor = PegGetCurrentCursor();
  if (owner != nullptr && cursor != nullptr) {
    const PegPoint p = cursor->CaretPoint();
    const PegRect& r = owner->clip;
    std::fprintf(out, "caret %d %d %u %s %u %s %d %d %d %d %s\n", p.x, p.y, cursor->GetHeight(),
                 cursor->IsCaretVisible() && ShownWithAncestors(owner) ? "shown" : "hidden", owner->id,
                 ClassOf(owner).c_str(), r.left, r.top, r.right, r.bottom, owner == focus ? "focus" : "other");
  }
}

// The thing that holds the keys for now in place of the focus (a pull-down,
// a drop-down's grid, a bar pressed by the pen), or null when none does.
PegThing* TemporaryHolderBelow(PegPresentationManager* manager, PegThing* parent) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (manager->HoldsTemporaryFocus(child)) return child;
    if (PegThing* below = TemporaryHolderBelow(manager, child)) return below;
  }
  return nullptr;
}

// Whether a menu bar shows the keys are its own with no pull-down open: Esc
// closed the pull-down and left its title drawn highlighted (the arrows move
// along the bar, Enter opens it again, a second Esc leaves the bar).
bool MenuBarShowsHighlightedTitle(PegThing* holder) {
  auto* bar = dynamic_cast<PegMenuBar*>(holder);
  if (bar == nullptr || !ShownWithAncestors(bar)) return false;
  const PegMenuButton* title = PegDeepestHighlightedItem(bar);
  return title != nullptr && title->parent == bar && title->IsEnabled() && ShownWithAncestors(title) &&
         !title->clip.IsEmpty();
}

// Whether a pop-up that takes the keys is drawn on the screen: a menu's
// pull-down, a menu bar's highlighted title, or the shown pop-up that holds
// the keys for now (a drop-down's grid). A menu bar holding them with no
// pull-down open and no title highlighted is no such pop-up.
bool KeysHeldByDrawnPopup(PegPresentationManager* manager, PegThing* holder) {
  if (HasOpenPullDown(manager) || MenuBarShowsHighlightedTitle(holder)) return true;
  return holder != nullptr && dynamic_cast<PegMenuBar*>(holder) == nullptr &&
         dynamic_cast<PegMenuButton*>(holder) == nullptr && ShownWithAncestors(holder) && HasArea(holder) &&
         !holder->clip.IsEmpty();
}

// The window whose fields the keys are for: the front modal window, else
// the frame's active module window (the frame itself when it has none).
PegThing* KeysWindow(PegPresentationManager* manager) {
  PegThing* modal = FrontModalWindow(manager);
  if (modal != nullptr && dynamic_cast<QVMainFrame*>(modal) == nullptr) return modal;
  auto* frame = dynamic_cast<QVMainFrame*>(manager->GetApplicationFrame());
  if (frame == nullptr) return modal;
  QVModuleWindow* active = frame->ActiveWindow();
  return active != nullptr && ShownWithAncestors(active) ? static_cast<PegThing*>(active) : frame;
}

// The shown fields below parent that take typed keys (scrolled out of view
// or not; drawn only, with drawn set); combos counts the shown combo boxes
// too (a dialog's focus ring steps through them as through its fields).
// An editor that never takes the focus (a value only shown, as Elemora's
// element details) is no place for keys: the focus never reaches it.
void CountFields(PegThing* parent, int& fields, int& combos, bool drawn = false) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible() || (drawn && child->clip.IsEmpty())) continue;
    if (IsEditor(child)) {
      if ((child->status & kStatusAcceptsFocus) != 0) ++fields;
      continue;
    }
    if (dynamic_cast<PegComboBox*>(child) != nullptr) {
      ++combos;
      continue;
    }
    CountFields(child, fields, combos, drawn);
  }
}

// The buttons of a modal window that lie outside it, where no pen reaches
// them (a window cut smaller than its rows): `outside ID button L T R B
// TEXT`. Buttons in a scrolling view of the window are left out (the view
// brings them in).
void DumpButtonsOutside(std::FILE* out, PegThing* window, PegThing* parent) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (!child->IsVisible()) continue;
    if (dynamic_cast<PegButton*>(child) != nullptr && dynamic_cast<PegCheckBox*>(child) == nullptr &&
        dynamic_cast<PegRadioButton*>(child) == nullptr) {
      const PegRect& r = child->outer;
      if ((child->style & kButtonNotDrawn) == 0 && r.right > r.left && r.bottom > r.top &&
          (r.left < window->outer.left || r.top < window->outer.top || r.right > window->outer.right ||
           r.bottom > window->outer.bottom))
        std::fprintf(out, "outside %u button %d %d %d %d %s\n", child->id, r.left, r.top, r.right, r.bottom,
                     ControlText(child).c_str());
      continue;
    }
    auto* view = dynamic_cast<PegWindow*>(child);
    if (view != nullptr && (view->VScrollBar() != nullptr || view->HScrollBar() != nullptr)) continue;
    if (dynamic_cast<PegList*>(child) != nullptr || dynamic_cast<PegComboBox*>(child) != nullptr) continue;
    DumpButtonsOutside(out, window, child);
  }
}

}  // namespace

void DumpTyping(std::FILE* out, int width, int height, const uint16_t* pixels, const std::string& marker) {
  PegPresentationManager* manager = PegGetPresentationManager();
  DumpChange(out, width, height, pixels);
  if (manager == nullptr) return;
  DumpFocus(out, manager);
  // A pull-down drawn on the screen, a menu bar's highlighted title, or a
  // drawn pop-up holding the keys for now (a drop-down's grid), takes what
  // is typed. Anything else holding them for now (a menu bar with no
  // pull-down open and nothing highlighted) is named: it drops the keys the
  // window in front shows a field for.
  PegThing* holder = manager->HoldsTemporaryFocus() ? TemporaryHolderBelow(manager, manager) : nullptr;
  if (holder == nullptr && manager->HoldsTemporaryFocus()) holder = manager;
  if (KeysHeldByDrawnPopup(manager, holder)) {
    std::fprintf(out, "pulldown\n");
  } else if (holder != nullptr) {
    std::fprintf(out, "keyholder %u %s\n", holder->id, ClassOf(holder).c_str());
  }
  // While the pen is held down the kit drops every key.
  if (manager->PrimaryPointerPressed()) std::fprintf(out, "pendown\n");
  // The fields the window in front has for typed keys, and a modal
  // window's buttons that lie outside it.
  if (PegThing* keys = KeysWindow(manager)) {
    int fields = 0, combos = 0;
    CountFields(keys, fields, combos);
    // The fields drawn below the focus: a focus on a window holding fields
    // (a work area, a page) shows none of them focused.
    PegThing* focus = ShownFocus(manager->PeekFocus());
    int below = 0, below_combos = 0;
    if (focus != nullptr && !IsEditor(focus)) CountFields(focus, below, below_combos, true);
    std::fprintf(out, "fields %d %d\n", fields, below);
    // A focus on a thing not shown, or no longer on the screen (a closed
    // window's), shows the user nothing.
    if (focus != nullptr && (!ShownWithAncestors(focus) || !IsWithin(focus, manager) || focus->clip.IsEmpty()))
      std::fprintf(out, "focusgone\n");
    if (dynamic_cast<PegDialog*>(keys) != nullptr) std::fprintf(out, "ring %d\n", fields + combos);
    if (IsModalWindow(keys)) DumpButtonsOutside(out, keys, keys);
  }
  if (HoldsAllItTakes(manager->PeekFocus())) std::fprintf(out, "full\n");
  if (!marker.empty()) DumpHolders(out, manager, marker, manager->PeekFocus());
  // The help of what takes the keys: a modal window in front has its own,
  // and the windows behind keep showing theirs for when they are back.
  PegThing* modal = FrontModalWindow(manager);
  DumpHelpOwners(out, modal != nullptr ? modal : manager, manager->PeekFocus());
  // With a modal window in front only its own views are listed, as only its
  // controls are: the windows behind it are listed where they show in front.
  if (PegThing* modal = FrontModalWindow(manager)) {
    DumpOverflowsOf(out, modal);
  } else {
    DumpOverflows(out, manager);
  }
}

void DumpControls(std::FILE* out, int width, int height, const uint16_t* pixels) {
  // FNV-1a over the pixels.
  uint64_t hash = 0;
  if (pixels != nullptr && width > 0 && height > 0) {
    hash = 1469598103934665603ULL;
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
      hash = (hash ^ (pixels[i] & 0xFF)) * 1099511628211ULL;
      hash = (hash ^ (pixels[i] >> 8)) * 1099511628211ULL;
    }
  }
  std::fprintf(out, "screen %d %d %016llx\n", width, height, static_cast<unsigned long long>(hash));
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  for (PegThing* c = manager->first_child; c != nullptr; c = c->next) {
    if (!c->IsVisible()) continue;
    const PegRect& r = c->outer;
    std::fprintf(out, "window %s %d %d %d %d %s %s\n", WindowKind(c), r.left, r.top, r.right, r.bottom,
                 IsModalWindow(c) ? "modal" : "plain", TitleOf(c).c_str());
  }
  PegThing* modal = FrontModalWindow(manager);
  if (modal != nullptr) {
    bool whole = false;
    if (HasArea(modal) && ControlKind(modal, whole) != nullptr) {
      std::fprintf(out, "control %u %s %d %d %d %d - %s\n", modal->id, ControlKind(modal, whole), modal->outer.left,
                   modal->outer.top, modal->outer.right, modal->outer.bottom, ControlText(modal).c_str());
    }
    DumpControlsBelow(out, modal);
  } else {
    for (PegThing* c = manager->first_child; c != nullptr; c = c->next) {
      if (!c->IsVisible()) continue;
      if (auto* grid = dynamic_cast<QVButtonGrid*>(c)) {
        DumpGridCells(out, grid);
      } else {
        DumpControlsBelow(out, c);
      }
    }
  }
  DumpMenuItems(out, FrontMenuBar(modal), "");
}
