#!/usr/bin/env bash
# Exits 0 when this machine runs 32-bit x86 programs; otherwise says why on
# standard error and exits 1. Some kernels are built or booted without them
# (ia32_emulation=0): there the i686 kit cannot run under wine either. The
# check runs a program of its own, 96 bytes written here, that ends with 42.
set -euo pipefail
hex=(
  7f454c46 01 01 01 00 0000000000000000 # a 32-bit little-endian ELF file
  0200 0300 01000000                    # an executable for i386, version 1
  54800408 34000000 00000000 00000000   # entry 0x08048054, program header at 52
  3400 2000 0100 0000 0000 0000         # sizes: this header, one program header, no sections
  01000000 00000000 00800408 00800408   # one segment: the whole file at 0x08048000,
  60000000 60000000 05000000 00100000   # 96 bytes, readable and executable
  b801000000 bb2a000000 cd80            # exit(42)
)
dir=$(mktemp -d /tmp/runs-32-bit.XXXXXX)
trap 'rm -rf "$dir"' EXIT
printf "$(printf %s "${hex[@]}" | sed 's/../\\x&/g')" >"$dir/exit42"
chmod +x "$dir/exit42"
status=0
error=$("$dir/exit42" 2>&1) || status=$?
[ "$status" = 42 ] && exit 0
echo "this machine runs no 32-bit programs (a 32-bit test program: ${error:-status $status})" >&2
exit 1
