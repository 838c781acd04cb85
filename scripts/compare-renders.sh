#!/usr/bin/env bash
# Renders a set of figure cases with two vortema-render binaries and compares their traces and
# values byte for byte. A change that must not alter any drawing (a refactoring, a speed-up) is
# checked with:  scripts/compare-renders.sh OLD_RENDER NEW_RENDER
# Exit status 0 when every case is identical, 1 otherwise.
set -uo pipefail
old=${1:?usage: compare-renders.sh OLD_RENDER NEW_RENDER}
new=${2:?usage: compare-renders.sh OLD_RENDER NEW_RENDER}
cd "$(dirname "$0")/.."
ini="--ini examples/Vatrone.INI"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One case a line: figure and options. Cases of figures a binary does not have are skipped.
cases=$(cat <<'CASES'
tetraspirale --ini examples/Vatrone.INI
tetraspirale --ini examples/Vatrone.INI --orario 0 --canvas 640x480
tetraspirale --ini examples/Vatrone.INI --stop-after 7
propagazione-1 --ini examples/Vatrone.INI
propagazione-2 --ini examples/Vatrone.INI --orario 0
propagazione-3 --ini examples/Vatrone.INI --row 5=2 --row 13=1
propagazione-4 --ini examples/Vatrone.INI --row 1=0.6 --row 2=12 --row 4=1 --row 5=2 --row 13=1
propagazione-5 --ini examples/Vatrone.INI --row 1=0.99 --row 2=0.08 --row 3=24 --row 5=0 --row 7=0 --stop-after 1
propagazione-6 --ini examples/Vatrone.INI --row 8=1 --row 7=1
propagazione-1 --ini examples/Vatrone.INI --row 3=-150 --row 7=2 --row 9=3
propagazione-1 --row 1=0.5 --row 3=100 --row 5=2 --row 7=1 --row 11=30 --row 13=1
bsymm --ini examples/Vatrone.INI
bsymm --ini examples/Vatrone.INI --orario 0 --stop-after 20
stella --ini examples/Vatrone.INI --stop-after 50
composizione --ini examples/Vatrone.INI
strutture-raggiate --ini examples/Vatrone.INI
CASES
)
status=0
i=0
while read -r figure options; do
  i=$((i + 1))
  # shellcheck disable=SC2086
  "$old" "$figure" $options --trace "$work/old.trace" --values "$work/old.values" >/dev/null 2>"$work/old.err"
  oldStatus=$?
  if grep -q "not available" "$work/old.err"; then continue; fi
  # shellcheck disable=SC2086
  "$new" "$figure" $options --trace "$work/new.trace" --values "$work/new.values" >/dev/null 2>"$work/new.err"
  newStatus=$?
  if [ "$oldStatus" != "$newStatus" ] || ! cmp -s "$work/old.trace" "$work/new.trace" ||
     ! cmp -s "$work/old.values" "$work/new.values"; then
    echo "DIFFERS: $figure $options (status $oldStatus/$newStatus)"
    status=1
  else
    echo "same:    $figure $options ($(wc -l <"$work/new.trace") calls)"
  fi
done <<<"$cases"
exit $status
