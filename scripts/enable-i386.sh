#!/usr/bin/env bash
# Wine runs the Windows tests as 32-bit Linux processes. Some virtual machines
# run a kernel that cannot execute 32-bit programs; there the i386 programs are
# handed to qemu's user-mode emulator through binfmt_misc. Does nothing where
# 32-bit programs already run.
set -euo pipefail

runs_i386() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

runs_i386 && exit 0
[ -x /usr/bin/qemu-i386-static ] || {
  echo "enable-i386: this kernel cannot run 32-bit programs and qemu-user-static is missing" >&2
  exit 1
}
binfmt=/proc/sys/fs/binfmt_misc
[ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
if [ ! -e "$binfmt/qemu-i386" ]; then
  # 32-bit little-endian ELF executables and shared objects for the 80386.
  echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    > "$binfmt/register"
fi
runs_i386 || { echo "enable-i386: 32-bit programs still do not run" >&2; exit 1; }
echo "enable-i386: 32-bit programs run through qemu-i386 on this kernel"
