#!/usr/bin/env bash
# race-table as the mapper of GNU parallel's --pipe --keep-order, as the README runs batches
# beyond one machine: a file cut into blocks at line ends, each block through a race-table of
# its own, the outputs joined in input order. In JSON Lines, and in TSV with each block's
# header row dropped, standard output and standard error are byte for byte one run's.
#
# Usage: parallel_pipe_test.sh RACE_TABLE
set -euo pipefail
race_table=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Some 2 MB: numbers, errors, blanks, CR LF, bytes that are not UTF-8, a byte-order mark at
# the start; --block 100k makes some twenty jobs of it.
python3 - >"$work/diameters.txt" <<'PYTHON'
import random
import sys
random.seed(32)
kinds = [b"1", b"2.5", b"  7 ", b"-0", b"4E307", b"1E309", b"x", b"", b"2,5", b"\xff1", b"1\r"]
out = [b"\xef\xbb\xbf"]
for i in range(200000):
    out.append(random.choice(kinds) if i % 7 else b"%.*g" % (random.randint(1, 17),
                                                              10 ** random.uniform(-3, 3)))
    out.append(b"\n")
sys.stdout.buffer.write(b"".join(out))
PYTHON

status=0
"$race_table" --format json <"$work/diameters.txt" >"$work/one.json" 2>"$work/one.err" || status=$?
[[ $status == 1 ]] || { echo "race-table ended with $status, not 1" >&2; exit 1; }
status=0
parallel --will-cite --pipe --keep-order --block 100k "$race_table" --format json \
  <"$work/diameters.txt" >"$work/many.json" 2>"$work/many.err" || status=$?
# parallel's status counts the jobs that failed: here, every job meets a bad diameter.
((status > 1)) || { echo "parallel ended with $status: too few jobs" >&2; exit 1; }
cmp "$work/one.json" "$work/many.json"
cmp "$work/one.err" "$work/many.err"

"$race_table" <"$work/diameters.txt" >"$work/one.tsv" 2>/dev/null || true
{
  "$race_table" </dev/null
  parallel --will-cite --pipe --keep-order --block 100k "$race_table 2>/dev/null | tail -n +2" \
    <"$work/diameters.txt"
} >"$work/many.tsv"
cmp "$work/one.tsv" "$work/many.tsv"
echo "parallel --pipe --keep-order: $(wc -l <"$work/one.json") JSON lines and" \
  "$(wc -l <"$work/one.tsv") TSV lines, byte for byte one run's"
