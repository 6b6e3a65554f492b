#!/bin/sh
# favo's help and its manual agree: `favo help` and docs/favo.md name the same commands, and
# for each command `favo help COMMAND` and the manual's section "### favo COMMAND" name the
# same arguments and options (with the same value names, as in `--wait SECONDS`) and the same
# exit codes; the manual's table of commands names every command, and its table of exit codes
# the codes of favo help's rule. An option added to favo and not to the manual, or the other
# way round, fails.
# `favo COMMAND --help` must print what `favo help COMMAND` prints, so the manual agrees with both.
# usage: favo_manual_test.sh WINE_RUN FAVO_EXE MANUAL WORK_DIR
set -u
export LC_ALL=C  # one order for sort and comm
wine_run="$1" favo="$2" manual="$3" work="$4"
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAILED: $*"; failures=1; }

# favo ARGUMENTS into FILE, as plain lines.
favo_into() {
    file="$1"; shift
    status=0
    "$wine_run" "$favo" "$@" >"$work/raw" 2>&1 || status=$?
    tr -d '\r' <"$work/raw" >"$file"
    [ $status -eq 0 ] || { cat "$file"; fail "'favo $*' exited with $status"; return 1; }
}
help_into() { file="$1"; shift; favo_into "$file" help "$@"; }

# From a help text: one line per argument or option of its Positionals and Options blocks,
# an option with the name of its value ("--wait SECONDS"); -h,--help, which every command
# has, is left out.
help_options() {
    awk '/^(Positionals|Options):$/ { block = 1; next }
         /^$/ || /^[^ ]/ { block = 0 }
         block && /^  [^ ]/ {
             words = substr($0, 3); sub(/  .*/, "", words)   # what stands before the description
             n = split(words, w, " ")
             name = w[1]; sub(/.*,/, "", name)
             if (name == "--help") next
             if (name ~ /^--/ && n >= 2 && w[2] ~ /^[A-Z]+$/ && w[2] != "REQUIRED") name = name " " w[2]
             print name
         }' "$1" | sort
}

# The exit codes that a text's "Exit codes:" sentence names, one a line ("0 added, 1 ...").
exit_codes() {
    awk '{ n = split($0, parts, ", ")
           for (i = 1; i <= n; i++) if (parts[i] ~ /^[0-9] /) print substr(parts[i], 1, 1) }' | sort -u
}

# The manual's section under the heading HEADING, outside its code blocks: the first cells
# of its argument and option tables (OUT.options), and the exit codes of its "Exit codes:"
# paragraph (OUT.codes). Prints "found" when the section is there.
manual_section() {
    awk -v heading="$1" -v options="$2.options" -v codes="$2.codes" '
        /^```/ { fence = !fence; next }
        fence { next }
        /^#+ / { inside = ($0 == heading); if (inside) print "found"; next }
        !inside { next }
        /^\| (argument or option|option) \|/ { table = 1; next }
        !/^\|/ { table = 0 }
        table && /^\| `/ { cell = $0; sub(/^\| `/, "", cell); sub(/`.*/, "", cell); print cell > options }
        /^Exit codes:/ { exits = 1 }
        /^$/ { exits = 0 }
        exits { sub(/^Exit codes: /, ""); printf "%s ", $0 > codes }
        END { printf "" >> options; printf "" >> codes }' "$manual"
}

[ -f "$manual" ] || { echo "FAILED: no manual at $manual"; exit 1; }
help_into "$work/favo.txt" || exit 1
awk '/^Subcommands:$/ { block = 1; next } /^$/ { block = 0 } block && /^  [^ ]/ { print $1 }' \
    "$work/favo.txt" | sort >"$work/commands.txt"
[ -s "$work/commands.txt" ] || { cat "$work/favo.txt"; echo "FAILED: favo help lists no commands"; exit 1; }

