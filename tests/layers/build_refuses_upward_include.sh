#!/usr/bin/env bash
# The build itself refuses an include that runs up a layer or across to a folder of the same
# layer: a file compiled with a layer's include paths finds the headers of its own layer and of
# the layers below, and no other.
# Usage: build_refuses_upward_include.sh COMPILER (LAYER INCLUDE_DIRS)...
#   INCLUDE_DIRS: the layer target's include directories, separated by ';'.
set -euo pipefail
compiler=$1
shift
declare -A dirs
while (($# >= 2)); do
  dirs[$1]=$2
  shift 2
done

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

failures=0
compile() {
  local layer=$1 include=$2
  local flags=()
  IFS=';' read -ra include_dirs <<<"${dirs[$layer]}"
  for dir in "${include_dirs[@]}"; do
    flags+=(-I"$dir")
  done
  printf '#include "%s"\n' "$include" >"$probe_dir/probe.cpp"
  "$compiler" -std=c++20 -fPIC -fsyntax-only "${flags[@]}" "$probe_dir/probe.cpp" 2>"$probe_dir/errors"
}

expect_found() {
  if ! compile "$1" "$2"; then
    echo "FAIL: the $1 layer cannot include $2:" >&2
    cat "$probe_dir/errors" >&2
    failures=$((failures + 1))
  fi
}

expect_refused() {
  if compile "$1" "$2"; then
    echo "FAIL: the $1 layer compiled an include of $2" >&2
    failures=$((failures + 1))
  elif ! grep -q "$2: No such file" "$probe_dir/errors"; then
    echo "FAIL: the $1 layer's include of $2 failed for another reason:" >&2
    cat "$probe_dir/errors" >&2
    failures=$((failures + 1))
  fi
}

expect_found platform platform/clipboard.h
expect_refused platform shell/lifecycle.h
expect_refused platform script/numbers.h

expect_found subdisplay subdisplay/subdisplaylogic.h
expect_found subdisplay presentation/steppingengine.h
expect_found subdisplay platform/timers.h
expect_refused subdisplay remote/remotecontrol.h
expect_refused subdisplay music/musicengine.h
expect_refused subdisplay app/application.h

if ((failures > 0)); then
  exit 1
fi
echo "the build refuses every include above or beside a layer"
