#!/usr/bin/env bash
# Installs what Qel needs, builds it with warnings as errors and runs every test:
# once in a normal build (with the asset check, a shuffled run of the whole test binary in
# one process, a real window under a virtual display and a short fuzzing run of the
# save-file reader, built by clang), then as a developer build (QEL_DEVTOOLS on) under
# AddressSanitizer and UBSan.
# With CCACHE_DIR set, every build goes through ccache.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD_DIR:-build}
LAUNCHER=()
if [ -n "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DQEL_WERROR=ON "${LAUNCHER[@]}" "$@"
    cmake --build "$dir" -j "$JOBS"
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

# On CI every build tree goes once its stage is done: five trees with debug info do not
# fit on a small disk together.
done_with() {
    if [ -n "${CI:-}" ]; then
        rm -rf "$1"
    fi
}

echo "== normal build $(date -u +%T)"
run_suite "$BUILD/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$BUILD/release/qel" --check-assets
# A player's build holds no symbol of the developer tools.
bash scripts/check-no-devtools.sh "$BUILD/release/qel"
# Once more in one process, in a shuffled order: a test that leaks state into the next one
# fails here. The seed is fixed (and printed) so a failure can be replayed.
SHUFFLE_SEED=${SHUFFLE_SEED:-1227}
echo "== all tests in one process, shuffled with seed $SHUFFLE_SEED"
"$BUILD/release/tests/qel_tests" --gtest_shuffle --gtest_random_seed="$SHUFFLE_SEED" --gtest_brief=1
# The frame must show the loading window's bar.
bash scripts/screenshot-check.sh "$BUILD/release/qel" "$BUILD/release/screenshot.png" 6 242,158,46
# The trench test level shortly after its blast: geometry, bodies and the sky must show.
bash scripts/screenshot-check.sh "$BUILD/release/tests/qel_trench_shot" "$BUILD/release/trench.png" 0.4
# Two frames of an autoplayed battle (seconds of virtual time from launch; the battle starts
# after the loading window), so both teams' personages are seen: the player's aiming view of
# level 4 must show the trench, the grass and team 0's personage; level 6 at 16 s, the enemy's
# turn with the camera on the enemy, the trench, the grass and team 1's personage (about 80
# samples from 15 to 17 s, at least 35 from 14 to 18 s; none on level 4's frame or the loading one).
bash scripts/screenshot-check.sh "$BUILD/release/qel" "$BUILD/release/battle-aim.png" 8 \
    "70,56,38:10 66,98,63:10 49,60,98:10" --autoplay --level 4 --seed 3
bash scripts/screenshot-check.sh "$BUILD/release/qel" "$BUILD/release/battle-enemy.png" 16 \
    "70,56,38:10 66,98,63:10 99,60,57:10" --autoplay --level 6 --seed 3
done_with "$BUILD/release"

echo "== fuzzing the save-file reader (short run) $(date -u +%T)"
cmake -S . -B "$BUILD/fuzz" -G Ninja "${LAUNCHER[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQEL_FUZZ=ON -DQEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD/fuzz" -j "$JOBS" --target save_reader_fuzz
corpus=$(mktemp -d)
cp tests/fuzz/corpus/* "$corpus"/
"$BUILD/fuzz/tests/fuzz/save_reader_fuzz" -max_total_time="${FUZZ_SECONDS:-30}" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 "$corpus"
rm -rf "$corpus"
done_with "$BUILD/fuzz"

# The developer build (QEL_DEVTOOLS on) is the one under the sanitizers: every test of both
# builds runs, and CI stays within its time on eight cores.
echo "== developer build under AddressSanitizer and UBSan $(date -u +%T)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$BUILD/sanitize" -DCMAKE_BUILD_TYPE=Debug -DQEL_SANITIZE=ON -DQEL_DEVTOOLS=ON -DQEL_BUILD_BENCH=OFF
