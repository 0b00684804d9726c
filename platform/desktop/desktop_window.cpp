#include "platform/desktop/desktop_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop/hangup_signal.h"
#include "platform/desktop/x11_faults.h"

namespace platform {

struct DesktopWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int lcd_w = 0;
  int lcd_h = 0;
  int zoom = 1;
  int origin_x = 0;
  int origin_y = 0;
  bool pen_down = false;
  bool right_button = false;  // the pen that is down is the right button
  // The touch fingers down (at most two are followed) and their LCD points.
  SDL_FingerID fingers[2] = {0, 0};
  int finger_count = 0;
  int finger_x[2] = {0, 0}, finger_y[2] = {0, 0};
  std::vector<uint16_t> last;  // the last image, for repaints
  int last_w = 0;
  int last_h = 0;

  void Layout() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    zoom = std::max(1, std::min(w / std::max(1, lcd_w), h / std::max(1, lcd_h)));
    origin_x = std::max(0, (w - lcd_w * zoom) / 2);
    origin_y = std::max(0, (h - lcd_h * zoom) / 2);
  }

  // Draws the frame into the back buffer: the LCD image centred on grey.
  void Draw() {
    Layout();
    SDL_SetRenderDrawColor(renderer, 0x40, 0x40, 0x40, 0xFF);
    SDL_RenderClear(renderer);
    if (texture != nullptr && last_w > 0) {
      SDL_Rect dst{origin_x, origin_y, last_w * zoom, last_h * zoom};
      SDL_RenderCopy(renderer, texture, nullptr, &dst);
    }
  }

  void Paint() {
    if (renderer == nullptr) return;
    Draw();
    SDL_RenderPresent(renderer);
  }

  // The host event of one window-system event; false for events of no
  // interest (consumed without an event).
  bool Translate(SDL_Event& e, HostEvent& out);

  // A finger event: the followed fingers updated; a gesture event once two
  // are down.
  bool TranslateFinger(const SDL_TouchFingerEvent& f, Uint32 type, HostEvent& out);

  void ToLcd(int wx, int wy, int& x, int& y) const {
    x = (wx - origin_x) / zoom;
    y = (wy - origin_y) / zoom;
    if (wx < origin_x) x = -1 - (origin_x - wx - 1) / zoom;
    if (wy < origin_y) y = -1 - (origin_y - wy - 1) / zoom;
  }
};

namespace {

// Whether the video driver SDL chose shows a window on a screen, or was
// asked for by name.
bool UsableVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked == nullptr) asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && std::strstr(asked, driver) != nullptr;
}

constexpr int kDisplayTries = 5;
constexpr Uint32 kDisplayRetryMs = 200;

}  // namespace

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}
DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(const DesktopWindowOptions& options, std::string* error) {
  Close();
  // The LCD is a small picture drawn at a whole-number zoom: SDL's software
  // renderer presents it through the window's own frame in well under a
  // millisecond. An accelerated renderer loaded an OpenGL stack for it (on a
  // machine without a graphics card, a software emulation of one: 90 MB
  // more memory and a slower start). Settings in the environment
  // (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still choose another.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // One press of the window's close button is one close: SDL would follow
  // the window's close event with a quit of the application, its last
  // window gone, which read as a second close (the one that breaks a
  // running calculation). A quit still comes from SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  WatchHangUp();
  // A display server that is busy accepting clients can refuse one for a
  // moment: the connection is tried a few times before giving up.
  // The fault handlers first, so that the window system keeps them as the
  // handlers it found and puts them back when it shuts down (an error left
  // over from a window another program destroyed arrives then).
  InstallX11FaultHandlers();
  int tries = 0;
  while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (++tries == kDisplayTries) {
      if (error != nullptr) *error = SDL_GetError();
      return false;
    }
    SDL_Delay(kDisplayRetryMs);
  }
  // Without a display server SDL falls back to drivers that draw into
  // memory: the program would run with no window anyone can see. They are
  // used only when asked for by name (SDL_VIDEODRIVER).
  if (!UsableVideoDriver()) {
    if (error != nullptr) *error = "no display server found (DISPLAY and WAYLAND_DISPLAY name none that answers)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(0) == 0) SDL_Quit();
    return false;
  }
  Impl& m = *impl_;
  m.lcd_w = options.lcd_width;
  m.lcd_h = options.lcd_height;
  m.zoom = std::clamp(options.zoom, 1, 8);
  const int x = options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  const int y = options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  m.window = SDL_CreateWindow(options.title.c_str(), x, y, m.lcd_w * m.zoom, m.lcd_h * m.zoom,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (m.window != nullptr) {
    SDL_SetWindowMinimumSize(m.window, m.lcd_w, m.lcd_h);
    m.renderer = SDL_CreateRenderer(m.window, -1, 0);
    if (m.renderer == nullptr) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (m.renderer != nullptr) {
    m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, m.lcd_w, m.lcd_h);
  }
  if (m.texture == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    Close();
    return false;
  }
  SDL_StartTextInput();
  // On X11 an error on the window's connection or a lost display ends the
  // run as a close does (Xlib's own handlers end the process at once): the
  // handlers go over the window system's own too.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && std::strcmp(driver, "x11") == 0)
    InstallX11FaultHandlers();
  m.Paint();
  return true;
}

