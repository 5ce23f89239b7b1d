#!/usr/bin/env bash
# Compares the kernel hashes of several targets: every vector kernel must give the
# same bits on every target.
#
#   tools/kernel_hashes/compare.sh HASHES...    one file per target (its name names it),
#                                               lines "kernel hash" from
#                                               jnialtivec_kernel_hashes
#
# Kernels known to differ across targets are listed below; they are reported, not
# failed. The list only shrinks: a kernel in it that agrees on every target is named
# so that it can be taken out.
set -euo pipefail

# Known differences, to fix: none; every vector kernel gives the same bits everywhere.
known=()

[[ $# -ge 2 ]] || { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
names=()
for f in "$@"; do
  n=${f##*/}
  names+=("${n%.txt}")
  [[ -s $f ]] || { echo "$f holds no hashes" >&2; exit 1; }
done
echo "kernel hashes of: ${names[*]}"

passed=0 failed=0 skipped=0
while read -r kernel; do
  hashes=() differ=()
  for f in "$@"; do hashes+=("$(awk -v k="$kernel" '$1 == k { print $2 }' "$f")"); done
  for i in "${!hashes[@]}"; do
    [[ "${hashes[$i]}" == "${hashes[0]}" && -n "${hashes[$i]}" ]] || differ+=("${names[$i]}")
  done
  is_known=0
  for k in "${known[@]}"; do [[ $k == "$kernel" ]] && is_known=1; done
  if [[ ${#differ[@]} -eq 0 ]]; then
    passed=$((passed + 1))
    [[ $is_known == 1 ]] && echo "  $kernel: agrees on every target now; take it out of the known differences"
  elif [[ $is_known == 1 ]]; then
    skipped=$((skipped + 1))
    echo "  $kernel: known difference: ${differ[*]} differ from ${names[0]}"
  else
    failed=$((failed + 1))
    echo "  $kernel: DIFFERS: ${differ[*]} differ from ${names[0]} (or lack the kernel)"
  fi
done < <(cat "$@" | awk '{ print $1 }' | sort -u)

echo "hashes: $passed passed, $failed failed, $skipped skipped"
[[ $failed -eq 0 ]]
