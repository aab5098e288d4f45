#!/usr/bin/env bash
# e2e arguments: orvane orvane-batch BUILD_DIR
# The desktop knows Orvane's documents: documents_desktop.sh <orvane> <orvane-batch> <build>.
# Installed for one user (scripts/install-desktop) and by cmake --install into a prefix,
# into temporary data folders: the document type is found by the signature alone and by
# the extension, Orvane is the application that opens it, and the entry is valid. No
# display is needed.
set -euo pipefail
orvane=$1
batch=$2
build=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v xdg-mime >/dev/null || { echo "xdg-mime is missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
type=application/x-vnd.trevale-N-Body-Simulation
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$batch" new "$work/no-extension"
"$batch" new "$work/orbit.orvane"
printf 'QZTVNB01 not quite' >"$work/near-miss"

# check DATA_FOLDER: what the desktop says of the files with that folder's types.
check() {
  local data=$1 answer
  query() { XDG_DATA_HOME=$data XDG_DATA_DIRS=$data:/usr/share xdg-mime query "$@"; }
  for file in no-extension orbit.orvane; do
    answer=$(query filetype "$work/$file")
    [ "$answer" = "$type" ] || fail "$data: $file is $answer"
  done
  answer=$(query filetype "$work/near-miss")
  [ "$answer" != "$type" ] || fail "$data: a file with another signature is a document"
  answer=$(query default "$type")
  [ "$answer" = orvane.desktop ] || fail "$data: documents open with '$answer'"
  desktop-file-validate "$data/applications/orvane.desktop" || fail "$data: the entry is not valid"
  [ -f "$data/icons/hicolor/scalable/apps/orvane.svg" ] || fail "$data: no icon"
}

# Without the type installed the desktop does not know the files.
[ "$(XDG_DATA_HOME=$work/empty XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$work/no-extension")" != "$type" ] \
  || fail "the type is known before it is installed"

XDG_DATA_HOME=$work/user bash "$source_dir/scripts/install-desktop" "$orvane" >/dev/null
grep -qxF "Exec=\"$(cd "$(dirname "$orvane")" && pwd)/$(basename "$orvane")\" %F" "$work/user/applications/orvane.desktop" \
  || fail "the user's entry starts $(grep ^Exec= "$work/user/applications/orvane.desktop")"
check "$work/user"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check "$work/prefix/share"

[ "$failures" = 0 ] || exit 1
echo "documents_desktop: all passed"
