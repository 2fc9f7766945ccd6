# Shared by bench/startup-time and bench/idle-cpu. Sourced, not run.
# Each start of a program gets an environment of its own: HOME with its configuration, data and caches, and a
# private runtime folder (so that the single-instance lock of another copy for this user cannot interfere).

BENCH_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$BENCH_DIR/../scripts/lib.sh"
ensure_packages

# The program and the bare window, optimised, in the build of scripts/run.
# KV_BENCH_NO_BUILD=1 measures the builds as they are (e.g. while another build runs in build-release).
BARE_WINDOW="${KV_BARE_WINDOW:-$RELEASE_DIR/bin/kvbench-window}"
build_bench_programs() {
  [ -n "${KV_BENCH_NO_BUILD:-}" ] && return 0
  build_release >/dev/null
  BUILD_TYPE=RelWithDebInfo BUILD_TARGET=kvbench-window build_tree "$RELEASE_DIR" >/dev/null
  BUILD_TYPE=RelWithDebInfo BUILD_TARGET=kvbench-windowwatch build_tree "$RELEASE_DIR" >/dev/null
}

# written_back <program>: the program's file and the libraries beside it written to disk. A file just linked stays
# in the page cache as dirty pages until written back (up to minutes): mapped, its pages count as the process's
# private dirty memory (~12 MB of the program's text), which a build measured minutes later no longer has.
written_back() {
  local bin="$1" dir
  dir="$(dirname "$(readlink -f "$bin")")"
  sync "$bin" "$dir"/../lib/*.so* 2>/dev/null || true
}

BENCH_TMP="$(mktemp -d)"
BENCH_PIDS=()
XVFB_PID=""
# descendants <pid>: every process under it, the deepest first.
descendants() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}
bench_cleanup() {
  local pid self=$BASHPID
  for pid in "${BENCH_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  # A bench stopped halfway: the sub-shells of its series, and what they started, end with it rather than go on
  # without their folders.
  for pid in $(descendants "$self"); do kill "$pid" 2>/dev/null || true; done
  rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT
# Stopped by a signal, a bench cleans up as at its end (bash runs no EXIT trap for a signal it leaves to its
# default). A series run in a sub-shell is waited for with `wait`, which a signal interrupts at once.
trap 'exit 143' TERM
trap 'exit 130' INT

# new_home: prints a fresh HOME (configuration, data, caches) with its private runtime folder inside.
new_home() {
  local home
  # Never a home outside the bench's folder (gone once the bench ends).
  home="$(mktemp -d "$BENCH_TMP/home.XXXXXX")" || { echo "new_home: no folder in $BENCH_TMP" >&2; return 1; }
  mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime"
  chmod 700 "$home/runtime"
  echo "$home"
}

# start_xvfb: a display of its own (Xvfb picks a free number); sets XVFB_DISPLAY. False when Xvfb is missing.
start_xvfb() {
  command -v Xvfb >/dev/null || return 1
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
  XVFB_PID=$!
  local number
  read -r -t 10 number <&3 || return 1
  XVFB_DISPLAY=":$number"
}

# start_session_bus: a D-Bus session bus of the bench's own for what it starts (a desktop has one; without, some
# programs would start one each). False when dbus-daemon is missing.
start_session_bus() {
  command -v dbus-daemon >/dev/null || return 1
  local address pid
  { read -r address && read -r pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  [ -n "$pid" ] || return 1
  BENCH_PIDS+=("$pid")
  export DBUS_SESSION_BUS_ADDRESS="$address"
}

# sign_in_demo <home>: the configuration of a user signed in to the demo service: one account and its
# credentials (a throw-away password of the demo service, in the bench's own temporary home).
sign_in_demo() {
  local folder="$1/.config/kestrova-varno"
  mkdir -p "$folder" && chmod 700 "$folder"
  cat >"$folder/kestrovarc" <<'RC'
[sip]
default_account=0

[proxy_0]
identity="Demo User" <sip:demo@sip.kestrova.example>
server=sip:sip.kestrova.example
register=1

[auth_info_0]
username=demo
domain=sip.kestrova.example
passwd=demo-bench-password
RC
  chmod 600 "$folder/kestrovarc"
}

# first_frame_ms <log> <start ms> [pattern]: the time from the start to the first frame the log reports (the
# first line with the pattern, "First frame" by default), or nothing. The program stamps its log line (local
# time, "yyyy-MM-dd hh:mm:ss:zzz"); the bare window prints epoch ms.
first_frame_ms() {
  local log="$1" start="$2" pattern="${3:-First frame}" line stamp shown
  line=$(grep -m1 "$pattern" "$log" 2>/dev/null || true)
  [ -n "$line" ] || return 0
  if [[ "$line" == "First frame "* ]]; then
    shown="${line#First frame }"
  else
    stamp=$(awk '{print $1" "$2}' <<<"$line")
    shown=$(date -d "${stamp%:*}.${stamp##*:}" +%s%3N)
  fi
  echo $((shown - start))
}

# launch <home> <log> <command...>: starts the command in that home, with its runtime folder and an instance key
# of its own; sets LAUNCH_PID (the command's own process, through env) and LAUNCH_START (ms).
launch() {
  local home="$1" log="$2"
  shift 2
  [[ "$home" == "$BENCH_TMP"/?* && -d "$home" ]] || { echo "launch: not a home of the bench: '$home'" >&2; exit 1; }
  LAUNCH_START=$(date +%s%3N)
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/runtime" KV_SINGLE_INSTANCE_KEY="bench-$$-${home##*/}" "$@" >"$log" 2>&1 &
  LAUNCH_PID=$!
  BENCH_PIDS+=("$LAUNCH_PID")
}

# wait_first_frame <log> <pid> [pattern]: waits up to 20 s for the first-frame line; false when the process ended
# without.
wait_first_frame() {
  local log="$1" pid="$2" pattern="${3:-First frame}" i
  for i in $(seq 1 2000); do
    grep -q "$pattern" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

stop() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]}'; }
