#!/usr/bin/env bash
# The spelling check on a fixture: it must fail, name each planted misspelling
# with its file, line and row, and pass over comments, slot lines, the famous
# persons' dates and the listed words.
set -u
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/fixture" || exit 1
out=$("$here/check.sh" content lists 2>/dev/null)
rc=$?
expected='content/famous.txt:5 (F1): Qwertz
content/en/sample.txt:6 (R0): recieve
content/en/sample.txt:9 (R1): teh
content/el/sample.txt:4 (R0): σπιτι'
if [ $rc -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "exit $rc (expected 1); output:"
  echo "$out"
  echo "expected:"
  echo "$expected"
  exit 1
fi
