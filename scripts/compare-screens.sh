#!/usr/bin/env bash
# Draws the same screens with two builds of the game and says whether every picture is the same.
#
#   scripts/compare-screens.sh BEFORE_PROGRAM AFTER_PROGRAM [ASSETS_DIR] [SIZE]
#
# Each program plays two scripts under --offscreen (SDL's offscreen driver, GL) with a fixed seed
# and clock, taking a screenshot at each screen: the first launch's first frame and hint; then,
# as a returning player, every menu page, a page turning and dragged, settings, a Classic game
# (a new game, aiming, a volley, the pause popup) and the Hundred Balls rules. The screenshots are
# compared byte for byte (both builds write PNGs with the same encoder, so equal pixels give
# equal files). Exits 0 when all are equal, 1 when any differs (the differing names are
# printed), 2 on a failed run. COMPARE_SCREENS_KEEP=DIR keeps the screenshots there.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
before=$1
after=$2
here=$(cd "$(dirname "$0")/.." && pwd)
assets=${3:-$here/build/assets}
size=${4:-720x1280}
work=$(mktemp -d)
trap '[[ -n ${COMPARE_SCREENS_KEEP:-} ]] && cp -r "$work"/. "$COMPARE_SCREENS_KEEP"/; rm -rf "$work"' EXIT

# A first launch: the menu under the first-run hint.
cat >"$work/first.script" <<'EOF'
screenshot {out}/first-frame.png
frames 2
screenshot {out}/first-hint.png
EOF

# A returning player (the store says the hint was seen) goes through the screens.
cat >"$work/screens.script" <<'EOF'
screenshot {out}/menu-puzzle.png
tap-node classic
frames 6
screenshot {out}/menu-turning-1.png
frames 6
screenshot {out}/menu-turning-2.png
wait 0.5
screenshot {out}/menu-classic.png
tap-node shop
wait 0.5
screenshot {out}/menu-shop.png
tap-node hundred-balls
wait 0.5
screenshot {out}/menu-hundred.png
tap-node quest
wait 0.5
screenshot {out}/menu-quest.png
tap-node puzzle
wait 0.5
touch-down 600 700
frames 4
touch-move 400 700
frames 4
screenshot {out}/menu-dragged.png
touch-move 150 700
touch-up 150 700
wait 0.5
screenshot {out}/menu-swiped.png
tap-node settings-button
wait 0.5
screenshot {out}/settings.png
key back
wait 0.5
tap-node classic
wait 0.5
tap-node play-button
wait 0.5
screenshot {out}/classic-new-game.png
tap-node checkpoint-button
wait 0.5
settle
screenshot {out}/classic-start.png
touch-down 360 400
frames 2
touch-move 300 420
frames 2
screenshot {out}/classic-aiming.png
touch-up 300 420
frames 40
screenshot {out}/classic-volley.png
settle
tap-node pause-button
wait 0.5
screenshot {out}/classic-pause.png
tap-node main-menu-button
wait 0.5
tap-node hundred-balls
wait 0.5
tap-node play-button
wait 0.5
screenshot {out}/hundred-rules.png
EOF

# Plays script NAME with PROGRAM, its screenshots into OUT; STORE, when given, starts the data folder.
run() {
    local program=$1 name=$2 out=$3 store=${4:-}
    local data="$out.$name.data"
    mkdir -p "$out" "$data"
    [[ -n $store ]] && cp "$store" "$data/"
    sed "s|{out}|$out|g" "$work/$name.script" >"$out.$name.script"
    if ! SDL_AUDIODRIVER=dummy "$program" --offscreen --seed 7 --size "$size" --assets "$assets" \
        --data-dir "$data" --script "$out.$name.script" >"$out.$name.log" 2>&1; then
        echo "compare-screens: $program failed:" >&2
        cat "$out.$name.log" >&2
        exit 2
    fi
}

returning="$here/tests/scenario/fixtures/menu/start/orbolo-store.plist"
for side in before after; do
    program=$before
    [[ $side == after ]] && program=$after
    run "$program" first "$work/$side"
    run "$program" screens "$work/$side" "$returning"
done

status=0
count=0
for shot in "$work"/before/*.png; do
    name=$(basename "$shot")
    count=$((count + 1))
    if ! cmp -s "$shot" "$work/after/$name"; then
        echo "differs: $name"
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "all $count screens are the same"
exit $status
