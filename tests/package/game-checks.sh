# Checks of an installed game, sourced by the package tests. The game is run as a player would
# start it: from a folder of its own, with a home and XDG folders of its own and no
# PRANKHOUSE_* variables, so that it can find its data only where it was installed.
#
# The sourcing script sets: name (for messages), source and build (the trees), version, work
# (a scratch folder, removed by the caller).

fail() {
  echo "$name: $*" >&2
  exit 1
}

# Runs `prankhouse ARGS...` of the game installed under PREFIX; `extra_env` (NAME=VALUE) and
# `launcher` (a command the game runs under), arrays, come before it.
extra_env=()
launcher=()
game() {
  local prefix=$1
  shift
  mkdir -p "$work/elsewhere" "$work/home"
  local sanitizers=()
  for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -n ${!v:-} ]] && sanitizers+=("$v=${!v}")
  done
  (cd "$work/elsewhere" &&
    env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
      XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
      SDL_AUDIODRIVER=dummy "${sanitizers[@]}" "${extra_env[@]}" "${launcher[@]}" \
      "$prefix/bin/prankhouse" "$@")
}

# The binary at PATH holds neither the source nor the build tree's path (but for a sanitized
# build, whose reports name its sources).
binary_names_no_tree() {
  if [[ ${SANITIZED:-0} == 1 ]]; then
    echo "$name: a sanitized build: its binary was not searched for the trees' paths"
    return
  fi
  for tree in "$source" "$build"; do
    ! grep -qaF "$tree" "$1" || fail "$1 names $tree"
  done
}

# Every command's options from its --help (the binary is the final word on them).
options_of() {
  local prefix=$1 command=$2
  game "$prefix" "$command" --help | grep -oE '^ +--[a-z][a-z-]*' | tr -d ' ' | grep -vx -- --help
}

check_manual() {
  local prefix=$1
  local page="$prefix/share/man/man6/prankhouse.6.gz"
  [[ -f $page ]] || fail "no manual page at $page"
  local text warnings
  warnings=$(MANWIDTH=200 MAN_KEEP_FORMATTING= man --warnings -l "$page" 2>&1 >/dev/null) ||
    fail "man -l $page failed: $warnings"
  [[ -z $warnings ]] || fail "man -l $page warns: $warnings"
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  grep -qF "prankhouse $version" <<<"$text" || fail "the manual page does not say version $version"
  local missing=()
  for command in play autoplay run map profile; do
    grep -qE "prankhouse $command( |\$)" <<<"$text" || missing+=("$command")
    for option in $(options_of "$prefix" "$command"); do
      grep -qF -- "$option" <<<"$text" || missing+=("$command $option")
    done
  done
  for verb in list get set set-text delete reset; do
    grep -qE "^ +$verb( |\$)" <<<"$text" || missing+=("profile $verb")
  done
  [[ ${#missing[@]} -eq 0 ]] || fail "the manual page lacks: ${missing[*]}"
}

# The game under PREFIX: its version, a mode played through, a playtest, a screenshot of the
# window, its manual; and nothing written into PREFIX, the caches in the XDG folders.
check_installed_game() {
  local prefix=$1 out
  local before
  before=$(find "$prefix" -printf '%p %s %T@\n' | sort)

  out=$(game "$prefix" --version) || fail "--version failed: $out"
  [[ $out == "prankhouse $version" ]] || fail "--version says \"$out\", not \"prankhouse $version\""

  out=$(game "$prefix" autoplay --mode 1 2>&1) || fail "autoplay --mode 1 failed:"$'\n'"$out"
  grep -q "^won mode 1 level 3 " <<<"$out" || fail "autoplay --mode 1 did not win level 3:"$'\n'"$out"

  cp "$source/tests/playtests/quest_m1l1.play" "$work/elsewhere/"
  out=$(game "$prefix" run quest_m1l1.play 2>&1) || fail "run quest_m1l1.play failed:"$'\n'"$out"
  grep -q "1 passed, 0 failed" <<<"$out" || fail "run quest_m1l1.play:"$'\n'"$out"

  if command -v xvfb-run >/dev/null; then
    cp "$source/tests/desktop/smoke_walk.play" "$work/elsewhere/"
    # Under a sanitizer, D-Bus and the GL driver keep allocations until exit: theirs to leak.
    extra_env=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
    launcher=(xvfb-run -a -f "$work/Xauthority" -s "-screen 0 1280x720x24 -noreset")
    out=$(game "$prefix" play --script smoke_walk.play --screenshot "$work/shot.png" 2>&1) ||
      fail "play --script under Xvfb failed:"$'\n'"$out"
    extra_env=()
    launcher=()
    file "$work/shot.png" | grep -q "PNG image data, 1280 x 720" ||
      fail "play --script wrote no 1280x720 screenshot: $(file "$work/shot.png")"
  else
    echo "$name: xvfb-run is missing (Debian package xvfb): the window was not tried"
  fi

  check_manual "$prefix"

  local changed
  changed=$(diff <(echo "$before") <(find "$prefix" -printf '%p %s %T@\n' | sort) || true)
  [[ -z $changed ]] || fail "the game changed its installed files:"$'\n'"$changed"
  compgen -G "$work/cache/prankhouse/navmesh/*" >/dev/null ||
    fail "no walkable mesh was cached under XDG_CACHE_HOME"
}
