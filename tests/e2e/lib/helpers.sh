# shellcheck shell=bash disable=SC2154 # $work is made by lib/setup.sh
# Helpers the end-to-end scripts share, sourced by lib/setup.sh once $work, the script's
# temporary folder, is made. A script may define its own fail() afterwards to say more.

fail() { echo "FAILED: $*"; exit 1; }

wait_for_window() { # wait_for_window NAME-REGEX -> window id; up to 30 s
    for _ in $(seq 1 120); do
        local w
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.25
    done
    return 1
}

pixel() { # pixel X Y -> "r g b" of one screen pixel
    import -window root "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}

near() { # near "r g b" R G B: every channel within 40
    read -r r g b <<<"$1"
    (( r-$2 < 40 && $2-r < 40 && g-$3 < 40 && $3-g < 40 && b-$4 < 40 && $4-b < 40 ))
}

expect() { # expect X Y R G B WHAT: the pixel comes to that colour within 20 s
    local seen
    for _ in $(seq 1 40); do
        seen=$(pixel "$1" "$2")
        if near "$seen" "$3" "$4" "$5"; then echo "ok: $6"; return 0; fi
        sleep 0.5
    done
    fail "$6: pixel ($1,$2) is $seen, expected $3 $4 $5"
}