void DesktopWindow::Close() {
  Impl& m = *impl_;
  if (m.window == nullptr && m.renderer == nullptr) return;
  SDL_StopTextInput();
  // A window another program destroyed: the errors of its own destruction
  // are taken while the fault handler is in place.
  void* faulted = X11WindowFaulted() ? X11ConnectionOf(m.window) : nullptr;
  if (m.texture != nullptr) SDL_DestroyTexture(m.texture);
  if (m.renderer != nullptr) SDL_DestroyRenderer(m.renderer);
  if (m.window != nullptr) SDL_DestroyWindow(m.window);
  SettleX11Errors(faulted);
  m.texture = nullptr;
  m.renderer = nullptr;
  m.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // With nothing else of SDL in use, let it release what it keeps process-wide.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool DesktopWindow::IsVirtualKeyDown(int virtualKey) const {
  if (!IsOpen()) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  auto down = [&](SDL_Scancode code) { return code > SDL_SCANCODE_UNKNOWN && code < count && keys[code] != 0; };
  switch (virtualKey) {
    case 8: return down(SDL_SCANCODE_BACKSPACE);
    case 13: return down(SDL_SCANCODE_RETURN) || down(SDL_SCANCODE_KP_ENTER);
    case 16: return down(SDL_SCANCODE_LSHIFT) || down(SDL_SCANCODE_RSHIFT);
    case 37: return down(SDL_SCANCODE_LEFT);
    case 38: return down(SDL_SCANCODE_UP);
    case 39: return down(SDL_SCANCODE_RIGHT);
    case 40: return down(SDL_SCANCODE_DOWN);
    case 96: return down(SDL_SCANCODE_KP_0);
    case 106: return down(SDL_SCANCODE_KP_MULTIPLY);
    case 107: return down(SDL_SCANCODE_KP_PLUS);
    case 109: return down(SDL_SCANCODE_KP_MINUS);
    case 110: return down(SDL_SCANCODE_KP_PERIOD);
    case 111: return down(SDL_SCANCODE_KP_DIVIDE);
    case 120: return down(SDL_SCANCODE_F9);
    case 121: return down(SDL_SCANCODE_F10);
    case 122: return down(SDL_SCANCODE_F11);
    default: break;
  }
  if (virtualKey >= 97 && virtualKey <= 105)
    return down(static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (virtualKey - 97)));
  // A character: the key of the layout that types it.
  if (virtualKey > 32 && virtualKey < 127) {
    const int character = virtualKey >= 'A' && virtualKey <= 'Z' ? virtualKey - 'A' + 'a' : virtualKey;
    return down(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(character)));
  }
  return false;
}

bool DesktopWindow::IsOpen() const { return impl_->window != nullptr; }

