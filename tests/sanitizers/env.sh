# The sanitizers' run-time options for the programs of a sanitizer build, sourced by
# scripts/build.sh (the skin's generator runs while building) and scripts/test.sh:
#
#     source tests/sanitizers/env.sh asan|tsan
#
# Running a test of build-asan/ or build-tsan/ by hand, source this first: without it Qt's and
# the system libraries' own findings (see the .supp files) drown ours.
sanitizers_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case ${1:-} in
  asan)
    export ASAN_OPTIONS="detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  tsan)
    export TSAN_OPTIONS="suppressions=$sanitizers_dir/tsan.supp:print_suppressions=0:second_deadlock_stack=1"
    ;;
  *)
    echo "usage: source tests/sanitizers/env.sh asan|tsan" >&2
    return 2
    ;;
esac
