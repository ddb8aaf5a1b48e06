# Sourced: wait_for_window PATTERN [TRIES] [--class] prints the id of the first
# visible window whose title (or, with --class, class) matches the regular
# expression PATTERN, trying every 0.2 s, TRIES times (100 by default); it
# prints nothing when none has appeared by then.
wait_for_window() {
  local id= _
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible "${3:---name}" "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}
