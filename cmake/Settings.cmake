set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Qt needs -fPIC, and a precompiled header serves only files compiled with the same flags, so everything has it.
# Contraction is off because scores and seeded draws depend on float32 results being exact.
add_compile_options(-fPIC -ffp-contract=off -Wall -Wextra -Werror -Wno-missing-designated-field-initializers)
# libstdc++ 12 calls its own deprecated functions in std::stable_sort, which clang reports against the caller.
add_compile_options(-U__DEPRECATED)
add_compile_definitions(QT_NO_KEYWORDS)
include_directories(${PROJECT_SOURCE_DIR}/src)

# Paths below the source tree are hashed relative to it, and the build folder not at all, so that several checkouts
# share one cache. (The debug lines of an object then name the folder of whichever checkout compiled it first.)
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# glimmer_sources(<variable> <folder>... [EXCEPT <regex>]): the .cpp files below the folders.
function(glimmer_sources variable)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCEPT" "")
    list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCEPT}")
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Views and commands register themselves from their own files, so the linker must keep files that nothing names.
function(glimmer_link_whole target library)
    target_link_libraries(${target} PRIVATE ${library})
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
endfunction()

# A link of a sanitized test program keeps some 4 GB resident, and the long journeys run beside the sanitized build:
# links run two at a time, so that a machine of 8 cores and 24 GiB does not run out of memory at the end of a build.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS links=2)
set(CMAKE_JOB_POOL_LINK links)

# Thin archives name their objects instead of copying them, which keeps the turn-around after one edit short.
set(CMAKE_CXX_ARCHIVE_CREATE "llvm-ar-19 qc --thin <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "llvm-ar-19 q --thin <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")