void DesktopWindow::Present(const uint16_t* pixels, int width, int height) {
  Impl& m = *impl_;
  if (m.renderer == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
  if (width != m.lcd_w || height != m.lcd_h || m.texture == nullptr) {
    if (m.texture != nullptr) SDL_DestroyTexture(m.texture);
    m.lcd_w = width;
    m.lcd_h = height;
    m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_SetWindowMinimumSize(m.window, width, height);
    if (m.texture == nullptr) return;
  }
  SDL_UpdateTexture(m.texture, nullptr, pixels, width * 2);
  m.last_w = width;
  m.last_h = height;
  m.Paint();
}

namespace {

// The PC keys the calculator has a use for, both ways.
struct KeyPair {
  SDL_Keycode sdl;
  HostKey key;
};
constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, HostKey::kEnter},   {SDLK_KP_ENTER, HostKey::kEnter},   {SDLK_BACKSPACE, HostKey::kBackspace},
    {SDLK_DELETE, HostKey::kDelete},  {SDLK_ESCAPE, HostKey::kEscape},    {SDLK_UP, HostKey::kUp},
    {SDLK_DOWN, HostKey::kDown},      {SDLK_LEFT, HostKey::kLeft},        {SDLK_RIGHT, HostKey::kRight},
    {SDLK_HOME, HostKey::kHome},      {SDLK_END, HostKey::kEnd},          {SDLK_PAGEUP, HostKey::kPageUp},
    {SDLK_PAGEDOWN, HostKey::kPageDown}, {SDLK_F2, HostKey::kF2},
    {SDLK_F5, HostKey::kF5},          {SDLK_F6, HostKey::kF6},            {SDLK_F7, HostKey::kF7},
    {SDLK_F3, HostKey::kF3},          {SDLK_F10, HostKey::kF10},
};

// Ctrl with C, X, V and Z: the desktop's edit commands.
constexpr KeyPair kControlKeys[] = {
    {SDLK_c, HostKey::kCopy}, {SDLK_x, HostKey::kCut}, {SDLK_v, HostKey::kPaste}, {SDLK_z, HostKey::kUndo}};

HostKey KeyOf(SDL_Keycode k, uint16_t mod) {
  // Ctrl with C, X, V or Z is an edit command; with another key (Ctrl+F5)
  // the key itself, the modifier read from the event.
  if ((mod & KMOD_CTRL) != 0) {
    for (const KeyPair& p : kControlKeys)
      if (p.sdl == k) return p.key;
    if (k != SDLK_F5) return HostKey::kNone;
  }
  for (const KeyPair& p : kKeys)
    if (p.sdl == k) return p.key;
  return HostKey::kNone;
}

SDL_Keycode SdlKeyOf(HostKey key, bool* control) {
  *control = false;
  for (const KeyPair& p : kKeys)
    if (p.key == key) return p.sdl;
  for (const KeyPair& p : kControlKeys) {
    if (p.key == key) {
      *control = true;
      return p.sdl;
    }
  }
  return SDLK_UNKNOWN;
}

// The modifier keys held at a pen event.
void PenModifiers(HostEvent& out) {
  const SDL_Keymod mod = SDL_GetModState();
  out.shift = (mod & KMOD_SHIFT) != 0;
  out.ctrl = (mod & KMOD_CTRL) != 0;
  out.alt = (mod & KMOD_ALT) != 0;
}

}  // namespace

bool DesktopWindow::Impl::Translate(SDL_Event& e, HostEvent& out) {
  Impl& m = *this;
  switch (e.type) {
    case SDL_QUIT: out.kind = HostEvent::kClose; return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.kind = HostEvent::kClose;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        m.Paint();
        out.kind = HostEvent::kExposed;
        return true;
      }
      return false;
    case SDL_KEYDOWN: {
      const HostKey key = KeyOf(e.key.keysym.sym, e.key.keysym.mod);
      if (key == HostKey::kNone) return false;
      out.kind = HostEvent::kKey;
      out.key = key;
      out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      out.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      return true;
    }
    case SDL_DROPTEXT:
    case SDL_DROPFILE:
      if (e.drop.file == nullptr) return false;
      out.kind = HostEvent::kDrop;
      out.dropped = e.drop.file;
      SDL_free(e.drop.file);
      e.drop.file = nullptr;
      return true;
    case SDL_TEXTINPUT:
      out.kind = HostEvent::kText;
      for (size_t i = 0; i + 1 < sizeof out.text && e.text.text[i] != 0; ++i) out.text[i] = e.text.text[i];
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
      // One button at a time is the pen.
      if (e.type == SDL_MOUSEBUTTONDOWN && m.pen_down) return false;
      if (e.type == SDL_MOUSEBUTTONUP && (!m.pen_down || m.right_button != (e.button.button == SDL_BUTTON_RIGHT)))
        return false;
      m.pen_down = e.type == SDL_MOUSEBUTTONDOWN;
      if (m.pen_down) m.right_button = e.button.button == SDL_BUTTON_RIGHT;
      out.kind = m.pen_down ? HostEvent::kPenDown : HostEvent::kPenUp;
      out.right = m.right_button;
      PenModifiers(out);
      m.ToLcd(e.button.x, e.button.y, out.x, out.y);
      return true;
    case SDL_MOUSEMOTION:
      if (!m.pen_down) return false;
      out.kind = HostEvent::kPenMove;
      out.right = m.right_button;
      PenModifiers(out);
      m.ToLcd(e.motion.x, e.motion.y, out.x, out.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return m.TranslateFinger(e.tfinger, e.type, out);
    default: return false;
  }
}

