# Sourced after `work` (the run's own folder) and `shots` are set: on exit the
# run's wine server, its program (program_pid), its display (xvfb_pid) and its
# folder go (KEEP_WORK=1 keeps the folder). `fail MESSAGE` ends the run with a
# screenshot of the display.
xvfb_pid=
program_pid=

EndOwnRun() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -d "$work/prefix" ] && WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap EndOwnRun EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}

# wait_for_program_end MESSAGE: waits up to 20 s for the program to end (fail
# MESSAGE when it does not), then leaves its exit status in program_status.
program_status=
wait_for_program_end() {
  local _
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$program_pid" 2>/dev/null && fail "$1"
  program_status=0
  wait "$program_pid" || program_status=$?
  program_pid=
}
