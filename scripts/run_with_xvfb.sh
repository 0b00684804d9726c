#!/usr/bin/env bash
# run_with_xvfb.sh COMMAND...: runs COMMAND with a private X display served by
# Xvfb (SDL told to use X11), and stops that server afterwards. When Xvfb is
# missing or does not start within 30 seconds, COMMAND runs without a display
# (tests that need one skip). COMMAND is given at most 120 seconds.
set -u
tmp=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
display=""
if command -v Xvfb >/dev/null 2>&1; then
  mkfifo "$tmp/displayfd"
  # -noreset: the server keeps its state when its last client goes; without
  # it every test that closes the window made the server reset and compile
  # its keymap anew (xkbcomp) for the next one.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/displayfd" 2>"$tmp/xvfb.log" &
  pid=$!
  read -r -t 30 display <"$tmp/displayfd" || display=""
fi
if [ -n "$display" ]; then
  # Xvfb has no graphics card: SDL draws with its software renderer, and
  # hands the window its frame as an X image (SDL_FRAMEBUFFER_ACCELERATION=0):
  # otherwise SDL backs the window's frame with a texture of an OpenGL
  # renderer, which Mesa emulates on the processor (a GL context, its shader
  # compiler and threads for every window, half of the tests' time).
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 timeout 120 "$@"
else
  echo "run_with_xvfb: no Xvfb display; running without one" >&2
  env -u DISPLAY timeout 120 "$@"
fi
