#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Draws all the artwork afresh with tools/make_artwork.py into a scratch
# folder and compares it, byte for byte, with the tree: every file the script
# makes must be committed as it makes it, and every picture in the tree must
# be one it makes. Names every file that differs; on failure the fresh files
# stay in the scratch folder to compare by hand.
# Usage: reproducible.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
python3 "$source_dir/tools/make_artwork.py" --out "$scratch" >/dev/null

failed=0
made=0
while read -r file; do
    made=$((made + 1))
    if [ ! -f "$source_dir/$file" ]; then
        echo "$file: made by the script but not in the tree"
        failed=1
    elif ! cmp -s "$scratch/$file" "$source_dir/$file"; then
        echo "$file: differs from what the script makes"
        failed=1
    fi
done < <(cd "$scratch" && find . -type f -printf '%P\n' | sort)

# Pictures in the tree that the script no longer makes would go stale unseen.
while read -r file; do
    if [ ! -f "$scratch/$file" ]; then
        echo "$file: in the tree but not made by the script"
        failed=1
    fi
done < <(cd "$source_dir" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.ico' -o -name '*.gif' -o -name '*.png' -o -name '*.svg' \) -printf '%P\n' | sort)

if [ "$made" -eq 0 ]; then
    echo "the script made no files"
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    echo "the script's output is in $scratch"
    exit 1
fi
echo "$made files, each as committed"
rm -rf "$scratch"
