# Sourced by the voxconv-cli test scripts: . cli_run.sh BIN_DIR SAMPLES_DIR PROGRAMS_NAME
# sets `samples`, makes the run's own folder `work` (gone at exit) with
# voxconv-cli and its helper programs copied into "$work/PROGRAMS_NAME"
# (`programs`, `cli`) and a TMPDIR of its own, and gives `fail MESSAGE`, which
# counts the run's failures, and `end_run WHAT`, which checks that no
# temporary file is left and ends the run with its status.
bin_dir=$(cd "$1" && pwd)
samples=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

programs="$work/$3"
mkdir -p "$programs"
for program in voxconv-cli kestrel osprey merlin plover; do cp -p "$bin_dir/$program" "$programs/"; done
cli="$programs/voxconv-cli"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

end_run() {
  [ -z "$(ls -A "$TMPDIR")" ] || fail "temporary files left: $(ls -A "$TMPDIR")"
  [ $failures -eq 0 ] && echo "all $1 passed"
  exit $((failures > 0))
}