bool DesktopWindow::Impl::TranslateFinger(const SDL_TouchFingerEvent& f, Uint32 type, HostEvent& out) {
  int w = 0, h = 0;
  if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &w, &h);
  int x = 0, y = 0;
  ToLcd(static_cast<int>(f.x * static_cast<float>(w)), static_cast<int>(f.y * static_cast<float>(h)), x, y);
  int slot = -1;
  for (int i = 0; i < finger_count; ++i)
    if (fingers[i] == f.fingerId) slot = i;
  const bool was_pair = finger_count == 2;
  if (type == SDL_FINGERDOWN && slot < 0 && finger_count < 2) {
    slot = finger_count++;
    fingers[slot] = f.fingerId;
  }
  if (slot < 0) return false;
  finger_x[slot] = x;
  finger_y[slot] = y;
  auto pair = [&](HostEvent::Kind kind) {
    out.kind = kind;
    out.x = finger_x[0];
    out.y = finger_y[0];
    out.x2 = finger_x[1];
    out.y2 = finger_y[1];
    const double dx = finger_x[1] - finger_x[0], dy = finger_y[1] - finger_y[0];
    out.distance = static_cast<int>(std::sqrt(dx * dx + dy * dy) + 0.5);
    return true;
  };
  if (type == SDL_FINGERUP) {
    if (was_pair) pair(HostEvent::kGestureEnd);
    // The lifted finger is forgotten; the other stays followed.
    if (slot == 0) {
      fingers[0] = fingers[1];
      finger_x[0] = finger_x[1];
      finger_y[0] = finger_y[1];
    }
    --finger_count;
    return was_pair;
  }
  if (finger_count < 2) return false;
  return pair(type == SDL_FINGERDOWN ? HostEvent::kGestureStart : HostEvent::kGestureUpdate);
}

HostEvent DesktopWindow::WaitEvent(uint32_t timeout_ms) {
  HostEvent out;
  SDL_Event e;
  // Events of no interest are consumed without ending the wait early.
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    if (TakeHangUp()) {
      out.kind = HostEvent::kClose;
      return out;
    }
    const uint32_t spent = SDL_GetTicks() - start;
    if (spent >= timeout_ms) return out;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout_ms - spent)) == 0) {
      if (TakeHangUp()) out.kind = HostEvent::kClose;
      return out;
    }
    if (impl_->Translate(e, out)) return out;
  }
}

HostEvent DesktopWindow::PollEvent() {
  HostEvent out;
  if (TakeHangUp()) {
    out.kind = HostEvent::kClose;
    return out;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (impl_->Translate(e, out)) return out;
  }
  return out;
}

void DesktopWindow::QueueKey(HostKey key, bool shift) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  bool control = false;
  e.key.keysym.sym = SdlKeyOf(key, &control);
  e.key.keysym.mod = static_cast<uint16_t>((shift ? KMOD_LSHIFT : KMOD_NONE) | (control ? KMOD_LCTRL : KMOD_NONE));
  if (impl_->window != nullptr) e.key.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

void DesktopWindow::QueueText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  const size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
  std::memcpy(e.text.text, utf8.data(), n);
  if (impl_->window != nullptr) e.text.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

void DesktopWindow::QueueTap(int x, int y) {
  int ox = 0, oy = 0;
  LcdOrigin(ox, oy);
  const int zoom = Zoom() > 0 ? Zoom() : 1;
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = ox + x * zoom + zoom / 2;
    e.button.y = oy + y * zoom + zoom / 2;
    if (impl_->window != nullptr) e.button.windowID = SDL_GetWindowID(impl_->window);
    SDL_PushEvent(&e);
  }
}

