# shellcheck shell=bash
# The build folders of the test suites, each configured here only: build (the plain build, the
# program that ships), build/test (AddressSanitizer and UndefinedBehaviorSanitizer) and
# build/windows (MinGW-w64, run under wine). Sourced by the suites.

# build_in <folder> [<target>…]: configures the folder and builds the targets (all without any),
# with $JOBS jobs (the machine's processors unless set). Suites that run side by side may build
# in one folder: one build at a time holds the folder, the next finds done what it shares. The
# output goes to $build_log (in build/logs/); on a failure its end is printed.
build_in() {
    local dir=$1 flags
    shift
    case $dir in
        build) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
        build/test) flags=(-DCMAKE_BUILD_TYPE=Debug -DFOTIVELA_SANITIZE=ON) ;;
        build/windows) flags=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DCMAKE_BUILD_TYPE=Debug) ;;
        *) echo "build_in: no build folder $dir" >&2; return 2 ;;
    esac
    local targets=() target
    for target; do targets+=(--target "$target"); done
    local name=${dir#build}
    name=${name#/}
    build_log=build/logs/build-${name:-plain}.txt
    mkdir -p build/logs "$dir"
    (
        flock 9
        cmake -S . -B "$dir" "${flags[@]}" && cmake --build "$dir" -j "${JOBS:-$(nproc)}" "${targets[@]}"
    ) 9>"build/logs/build-${name:-plain}.lock" >>"$build_log" 2>&1 && return 0
    tail -40 "$build_log"
    return 1
}
