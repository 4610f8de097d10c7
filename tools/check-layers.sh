#!/bin/sh
# Checks the layering of the source tree: a file includes project headers only from its own library
# and the libraries below it, and only platform/ and the OpenGL back end include SDL, OpenGL or
# POSIX system headers. Tests under tests/<layer>/ follow the rule of that layer (tests/support/
# and the tools' data writers are open to every test). Prints one line per breach and exits 1 when
# there is any. Usage: tools/check-layers.sh [PROJECT_ROOT]
set -e
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT"

# Libraries, lowest first. A folder may include from itself and from every folder listed before it,
# except where a line names its own list after a colon.
LAYERS='
platform
engine:platform engine/gl
engine/gl:platform engine
core
framework
app
scenes
hud
hints
menus
extras
content/shared
content/hidden_object
content/chapter1
content/chapter2
content/chapter3
content/bonus
content/sample
game
tools:platform engine engine/gl core framework app scenes hud
'

FILES=$(find platform engine core framework app scenes hud hints menus extras content game tools tests bench fuzz \
    \( -name '*.cpp' -o -name '*.h' \) -type f 2>/dev/null | LC_ALL=C sort)
# shellcheck disable=SC2086
LC_ALL=C awk -v layers="$LAYERS" '
function folderOf(path,    best, f) {
    # Longest layer folder that is a prefix of the path.
    best = ""
    for (f in rank) {
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
    }
    return best
}
BEGIN {
    n = split(layers, lines, "\n")
    count = 0
    for (i = 1; i <= n; i++) {
        line = lines[i]
        if (line == "") continue
        split(line, parts, ":")
        name = parts[1]
        rank[name] = ++count
        order[count] = name
        if (length(parts) > 1) own[name] = " " parts[2] " "
    }
    # Headers that belong to the platform layer (and, for OpenGL, the OpenGL back end).
    sysRe = "^(SDL2?/|SDL[_.]|unistd\\.h|sys/|pthread\\.h|dirent\\.h|fcntl\\.h|signal\\.h|dlfcn\\.h|" \
            "execinfo\\.h|poll\\.h|termios\\.h|spawn\\.h|pwd\\.h|ucontext\\.h)"
    glRe = "^(GL/|EGL/|KHR/)"
    bad = 0
}
function allowed(from, to,    r) {
    if (to == from) return 1
    if (from in own) return index(own[from], " " to " ") > 0
    return rank[to] < rank[from]
}
FNR == 1 {
    file = FILENAME
    isTest = (index(file, "tests/") == 1)
    subject = isTest ? substr(file, 7) : file
    fromLayer = folderOf(subject)
    # bench/, fuzz/, tests/support/ and the program sit on top of everything they use; tools/ and
    # test code may also use the system directly (child processes, temporary folders, bare baselines).
    top = (index(file, "bench/") == 1 || index(file, "fuzz/") == 1 || index(subject, "support/") == 1 \
           || fromLayer == "game")
    systemOk = top || isTest || fromLayer == "platform" || fromLayer == "tools"
    glOk = systemOk || fromLayer == "engine/gl"
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quote = substr(line, 1, 1)
    sub(/^[<"]/, "", line)
    sub(/[>"].*$/, "", line)
    header = line
    if (quote == "<") {
        if (header ~ glRe) {
            if (!glOk) {
                printf "%s:%d: OpenGL header <%s> outside the OpenGL back end\n", file, FNR, header
                bad = 1
            }
        } else if (header ~ sysRe && !systemOk) {
            printf "%s:%d: system header <%s> outside the platform layer\n", file, FNR, header
            bad = 1
        }
        next
    }
    if (top || fromLayer == "") next
    if (isTest && (index(header, "tests/support/") == 1 || index(header, "tools/") == 1)) next
    toLayer = folderOf(header)
    if (toLayer == "") next
    if (!allowed(fromLayer, toLayer)) {
        printf "%s:%d: %s includes \"%s\" from the higher layer %s\n", file, FNR, fromLayer, header, toLayer
        bad = 1
    }
}
END { exit bad }
' $FILES || { echo "check-layers: the tree breaks its layering (lines above)"; exit 1; }
echo "check-layers: every include keeps to its layer"