void DesktopWindow::QueueDrag(int x0, int y0, int x1, int y1) {
  int ox = 0, oy = 0;
  LcdOrigin(ox, oy);
  const int zoom = Zoom() > 0 ? Zoom() : 1;
  const Uint32 id = impl_->window != nullptr ? SDL_GetWindowID(impl_->window) : 0;
  auto at = [&](int v, int o) { return o + v * zoom + zoom / 2; };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.state = SDL_PRESSED;
  down.button.x = at(x0, ox);
  down.button.y = at(y0, oy);
  down.button.windowID = id;
  SDL_PushEvent(&down);
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int k = 1; k <= steps; ++k) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = at(x0 + (x1 - x0) * k / steps, ox);
    move.motion.y = at(y0 + (y1 - y0) * k / steps, oy);
    move.motion.windowID = id;
    SDL_PushEvent(&move);
  }
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.state = SDL_RELEASED;
  up.button.x = at(x1, ox);
  up.button.y = at(y1, oy);
  SDL_PushEvent(&up);
}

void DesktopWindow::QueuePinch(int x, int y, int apart, int apart_end) {
  int ox = 0, oy = 0, w = 1, h = 1;
  LcdOrigin(ox, oy);
  if (impl_->renderer != nullptr) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  const int zoom = Zoom() > 0 ? Zoom() : 1;
  // Finger positions are fractions of the window.
  auto fx = [&](int v) { return (static_cast<float>(ox + v * zoom) + static_cast<float>(zoom) / 2) / static_cast<float>(std::max(w, 1)); };
  const float fy = (static_cast<float>(oy + y * zoom) + static_cast<float>(zoom) / 2) / static_cast<float>(std::max(h, 1));
  auto finger = [&](Uint32 type, SDL_FingerID id, int lcd_x) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx(lcd_x);
    e.tfinger.y = fy;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 1, x - apart / 2);
  finger(SDL_FINGERDOWN, 2, x + (apart - apart / 2));
  const int step = apart_end >= apart ? 2 : -2;
  int d = apart;
  while (d != apart_end) {
    d = std::abs(apart_end - d) < 2 ? apart_end : d + step;
    finger(SDL_FINGERMOTION, 1, x - d / 2);
    finger(SDL_FINGERMOTION, 2, x + (d - d / 2));
  }
  finger(SDL_FINGERUP, 2, x + (d - d / 2));
  finger(SDL_FINGERUP, 1, x - d / 2);
}

bool DesktopWindow::Faulted() const { return X11WindowFaulted(); }

void DesktopWindow::RequestClose() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

int DesktopWindow::Zoom() const { return impl_->zoom; }

void DesktopWindow::Position(int& x, int& y) const {
  x = y = -1;
  if (impl_->window != nullptr) SDL_GetWindowPosition(impl_->window, &x, &y);
}

void DesktopWindow::LcdOrigin(int& x, int& y) const {
  x = impl_->origin_x;
  y = impl_->origin_y;
}

uint32_t DesktopWindow::ReadPixel(int x, int y) {
  Impl& m = *impl_;
  if (m.renderer == nullptr) return 0;
  // The back buffer may have been swapped away: draw the frame again first.
  m.Draw();
  SDL_Rect r{x, y, 1, 1};
  uint32_t pixel = 0;
  const bool read = SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_RGB888, &pixel, 4) == 0;
  SDL_RenderPresent(m.renderer);
  return read ? pixel & 0xFFFFFF : 0;
}

bool DesktopWindow::ReadLcd(std::vector<uint32_t>& pixels, int& width, int& height) {
  Impl& m = *impl_;
  if (m.renderer == nullptr || m.last_w <= 0) return false;
  m.Draw();
  const int w = m.last_w * m.zoom, h = m.last_h * m.zoom;
  std::vector<uint32_t> zoomed(static_cast<size_t>(w) * h);
  SDL_Rect r{m.origin_x, m.origin_y, w, h};
  const bool read = SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_RGB888, zoomed.data(), w * 4) == 0;
  SDL_RenderPresent(m.renderer);
  if (!read) return false;
  width = m.last_w;
  height = m.last_h;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] = zoomed[static_cast<size_t>(y) * m.zoom * w + x * m.zoom] & 0xFFFFFF;
  return true;
}

}  // namespace platform
