# Sourced by scripts that work on a clean copy of the tree (scripts/package and
# the release checks): tree_copy DEST copies the tree as git sees it, the files
# it tracks and new files it does not ignore, with their changes, and no build
# directories. Run it from the tree's top directory.
tree_copy() {
    local dest=$1
    mkdir -p "$dest"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
            tar --null -T - -cf - | tar -xf - -C "$dest"
    else
        tar --exclude='./build' --exclude='./build-*' -cf - . | tar -xf - -C "$dest"
    fi
}
