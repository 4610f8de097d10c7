#!/bin/sh
# The fuzz stage of the test command, the same on every run. Each fuzz target of a fuzz build
# replays its whole corpus, then makes a fixed number of mutations from a fixed seed:
#   - fuzz/corpus/<name>/ holds the seeds and every input that once found a fault;
#   - the build adds seeds that are never committed, listed one path a line in
#     BUILD/fuzz/fuzz_<name>.seeds (the packaged DejaVu Sans for fuzz_truetype);
#   - the corpus is replayed from a scratch copy made in name order, so the committed one is never
#     changed and libFuzzer always reads the same inputs in the same order;
#   - no clock decides how far a run goes, address randomisation is off, and each target starts
#     from a folder of its own (named after it, the same every time) under the same name with the
#     same few environment variables (they all end up on its stack) and writes its files to a
#     folder of the same name every time: a run that passes once passes every time, whoever starts
#     it, and however many targets run beside it. Those folders lie under $TMPDIR (/tmp when it is
#     not set), and the paths the readers see steer the mutations: a caller with another TMPDIR
#     makes other runs, each as fixed. (So do the same sources built in another folder: the
#     sanitizers keep source paths in the programs.)
#   - JOBS targets run at once (every core by default); their lines are printed in name order.
# A failure prints the target's output and keeps the failing input; fix the fault, then add the
# input to fuzz/corpus/<name>/. Open-ended fuzzing, which looks for new faults, is tools/fuzz.sh.
# Usage: tools/fuzz-replay.sh BUILD_DIR [MUTATIONS [TARGET...]]
#   MUTATIONS defaults to TIDE_FUZZ_MUTATIONS, else 4000; with no TARGET every target is run.
set -e
export LC_ALL=C
SEED=20240521
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# The script replays each target in a shell of its own: "--replay-one TARGET [PREFIX...]", with
# the stage's settings in the environment.
if [ "$1" = "--replay-one" ]; then
    one="$2"
    shift 2
fi
BUILD="$1"
# Mutations per target. The movie player decodes on a thread of its own, so what a movie input
# covers depends on timing and its mutations would differ from run to run: it is only replayed
# here (tools/fuzz.sh fuzzes it like the others).
mutations_of() {
    case "$1" in
    fuzz_movie) echo 0 ;;
    *) echo "$MUTATIONS" ;;
    esac
}

