# Sourced: StartOwnDisplay FIRST LAST starts Xvfb on the first free display
# number in FIRST..LAST, sets DISPLAY and xvfb_pid, and waits until it answers.
StartOwnDisplay() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$n
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done
}
