#!/usr/bin/env bash
# Builds and runs the tests under a sanitizer, after scripts/test.sh has set the machine up:
#   scripts/sanitize.sh address   the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/sanitize.sh thread    the tests where threads meet under ThreadSanitizer
# Each has its own build folder (build-asan, build-tsan). Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?usage: sanitize.sh address|thread}
case "$kind" in
  address) build=build-asan ;;
  thread) build=build-tsan ;;
  *)
    echo "unknown sanitizer: $kind (address or thread)" >&2
    exit 2
    ;;
esac

# Qt is not built with ThreadSanitizer: it cannot see how Qt's own locks and event queue order
# what threads do, and would report races between our code and Qt that are not there. So only
# the tests whose threads meet in our code alone run under it: the surface shared by drawing
# threads, a figure running while another thread repaints (the run protocol's shared state and
# publication lock), the drawing recorder with its readers, the settings file written from two
# threads, and numbers read and written under a thread's own locale. The worker's calls into the
# window (UiBridge) are handed over by Qt's event queue, and the Qt Test runner's own watchdog
# thread draws reports inside Qt that no suppression could single out without hiding ours: the
# widget tests run under AddressSanitizer only.
thread_tests=(platform_surface_threads engine_run_beside_paints export_shapes platform_profile
              platform_number_text)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The thread build needs neither the window program nor the benchmarks.
options=(-DVORTEMA_SANITIZE="$kind" -DVORTEMA_WERROR="${VORTEMA_WERROR:-OFF}" -DVORTEMA_BUILD_BENCH=OFF)
[ "$kind" = thread ] && options+=(-DVORTEMA_BUILD_UI=OFF)
cmake -S . -B "$build" "${options[@]}" "${launcher[@]}" --log-level=WARNING

export QT_QPA_PLATFORM=offscreen
case "$kind" in
  address)
    cmake --build "$build" -j"$(nproc)"
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
    ;;
  thread)
    cmake --build "$build" -j"$(nproc)" --target "${thread_tests[@]}"
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    regex="^($(IFS='|'; echo "${thread_tests[*]}"))\$"
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -R "$regex"
    ;;
esac
