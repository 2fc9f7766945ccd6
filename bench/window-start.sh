# The window method of bench/startup-time: sourced by it, not run. Uses its runs, quiet, programs, peers, pin,
# over and judge.
WINDOW_WATCH="$RELEASE_DIR/bin/kvbench-windowwatch"

# The sides: the empty window, the programs, then the peers that are installed. wstamp: the pattern of the side's
# own first-frame line (none for a peer); wsign: 1 when the side starts signed in to the demo service.
wlabels=(empty) wcommands=("$BARE_WINDOW --empty") wstamp=("First frame") wsign=(0) wpeer=(0)
for entry in "${programs[@]}"; do
  wlabels+=("${entry%%=*}") wcommands+=("${entry#*=} -V") wstamp+=("First frame of the main layout") wsign+=(1)
  wpeer+=(0)
done
for entry in "${peers[@]}"; do
  command="${entry#*=}"
  if ! command -v "${command%% *}" >/dev/null; then
    echo "peer ${entry%%=*}: ${command%% *} is not installed, not measured"
    continue
  fi
  wlabels+=("${entry%%=*}") wcommands+=("$command") wstamp+=("") wsign+=(0) wpeer+=(1)
done

# window_once <index> <home>: one start of wlabels[index] in that home, watched from the X server; prints
# "mapped settled frames own" (ms from just before exec; own: the side's own first-frame stamp, or "-").
window_once() {
  local i="$1" home="$2" out start mapped settled frames own=""
  rm -rf "$home/runtime" && mkdir -m 700 "$home/runtime"
  # shellcheck disable=SC2086 # the command carries its arguments
  out=$("${pin[@]}" "$WINDOW_WATCH" --quiet "$quiet" --log "$home/window.log" -- \
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" KV_SINGLE_INSTANCE_KEY="bench-$$-${home##*/}" \
    ${wcommands[$i]}) || { echo "${wlabels[i]}: $(tail -3 "$home/window.log" 2>/dev/null)" >&2; return 1; }
  read -r _ start _ mapped _ settled _ frames _ <<<"$out"
  [ -n "${wstamp[i]}" ] && own=$(first_frame_ms "$home/window.log" "$start" "${wstamp[i]}")
  echo "$mapped $settled $frames ${own:--}"
}

# stat_of <values>: "median (lowest-highest)", or "-" when there are none.
stat_of() {
  local values
  values=$(tr ' ' '\n' <<<"$1" | grep -v '^-\?$' || true)
  [ -n "$values" ] || { echo "-"; return; }
  echo "$(median <<<"$values") ($(sort -n <<<"$values" | head -1)-$(sort -n <<<"$values" | tail -1))"
}

window_series() {
  local r i k kind home result n=${#wlabels[@]}
  declare -A mapped=() settled=() frames=() own=()
  echo "window: from just before exec to the first window mapped and settled (last damage before $quiet ms" \
    "without one), X events; frames between map and settle"
  for ((i = 0; i < n; ++i)); do # a first start of each, not counted: the libraries read from disk
    home="$(new_home)"
    [ "${wsign[i]}" = 1 ] && sign_in_demo "$home"
    window_once "$i" "$home" >/dev/null || [ "${wpeer[i]}" = 1 ] || return 1
    rm -rf "$home"
  done
  for ((r = 0; r < runs; ++r)); do
    for ((k = 0; k < n; ++k)); do
      i=$(((k + r) % n))
      home="$(new_home)"
      [ "${wsign[i]}" = 1 ] && sign_in_demo "$home"
      for kind in first second; do
        result=$(window_once "$i" "$home") || { [ "${wpeer[i]}" = 1 ] && continue; return 1; }
        read -r a b c d <<<"$result"
        mapped[$kind,$i]+="$a " settled[$kind,$i]+="$b " frames[$kind,$i]+="$c " own[$kind,$i]+="$d "
      done
      rm -rf "$home"
    done
  done
  local status=0
  for kind in first second; do
    local empty_mapped empty_settled fastest="" fastest_label="" ms line
    empty_mapped=$(stat_of "${mapped[$kind,0]}") empty_mapped=${empty_mapped%% *}
    empty_settled=$(stat_of "${settled[$kind,0]}") empty_settled=${empty_settled%% *}
    for ((i = 0; i < n; ++i)); do
      [ "${wpeer[i]}" = 1 ] || continue
      ms=$(stat_of "${settled[$kind,$i]:-}") ms=${ms%% *}
      [ "$ms" = - ] && continue
      if [ -z "$fastest" ] || [ "$ms" -lt "$fastest" ]; then fastest=$ms fastest_label=${wlabels[i]}; fi
    done
    for ((i = 0; i < n; ++i)); do
      line=$(printf 'Xvfb %-6s %-10s mapped %-16s settled %-18s frames %-10s own first frame %s' "$kind" \
        "${wlabels[i]}" "$(stat_of "${mapped[$kind,$i]:-}")" "$(stat_of "${settled[$kind,$i]:-}")" \
        "$(stat_of "${frames[$kind,$i]:-}")" "$(stat_of "${own[$kind,$i]:-}")")
      echo "$line"
      [ "$i" -eq 0 ] || [ "${wpeer[i]}" = 1 ] && continue
      local m s to_mapped to_settled
      m=$(stat_of "${mapped[$kind,$i]}") m=${m%% *}
      s=$(stat_of "${settled[$kind,$i]}") s=${s%% *}
      to_mapped=$(awk -v a="$m" -v b="$empty_mapped" 'BEGIN {printf "%.2f", a / b}')
      to_settled=$(awk -v a="$s" -v b="$empty_settled" 'BEGIN {printf "%.2f", a / b}')
      line="    ${wlabels[i]}, $kind start: mapped ${to_mapped}x the empty window's ($(judge "$to_mapped" 2)),"
      line+=" settled ${to_settled}x ($(judge "$to_settled" 3))"
      if [ -n "$fastest" ]; then
        local to_peer
        to_peer=$(awk -v a="$s" -v b="$fastest" 'BEGIN {printf "%.2f", a / b}')
        line+=", ${to_peer}x the fastest peer's ($fastest_label, $fastest ms: $(judge "$to_peer" 0.6))"
      fi
      echo "$line"
      [[ "$line" == *"(over "* || "$line" == *": over "* ]] && status=1
    done
  done
  return "$status"
}
