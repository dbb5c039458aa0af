#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those missing: as root directly, through sudo otherwise.
#   install-deps.sh          what make test, make run and make bench need
#   install-deps.sh package  what make package needs: the build and the packaging tools
set -euo pipefail

# Building the program.
build_packages=(
  build-essential cmake ninja-build
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev fonts-dejavu-extra
  # Videos: FFmpeg's libraries (H.264 through libx264, VP9 through libvpx),
  # found through pkg-config.
  pkg-config libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
)
# Testing and running it here.
test_packages=(
  qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libxtst-dev
  # The fuzz targets: Clang with libFuzzer and its sanitizer runtimes, and
  # llvm-symbolizer for source lines in their reports.
  clang libclang-rt-14-dev llvm
)
# Packaging it: CPack finds the program's libraries with file and
# dpkg-shlibdeps, which turns them into the package's dependencies; the menu
# entry and the AppStream metadata are validated before they go in.
package_tools=(dpkg-dev file desktop-file-utils appstream)

case "${1:-}" in
  "") packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  package) packages=("${build_packages[@]}" "${package_tools[@]}") ;;
  *) echo "usage: $0 [package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
