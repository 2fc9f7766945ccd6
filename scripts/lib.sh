# Shared by scripts/run and scripts/test. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian 12 packages needed to build, run and test.
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-declarative-private-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev qt6-5compat-dev qt6-networkauth-dev
  libqt6opengl6-dev libgl-dev libfontconfig-dev libsqlite3-dev libbz2-dev bzip2 libssl3 shared-mime-info
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtquick-templates qml6-module-qttest qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qt-labs-folderlistmodel qml6-module-qt-labs-qmlmodels
  qt6-qpa-plugins qt6-image-formats-plugins qt6-shadertools-dev fonts-noto-core fonts-noto-extra fonts-noto-color-emoji
  libxcb1-dev libxcb-damage0-dev xvfb x11-xserver-utils openbox dbus-daemon iproute2 xdg-utils desktop-file-utils tzdata python3 python3-fonttools python3-pil
  slapd ldap-utils libldap-dev openssl radicale
  libre-dev librem-dev libssl-dev kamailio kamailio-tls-modules kamailio-presence-modules baresip-core
  libopus-dev libvpx-dev qt6-multimedia-dev pulseaudio pulseaudio-utils
)

# Installs what is missing; does nothing when everything is there.
ensure_packages() {
  local missing=()
  local p
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# KV_JOBS caps the build's parallel jobs (a shared machine, several builds at once).
jobs() {
  if [ -n "${KV_JOBS:-}" ]; then echo "$KV_JOBS"; return; fi
  nproc 2>/dev/null || echo 2
}

# build_tree <dir> [cmake args...]: configures once, then builds incrementally. BUILD_TYPE (default Debug)
# and BUILD_TARGET (default: everything) choose what is built.
build_tree() {
  local dir="$1"
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" "$@"
  fi
  cmake --build "$dir" --parallel "$(jobs)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

# The program as users run it: optimised, with debug information, in a folder of its own; no tests.
RELEASE_DIR="$ROOT/build-release"
RELEASE_PROGRAM="$RELEASE_DIR/bin/kestrova-varno"
build_release() {
  BUILD_TYPE=RelWithDebInfo BUILD_TARGET=kestrova-varno build_tree "$RELEASE_DIR" "$@"
}

# The stacks of crashed test processes (tests/support/CrashTrace.cpp), with our own frames given their function
# and line.
print_crash_reports() {
  local report line binary offset
  for report in "$1"/crash-*.txt; do
    [ -e "$report" ] || continue
    echo "=== crash report $(basename "$report")"
    while IFS= read -r line; do
      # System libraries carry no line tables: a name read from them would mislead.
      if [[ ! "$line" =~ ^/(usr/)?lib && "$line" =~ ^([^()[:space:]]+)\(\+(0x[0-9a-f]+)\) ]]; then
        binary="${BASH_REMATCH[1]}"
        offset="${BASH_REMATCH[2]}"
        echo "$line  $(addr2line -f -C -i -p -e "$binary" "$offset" 2>/dev/null | tr '\n' ' ')"
      else
        echo "$line"
      fi
    done <"$report"
  done
}