# Replays one target in $scratch/<name>: its corpus, its program (bin/<name>), its home, its
# temporary folder and the files it writes. Leaves what to print in $scratch/<name>.result (the end
# of the target's output too when it failed) and, when it failed, an empty $scratch/<name>.failed.
replay_one() {
    target="$1"
    shift
    name=$(basename "$target")
    work="$scratch/$name"
    mkdir -p "$work/corpus" "$work/bin" "$work/home" "$work/tmp"
    count=0
    for input in "$ROOT/fuzz/corpus/${name#fuzz_}"/*; do
        [ -f "$input" ] || continue
        cp "$input" "$work/corpus/"
        count=$((count + 1))
    done
    if [ -f "$target.seeds" ]; then
        while IFS= read -r seed; do
            [ -f "$seed" ] || continue
            cp "$seed" "$work/corpus/seed-$(basename "$seed")"
            count=$((count + 1))
        done <"$target.seeds"
    fi
    mutations=$(mutations_of "$name")
    # libFuzzer runs an empty input first, then every input of the corpus, then the mutations.
    runs=$((count + 1 + mutations))
    # Started as bin/<name> from its folder (a link of its own, not a symbolic one, so that even the
    # program's own path is the same), with nothing of the caller's environment but the sanitizers'
    # options. -reload=0: the corpus folder is read once and never again.
    # Two of libFuzzer's habits make a run depend on the clock, and both are off here:
    #   - its memory watcher (-rss_limit_mb) is a thread it starts beside the first inputs, and that
    #     thread's start-up allocates and frees through the hooks by which libFuzzer counts an
    #     input's allocations: when the start landed inside an input (a loaded machine delays it),
    #     the input looked leaky, was run again for the leak check, and every later run shifted by
    #     one. A single allocation above the limit (-malloc_limit_mb) still stops the run at once,
    #     and a leak is still reported by the leak check;
    #   - its shrinking of corpus inputs during the run (-reduce_inputs) gave other corpora, and so
    #     other mutations, now and then under load. The committed corpus is kept small by hand, and
    #     tools/fuzz.sh still shrinks what it finds.
    ln "$target" "$work/bin/$name" 2>/dev/null || cp "$target" "$work/bin/$name"
    if (cd "$work" && env -i LC_ALL=C HOME="$work/home" TMPDIR="$work/tmp" \
        TIDE_FUZZ_FOLDER="$work/files" ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} \
        ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        "$@" "bin/$name" -seed="$SEED" -runs="$runs" -reload=0 -timeout=60 -rss_limit_mb=0 \
        -malloc_limit_mb=2048 -reduce_inputs=0 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus") \
        >"$work/log" 2>&1; then
        if [ "$mutations" -gt 0 ]; then
            stats=$(grep -o 'DONE .*corp: [^ ]*' "$work/log" | tr -s ' ')
            echo "fuzz-replay: $name: $count inputs, $mutations mutations: ${stats#DONE }" >"$scratch/$name.result"
        else
            echo "fuzz-replay: $name: $count inputs replayed" >"$scratch/$name.result"
        fi
        rm -rf "$work"
    else
        { tail -60 "$work/log"
          echo "fuzz-replay: $name FAILED; its output and the failing input are in $work"; } >"$scratch/$name.result"
        : >"$scratch/$name.failed"
        rm -rf "$work/files" "$work/bin"
    fi
}

if [ -n "$one" ]; then
    replay_one "$one" "$@"
    exit 0
fi

MUTATIONS="${2:-${TIDE_FUZZ_MUTATIONS:-4000}}"
[ -n "$BUILD" ] || { echo "usage: tools/fuzz-replay.sh BUILD_DIR [MUTATIONS [TARGET...]]"; exit 2; }
shift
[ $# -gt 0 ] && shift
named=""
if [ $# -gt 0 ]; then
    named=1
    targets=""
    for name in "$@"; do targets="$targets $BUILD/fuzz/$name"; done
else
    targets="$BUILD/fuzz/fuzz_*"
fi

# Address-space randomisation changes which comparisons libFuzzer records and so which mutations
# it makes: without it the same seed gives the same run. setarch is in util-linux.
# The positional parameters hold the command each target is started through from here on.
if setarch "$(uname -m)" -R true 2>/dev/null; then
    set -- "$(command -v setarch)" "$(uname -m)" -R
else
    set --
    echo "fuzz-replay: cannot turn address randomisation off here; the mutations may differ between runs"
fi

# One folder of a fixed name for the whole stage (the names the readers see are part of the run),
# so one replay at a time on a machine.
scratch="${TMPDIR:-/tmp}/tide-fuzz-replay"
if command -v flock >/dev/null 2>&1; then
    exec 9>"$scratch.lock"
    flock 9
fi
rm -rf "$scratch"
mkdir -p "$scratch"

failed=""
found=0
listed="$scratch/targets"
: >"$listed"
for target in $targets; do
    if [ ! -f "$target" ] || [ ! -x "$target" ]; then
        # A target named on the command line must be there; the pattern may match nothing.
        if [ -n "$named" ]; then
            echo "fuzz-replay: $(basename "$target") is not built"
            failed="$failed $(basename "$target")"
        fi
        continue
    fi
    found=1
    echo "$target" >>"$listed"
done

if [ "$found" = 1 ]; then
    # Each target in a shell of its own, JOBS at once; what each left is read in name order below.
    export MUTATIONS scratch
    xargs -P "${JOBS:-$(nproc)}" -I{} sh "$0" --replay-one {} "$@" <"$listed" || true
    while IFS= read -r target; do
        name=$(basename "$target")
        if [ -f "$scratch/$name.result" ]; then
            cat "$scratch/$name.result"
        else
            echo "fuzz-replay: $name left no result"
            : >"$scratch/$name.failed"
        fi
        if [ -f "$scratch/$name.failed" ]; then
            failed="$failed $name"
        fi
    done <"$listed"
else
    echo "fuzz-replay: no targets built in $BUILD"
fi
if [ -n "$failed" ]; then
    echo "fuzz-replay: failed:$failed"
    exit 1
fi
rm -rf "$scratch"
