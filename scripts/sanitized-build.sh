# Sourced by test.sh and fuzz.sh: configures the one sanitized build that
# serves both the tests and the fuzz targets. clang compiles it, so that
# the libraries the fuzz targets link carry the fuzzers' coverage hooks and
# the fuzz targets link from the same libraries as the test programs; the
# tree is compiled once for both. clang also takes the precompiled headers
# (cmake/BrevantonModule.cmake). gcc's warnings stay enforced by the release build. -O1 keeps the
# sanitizers' reports exact while the fuzzers try several times the inputs
# of an unoptimised build in their time, and the tests run faster. Line
# tables are all the sanitizers' reports need for their file and line; full
# debug information would cost a sixth more compile time; a build for a
# debugger configures its own flags.
#
#   configure_sanitized_build ROOT BUILD
configure_sanitized_build() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O1" -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DBREVANTON_SANITIZE=ON -DBREVANTON_TESTS=ON -DBREVANTON_FUZZ=ON
}
