#!/usr/bin/env bash
# A picture of one page of the cookbook site as a phone shows it (360 px wide,
# at twice the density of a desk screen), taken by Debian's chromium headless,
# for the README: docs/site-on-a-phone.png.
#   tools/site_screenshot.sh [SHELF.EXE [RECIPE-PAGE]]   (default build/run/SHELF.EXE, cakes-29.html)
set -euo pipefail
cd "$(dirname "$0")/.."
shelf=${1:-build/run/SHELF.EXE}
page=${2:-cakes-29.html}
work=$(mktemp -d "${TMPDIR:-/tmp}/ovencraft-site-shot-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/site"
XDG_DATA_HOME=$work/data "$shelf" export --format=html --to "$work/site"
# --no-sandbox as root, where chromium's sandbox cannot start.
chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
  --disable-component-update --no-first-run --hide-scrollbars \
  --force-device-scale-factor=2 --window-size=360,640 \
  --user-data-dir="$work/profile" --screenshot="$work/shot.png" "file://$work/site/$page" 2>/dev/null
mkdir -p docs
# Fewer colours keep the picture small; the text stays sharp.
if command -v pngquant >/dev/null; then
  pngquant --force --quality=60-90 --output docs/site-on-a-phone.png "$work/shot.png"
else
  cp "$work/shot.png" docs/site-on-a-phone.png
fi
echo "docs/site-on-a-phone.png: $(wc -c <docs/site-on-a-phone.png) bytes"
