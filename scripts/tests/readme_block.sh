# shellcheck shell=bash
# Sourced by the tests that run what the README shows. block HEAD N prints
# the N-th sh block (from 1) of the README section headed HEAD, from the
# README named by $readme.
block() {
    awk -v head="$1" -v want="$2" '
        /^```/ {
            if (!fence) { fence = 1; if (inside && $0 == "```sh" && ++n == want) take = 1 }
            else { fence = 0; if (take) exit }
            next
        }
        !fence && /^#+ / { inside = ($0 == head); next }
        take' "$readme"
}
