#!/bin/sh
# The committed width ranges are what the generator makes of the installed Unicode data:
# no one edited them by hand, and a newer unicode-data package shows here as a difference.
# usage: display_width_ranges_test.sh SOURCE_DIR WORK_DIR
set -e
source_dir="$1"
work="$2"
mkdir -p "$work"
python3 "$source_dir/scripts/generate-display-width.py" /usr/share/unicode "$work/display_width_ranges.h"
if ! cmp -s "$work/display_width_ranges.h" "$source_dir/tools/core/display_width_ranges.h"; then
    echo "tools/core/display_width_ranges.h differs from what scripts/generate-display-width.py makes of" \
         "/usr/share/unicode; run the script and commit its output:" >&2
    diff "$source_dir/tools/core/display_width_ranges.h" "$work/display_width_ranges.h" | head -20 >&2
    exit 1
fi
echo "display_width_ranges.h matches the Unicode data"
