# Shell functions for the archive tests (sourced): a favo.exe, that of the other archive,
# holding the write lock in the background while a caller of this archive runs.
#   hold_lock_with FAVO_EXE WINE_RUN WORK_DIR  returns once that favo holds the lock
#   release_lock                               gives it back and waits for that favo to end
# A script that ends in between gives the lock back on its way out.
hold_lock_with() {
    holder_dir="$3"
    # The log of an earlier holder in this folder says "holding" already: it goes first, or the
    # wait below could read it before the new favo's output replaces it (the shell truncates
    # the log only once favo's end of the fifo is open, after the wait has begun).
    rm -f "$holder_dir/holder.fifo" "$holder_dir/holder.log" && mkfifo "$holder_dir/holder.fifo"
    # Its output as it comes (QUENTIL_WINE_RUN_LIVE), for the wait below to read.
    QUENTIL_WINE_RUN_LIVE=1 "$2" "$1" lock --hold <"$holder_dir/holder.fifo" >"$holder_dir/holder.log" 2>&1 &
    holder_pid=$!
    exec 9>"$holder_dir/holder.fifo"
    trap release_lock EXIT
    tries=0
    until grep -qs 'holding the write lock' "$holder_dir/holder.log"; do
        tries=$((tries + 1))
        if [ $tries -gt 3000 ] || ! kill -0 $holder_pid 2>/dev/null; then
            cat "$holder_dir/holder.log" 2>/dev/null
            echo "FAILED: $1 did not say 'holding the write lock' within 300 seconds"; return 1
        fi
        sleep 0.1
    done
    echo "$1 holds the write lock"
}
release_lock() {
    trap - EXIT
    echo >&9 || true
    exec 9>&-
    wait $holder_pid || true
}
