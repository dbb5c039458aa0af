#!/usr/bin/env bash
# Checks the Debian package where nothing was installed before. In one fresh
# Debian 12 (minbase, plus git and make) it clones the committed HEAD of this
# checkout and runs `make package`; in a second fresh one it installs the
# package it built with `apt-get install ./tessaran_*.deb` alone, then runs
# `tessaran --version`, `man tessaran` (man-db installed for the check) and
# `xvfb-run -a tessaran --picture p.png` (Xvfb and xauth installed for the
# check) there. Passes when all of these work.
#
# Run it as root from the project checkout. Slow: about 6 minutes on two
# cores (make package 4 of them), more on a busy machine, plus a debootstrap
# the first time. The pristine system is shared
# with fresh-debian-check and kept between runs; the two systems made from it
# are removed at the end. Prints the log's path; exits 0 when all pass.
set -u
src=$(pwd)
base=${FRESH_BASE:-${TMPDIR:-/tmp}/tessaran-fresh-base}          # pristine, kept between runs
build_root=${TMPDIR:-/tmp}/tessaran-package-build-root           # where make package runs
install_root=${TMPDIR:-/tmp}/tessaran-package-install-root       # where the package is installed
log=${TMPDIR:-/tmp}/tessaran-check-package.log
picture=${TMPDIR:-/tmp}/tessaran-check-package.png                # the installed program's picture, for a look
: >"$log"

mounted=()
unmount_all() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}"; done
  mounted=()
}
# A system is removed only once nothing is mounted inside it any more: its
# /dev is the host's own.
remove_root() {
  if grep -q " $1/" /proc/mounts; then
    echo "still mounted inside $1; not removed" | tee -a "$log"
  else
    rm -rf "$1"
  fi
}
cleanup() { unmount_all; remove_root "$build_root"; remove_root "$install_root"; }
trap cleanup EXIT
fail() { echo "package check fails: $1 (log: $log)"; exit 1; }

# The mirror this machine's apt uses, read from its own sources (named nowhere here).
mirror=$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null)
[ -n "$mirror" ] || mirror=$(awk '/^deb / && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
security=$(awk '/^URIs:/ && $2 ~ /security/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null)
[ -n "$mirror" ] || fail "no apt mirror found on this machine"

if [ ! -x "$base/usr/bin/make" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >>"$log" 2>&1 || fail "debootstrap missing"
  rm -rf "$base"
  debootstrap --variant=minbase --include=git,ca-certificates,make bookworm "$base" "$mirror" >>"$log" 2>&1 ||
    fail "debootstrap failed"
  {
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -n "$security" ] && echo "deb $security bookworm-security main"
  } >"$base/etc/apt/sources.list"
fi

# A fresh copy of the pristine system at $1, with /proc, /sys and /dev.
make_root() {
  unmount_all
  remove_root "$1"
  [ -e "$1" ] && fail "could not remove the old $1"
  cp -a "$base" "$1" || fail "could not copy the fresh system"
  for m in proc sys dev dev/pts; do
    mkdir -p "$1/$m"
    case $m in
      proc) mount -t proc proc "$1/proc" ;;
      sys) mount -t sysfs sys "$1/sys" ;;
      dev) mount --bind /dev "$1/dev" ;;
      dev/pts) mount -t devpts devpts "$1/dev/pts" ;;
    esac && mounted+=("$1/$m")
  done
  cp -L /etc/resolv.conf "$1/etc/resolv.conf" 2>/dev/null
}

# name, system, command run as root in a clean environment; its output goes to the log.
run() {
  local t0=$SECONDS rc
  chroot "$2" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive /bin/bash -c "$3" >>"$log" 2>&1 </dev/null
  rc=$?
  echo "$1: exit $rc in $((SECONDS - t0)) s" | tee -a "$log"
  return $rc
}

commit=$(git -C "$src" rev-parse HEAD) || fail "not in a git checkout"
make_root "$build_root"
git clone -q --no-checkout "$src" "$build_root/root/tessaran" >>"$log" 2>&1 &&
  git -C "$build_root/root/tessaran" checkout -q "$commit" >>"$log" 2>&1 || fail "clone failed"
run "make package" "$build_root" "cd /root/tessaran && make package" ||
  fail "make package failed: $(grep -E 'error:|Error|command not found|make: \*\*\*' "$log" | head -4 | tr '\n' ' ')"
packages=("$build_root"/root/tessaran/tessaran_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "make package left no single tessaran_*.deb"
deb=$(basename "${packages[0]}")
echo "$deb: $(stat -c %s "${packages[0]}") bytes; Depends: $(dpkg-deb -f "${packages[0]}" Depends)" | tee -a "$log"

make_root "$install_root"
cp "${packages[0]}" "$install_root/tmp/" || fail "could not copy the package"
remove_root "$build_root"
run "apt-get install ./$deb" "$install_root" "cd /tmp && apt-get update -qq && apt-get install -y -q ./$deb" ||
  fail "the package does not install"
run "tessaran --version" "$install_root" "tessaran --version | tee /tmp/version.txt && grep -q 'GPL version 3' /tmp/version.txt" ||
  fail "tessaran --version failed"
echo "  $(head -1 "$install_root/tmp/version.txt")" | tee -a "$log"
run "install man-db, xvfb, xauth (for the check)" "$install_root" "apt-get install -y -q man-db xvfb xauth" ||
  fail "could not install the check's tools"
run "man tessaran" "$install_root" "MANPAGER=cat MANWIDTH=80 man tessaran > /tmp/man.txt && grep -q -- '--picture' /tmp/man.txt" ||
  fail "man tessaran failed"
echo "  $(grep -c '' "$install_root/tmp/man.txt") lines; $(grep -m1 -A1 '^NAME' "$install_root/tmp/man.txt" | tail -1 | sed 's/^ *//')" |
  tee -a "$log"
run "xvfb-run -a tessaran --picture p.png" "$install_root" "cd /tmp && xvfb-run -a tessaran --picture p.png" ||
  fail "tessaran --picture failed"
[ "$(head -c 8 "$install_root/tmp/p.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "p.png is no PNG picture"
cp "$install_root/tmp/p.png" "$picture"
echo "  p.png: $(stat -c %s "$picture") bytes, a PNG picture, kept as $picture" | tee -a "$log"
echo "package check passes: $deb built by make package on a fresh Debian 12, installed alone on another;" \
  "--version, man and --picture work (log: $log)"