# The commands: those of favo help, and those the manual has a section for.
sed -n 's/^### favo \([a-z-]*\)$/\1/p' "$manual" | sort >"$work/manual-commands.txt"
comm -23 "$work/commands.txt" "$work/manual-commands.txt" | while read -r command; do
    echo "FAILED: favo has the command $command, and the manual has no section '### favo $command'"
done | grep . && failures=1
comm -13 "$work/commands.txt" "$work/manual-commands.txt" | while read -r command; do
    echo "FAILED: the manual has a section '### favo $command', and favo has no such command"
done | grep . && failures=1

# The table of commands at the top of the manual links to each command's section.
sed -n 's/^| \[`favo \([a-z-]*\)`\](#favo-[a-z-]*) |.*/\1/p' "$manual" | sort >"$work/overview-commands.txt"
comm -23 "$work/commands.txt" "$work/overview-commands.txt" | while read -r command; do
    echo "FAILED: the manual's table of commands lacks favo $command"
done | grep . && failures=1
comm -13 "$work/commands.txt" "$work/overview-commands.txt" | while read -r command; do
    echo "FAILED: the manual's table of commands names favo $command, which favo does not have"
done | grep . && failures=1

# The rule of the exit codes: the codes of favo help's list, and of the manual's table.
awk '/^Exit codes, / { block = 1; next } block && /^  [0-9] / { print $1; next } { block = 0 }' \
    "$work/favo.txt" | sort >"$work/rule-help.txt"
awk '/^## Exit codes$/ { inside = 1; next } /^#/ { inside = 0 }
     inside && /^\| [0-9] \|/ { print $2 }' "$manual" | sort >"$work/rule-manual.txt"
[ -s "$work/rule-help.txt" ] || fail "favo help gives no list of exit codes"
cmp -s "$work/rule-help.txt" "$work/rule-manual.txt" ||
    fail "favo help's exit codes are $(echo $(cat "$work/rule-help.txt")), the manual's '## Exit codes'" \
         "$(echo $(cat "$work/rule-manual.txt"))"

# favo itself (its own options), then each command.
for command in "" $(cat "$work/commands.txt"); do
    name=${command:-favo}
    heading="### favo${command:+ $command}"
    asked="favo help${command:+ $command}"
    help_into "$work/help-$name.txt" $command || continue
    favo_into "$work/dash-help-$name.txt" $command --help &&
        { cmp -s "$work/help-$name.txt" "$work/dash-help-$name.txt" ||
          { diff -u "$work/help-$name.txt" "$work/dash-help-$name.txt"
            fail "'favo${command:+ $command} --help' prints other words than '$asked'"; }; }
    help_options "$work/help-$name.txt" >"$work/help-$name.options"
    sed -n 's/^Exit codes: //p' "$work/help-$name.txt" | exit_codes >"$work/help-$name.codes"
    [ "$(manual_section "$heading" "$work/manual-$name")" = found ] ||
        { fail "the manual has no section '$heading'"; continue; }
    sort "$work/manual-$name.options" >"$work/manual-$name.sorted"
    exit_codes <"$work/manual-$name.codes" >"$work/manual-$name.codelist"
    comm -23 "$work/help-$name.options" "$work/manual-$name.sorted" | while read -r option; do
        echo "FAILED: '$asked' lists $option, and the manual's '$heading' does not"
    done | grep . && failures=1
    comm -13 "$work/help-$name.options" "$work/manual-$name.sorted" | while read -r option; do
        echo "FAILED: the manual's '$heading' lists $option, and '$asked' does not"
    done | grep . && failures=1
    cmp -s "$work/help-$name.codes" "$work/manual-$name.codelist" ||
        fail "'$asked' gives the exit codes $(echo $(cat "$work/help-$name.codes")), the manual's" \
             "'$heading' $(echo $(cat "$work/manual-$name.codelist"))"
    [ -s "$work/help-$name.options" ] || [ -z "$command" ] ||
        fail "'$asked' shows no arguments or options: the help's form has changed"
done
[ $failures -eq 0 ] && echo "favo help and $manual agree on $(wc -l <"$work/commands.txt") commands"
exit $failures
