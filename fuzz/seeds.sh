#!/usr/bin/env bash
# Writes the bank part of the seed corpora: each puzzle of game/puzzle_bank.cpp as
# one input of the engine target (fuzz/corpus/engine/bank-NN, its 81 characters)
# and as a puzzle line of the reader target (fuzz/corpus/reader/bank-NN, with a
# newline). Run it again when the bank changes. The hand-made seeds beside them
# (hand-*) are kept as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
n=0
while read -r puzzle; do
    name=$(printf 'bank-%02d' "$n")
    for target in engine reader; do
        mkdir -p "fuzz/corpus/$target"
    done
    printf '%s' "$puzzle" >"fuzz/corpus/engine/$name"
    printf '%s\n' "$puzzle" >"fuzz/corpus/reader/$name"
    n=$((n + 1))
done < <(grep -o '"[0-9.]\{81\}"' game/puzzle_bank.cpp | tr -d '"')
echo "$n bank puzzles written"
