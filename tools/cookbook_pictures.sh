#!/usr/bin/env bash
# The picture of a recipe's page of the PDF cookbook, for the README: the
# whole book exported with the build's SHELF, the page the recipe's title
# heads found with pdftotext, and rendered with pdftoppm as a PNG of about
# 100 KB.
#   tools/cookbook_pictures.sh [BUILD_DIR [TITLE [PICTURE]]]
# (defaults: build, WHITE VELVET CAKE, docs/cookbook-page.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
title=${2:-WHITE VELVET CAKE}
picture=${3:-docs/cookbook-page.png}
work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-pictures-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The book's recipes alone, on A4, whatever the user's own recipes and paper.
XDG_DATA_HOME=$work/none "$build/run/SHELF.EXE" export --format=pdf --paper=a4 --to "$work/book.pdf"
pages=$(pdfinfo "$work/book.pdf" | awk '/^Pages:/ { print $2 }')
page=
for ((n = 2; n <= pages; n++)); do
  if pdftotext -raw -f "$n" -l "$n" "$work/book.pdf" - | grep -qxF "$title"; then
    page=$n
    break
  fi
done
[ -n "$page" ] || { echo "cookbook_pictures: no page holds $title" >&2; exit 1; }
pdftoppm -png -r 96 -f "$page" -l "$page" -singlefile "$work/book.pdf" "$work/page"
mkdir -p "$(dirname "$picture")"
cp "$work/page.png" "$picture"
echo "$picture: page $page of $pages, $(wc -c <"$picture") bytes"
