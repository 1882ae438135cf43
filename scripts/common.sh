# Shared by the scripts in this folder: source it, do not run it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fail() {
    echo "$*" >&2
    exit 1
}

install_missing_packages() {
    local wanted missing
    wanted=$(grep -vE '^(#|$)' scripts/packages.txt | sort -u)
    missing=$(comm -23 <(echo "$wanted") <(dpkg-query -Wf '${db:Status-Abbrev}${Package}\n' | sed -n 's/^ii //p' | sort -u))
    [[ -n $missing ]] || return 0

    echo "Installing:" $missing >&2
    local as_root=()
    [[ $EUID -eq 0 ]] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends $missing >&2
}

# build PRESET [TARGET...]. Progress goes to standard error, which leaves standard output to the caller's results.
build() {
    local preset=$1
    shift
    install_missing_packages
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" >&2
    ninja -C "build/$preset" "$@" >&2
}

# run_tests PRESET [CTEST_ARGUMENT...]: runs the tests of a build made before, as many at once as there are cores.
run_tests() {
    local preset=$1
    shift
    ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-19 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error --progress "$@"
}
