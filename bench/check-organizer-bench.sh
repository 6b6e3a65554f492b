#!/bin/sh
# A tiny run of organizer_bench on the test's display: it must end well and print each figure
# in its form.
# Its output goes to a file, not a pipe: a process that it or Wine started and that outlives it
# (notepad, the window) would keep a pipe open, and a wait for the pipe's end would last as long
# as that process. The shell waits for the benchmark alone.
# usage: check-organizer-bench.sh WINE_RUN PROGRAM
"$1" "$2" --quick >organizer_bench.out 2>&1
rc=$?
out=$(tr -d '\r' <organizer_bench.out)
printf '%s\n' "$out"
[ $rc -eq 0 ] || { echo "FAILED: organizer_bench --quick exited with $rc"; exit 1; }
failures=0
for line in '^start-up, 99 entries a list \(median of 1\): organizer [0-9]+ ms, notepad [0-9]+ ms, ratio [0-9.]+$' \
            '^start-up, middle half of the starts: organizer [0-9]+ to [0-9]+ ms, notepad [0-9]+ to [0-9]+ ms; median of the pairs. ratios [0-9.]+$' \
            '^idle CPU over 1 s: organizer [0-9]+ ms, notepad [0-9]+ ms(, ratio [0-9.]+)?$' \
            '^idle CPU over 1 s among 5000 named objects: organizer [0-9]+ ms, notepad [0-9]+ ms(, ratio [0-9.]+)?$' \
            '^refresh after another program.s change of one list \(median of 2\): [0-9.]+ ms$'; do
    printf '%s\n' "$out" | grep -Eq "$line" || { echo "FAILED: no line matches $line"; failures=1; }
done
exit $failures
