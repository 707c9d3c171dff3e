# Build rules shared by every folder: compiler settings, the libraries the game uses, and the helpers that
# declare its libraries, programs, tests and benchmarks.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

option(BRAKKON_DEV "Quick-to-compile build with assertions" OFF)
set(BRAKKON_SANITIZE "" CACHE STRING "Comma-separated sanitizers (address,undefined or thread)")

# Designated initializers name only the fields they set and leave the rest at their defaults, which is how the code
# writes records; the compiler would warn about every field left out.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers -ffp-contract=off)
# A unity build (CMAKE_UNITY_BUILD, which CI turns on to compile a library's sources in batches) includes each source
# into its batch, so GCC takes a source's classes that hold its own local types for a header's, which would hand
# those types to every source that includes it; a source is included once, so the warning is a false alarm there.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()
# Each test program links most of the game: line tables alone, compressed, keep a build folder to a few GB (full
# debug information made each sanitized test program 1.8 GB). The local symbols go too (a fifth of each program):
# the line tables still name every function in a debugger and in the sanitizers' reports.
if(BRAKKON_DEV OR BRAKKON_SANITIZE)
    add_compile_options(-g1)
    add_link_options(-Wl,--compress-debug-sections=zlib -Wl,--discard-all)
endif()
# The quick build links its libraries as shared objects: each of the hundred test programs then holds only its own
# code, not a copy of the whole game, which keeps a build folder small and the links short. The released game stays
# one static program. A program exports its symbols, so that a type's description, made once per process, is the one
# that the libraries see too; installed, the programs and libraries find the libraries in lib/brakkon. A program is
# linked again only when its own code changes, not each time a library it loads does.
if(BRAKKON_DEV)
    set(BRAKKON_LIBRARY_KIND SHARED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    set(CMAKE_ENABLE_EXPORTS ON)
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
    set(CMAKE_INSTALL_RPATH "$ORIGIN:$ORIGIN/../lib/brakkon")
    add_compile_options(-O0)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
else()
    set(BRAKKON_LIBRARY_KIND STATIC)
    set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
endif()
# Checked code runs slowly unoptimised, and the address and undefined-behaviour sanitizers run every whole-game
# script. -Og keeps those scripts near the speed of -O1 and compiles in two thirds of its time, in the largest of the
# builds; it leaves in more of the memory accesses that the checks watch, none fewer. The thread sanitizer's build,
# a third of the size, keeps -O1.
if(BRAKKON_SANITIZE)
    set(sanitized_optimisation -O1)
    if(NOT BRAKKON_SANITIZE MATCHES "thread")
        set(sanitized_optimisation -Og)
    endif()
    add_compile_options(-fsanitize=${BRAKKON_SANITIZE} -fno-omit-frame-pointer ${sanitized_optimisation})
    add_link_options(-fsanitize=${BRAKKON_SANITIZE})
endif()

# The released game loads less of itself: each function and datum in its own section lets the linker drop what nothing
# reaches, and the code that runs only at start, or rarely, is kept apart from the rest (the GNU linker's own layout),
# so that the start brings in fewer pages of code that play never touches. Within each part the sections lie in the
# order of their names rather than of the sources they come from, so that read-only data of one kind lies together: the
# system may map a program in blocks as large as 64 KB, and in source order a screen's few reads of constant data fall
# in many of them (the garage held 1.5 MB of blocks, by name 0.7). Ahead of the rest lies the code that a player's
# session runs, in the order that cmake/PlayedCode.ld names (scripts/order-code writes it): a block of code is held
# whole once anything in it runs, and a screen's functions spread among the others held nearly all 8.9 MB of them in the
# garage, gathered about 5. Its relocations are packed: in full they take 2 MB, which the loader reads at every start
# and which stay resident; packed, a tenth of that. It is linked by the GNU linker, since mold marks no program whose
# relocations it packed as needing a loader that reads them, and the loader refuses such a program. Other builds link
# faster with mold where there is one.
find_program(BRAKKON_MOLD mold)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-ffunction-sections -fdata-sections)
    set(BRAKKON_CODE_ORDER "${CMAKE_SOURCE_DIR}/cmake/PlayedCode.ld")
    add_link_options(-fuse-ld=bfd -Wl,--gc-sections -Wl,--sort-section=name -Wl,-z,pack-relative-relocs
                     -Wl,-T,${BRAKKON_CODE_ORDER})
    # GCC 12 takes a string made as "text" + std::string for an overlapping copy once it inlines the two, a false
    # alarm of that version that the unoptimised build never sees.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        add_compile_options(-Wno-restrict)
    endif()
elseif(BRAKKON_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# brakkon_add_tree(DIR): adds DIR when it has a CMakeLists.txt, otherwise each of its sub-folders in name order, the
# same way; so a new folder with a CMakeLists.txt anywhere in the tree is picked up without editing its parents.
function(brakkon_add_tree dir)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        add_subdirectory("${dir}")
        return()
    endif()
    brakkon_add_subfolders("${dir}")
endfunction()

# brakkon_add_subfolders([DIR]): adds each sub-folder of DIR (by default the current folder) in name order as
# brakkon_add_tree does; a folder whose own CMakeLists.txt makes a library calls it to take in the folders below.
function(brakkon_add_subfolders)
    set(base "${CMAKE_CURRENT_SOURCE_DIR}")
    set(prefix "")
    if(ARGC GREATER 0)  # ARGV0 alone would read the caller's own argument when none is given
        string(APPEND base "/${ARGV0}")
        set(prefix "${ARGV0}/")
    endif()
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${base}" "${base}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${base}/${child}")
            brakkon_add_tree("${prefix}${child}")
        endif()
    endforeach()
endfunction()

# brakkon_library(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...]): a library (shared in the quick build,
# static otherwise) whose headers are included from the repository root ("engine/base/handle.h").
function(brakkon_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} ${BRAKKON_LIBRARY_KIND} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY BRAKKON_LIBRARIES ${name})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # The released game is built for speed where its frames are spent, and for size everywhere else: a profile of a
    # race, the garage and the map finds the game's own time in the drawing, the interface's layout, the scene and the
    # entity systems, and next to none in the rest of the engine (content, sound, physics, animation, storage), in the
    # game's rules, content descriptions, services or stand-ins, which run at start or now and then. Built for size,
    # their code is two fifths smaller, which is that much less of the program held in memory.
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT folder MATCHES "^engine/(render|ui|scene|ecs)(/|$)")
        target_compile_options(${name} PRIVATE -Os)
    endif()
endfunction()

# brakkon_test(NAME SOURCES... [DEPS targets...] [LABELS labels...] [WHOLE_RUNS count]): a GoogleTest program whose
# cases CTest runs one by one, and once more all together in one process (the entry NAME, labelled `whole`), so that
# no case passes only because it runs alone nor leaves anything behind for the next. A program whose cases take
# minutes together is run whole in WHOLE_RUNS processes side by side instead (the entries NAME.1-of-COUNT and on),
# each running its share of the cases in turn, so that its whole run is not the one entry that the rest wait for.
# Every test fails on an error logged that it did not declare (tests/support). The label `threads` marks
# the programs that the thread sanitizer runs (target thread_tests), `outside` those that meet what comes from outside
# the game, saved files, answers of servers and content, which the address and undefined-behaviour sanitizers run
# (target outside_tests).
add_custom_target(thread_tests)
add_custom_target(outside_tests)
# The leak sanitizer is told of the memory that system libraries keep for the whole process.
set(BRAKKON_SANITIZER_ENVIRONMENT "")
if(BRAKKON_SANITIZE MATCHES "address")
    set(BRAKKON_SANITIZER_ENVIRONMENT ENVIRONMENT_MODIFICATION
        "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan-suppressions.txt")
endif()
function(brakkon_test name)
    cmake_parse_arguments(ARG "" "WHOLE_RUNS" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE brakkon_test_support ${ARG_DEPS})
    set(properties ENVIRONMENT "BRAKKON_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${BRAKKON_SANITIZER_ENVIRONMENT})
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
    set(labels whole ${ARG_LABELS})
    if(NOT ARG_WHOLE_RUNS)
        set(ARG_WHOLE_RUNS 1)
    endif()
    foreach(part RANGE 1 ${ARG_WHOLE_RUNS})
        set(entry ${name})
        set(environment "BRAKKON_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
        if(ARG_WHOLE_RUNS GREATER 1)
            # GoogleTest's own sharding deals the cases out in turn, so that the parts together run each case once.
            math(EXPR shard "${part} - 1")
            set(entry "${name}.${part}-of-${ARG_WHOLE_RUNS}")
            list(APPEND environment "GTEST_TOTAL_SHARDS=${ARG_WHOLE_RUNS}" "GTEST_SHARD_INDEX=${shard}")
        endif()
        add_test(NAME ${entry} COMMAND ${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
        # A whole run is among the longest entries, so it is given a cost: a run with no timings of its own yet, as on
        # a fresh clone, starts the whole runs first and the short cases fill the other slots beside them.
        set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}" ${BRAKKON_SANITIZER_ENVIRONMENT}
            LABELS "${labels}" COST 100)
    endforeach()
    if("threads" IN_LIST ARG_LABELS)
        add_dependencies(thread_tests ${name})
    endif()
    if("outside" IN_LIST ARG_LABELS)
        add_dependencies(outside_tests ${name})
    endif()
endfunction()

# The command that runs a test on an X display of its own, followed by the X server's options and the test's command.
set(BRAKKON_OWN_DISPLAY "${PROJECT_SOURCE_DIR}/tests/support/own_display.sh")

# brakkon_outside_entries(TESTS names... PROGRAMS targets...): ctest entries that run whole programs (the game, the
# driver, the content check) on content, saved folders and the command line meet what comes from outside as the
# programs labelled `outside` do, so they carry that label too and the target outside_tests builds what they run.
# Called in the folder that adds the entries, which alone can see them.
function(brakkon_outside_entries)
    cmake_parse_arguments(ARG "" "" "TESTS;PROGRAMS" ${ARGN})
    foreach(test IN LISTS ARG_TESTS)
        set_property(TEST ${test} APPEND PROPERTY LABELS outside)
        if(BRAKKON_SANITIZER_ENVIRONMENT)
            set_tests_properties(${test} PROPERTIES ${BRAKKON_SANITIZER_ENVIRONMENT})
        endif()
    endforeach()
    add_dependencies(outside_tests ${ARG_PROGRAMS})
endfunction()

# brakkon_benchmark(NAME SOURCES... [DEPS targets...]): a Google Benchmark program that scripts/bench runs. The target
# `benchmarks` builds them all, so that the measurements need not build every test.
add_custom_target(benchmarks)
function(brakkon_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    add_dependencies(benchmarks ${name})
endfunction()

# brakkon_link_again_when_code_order_changes(): every program of the release build links again once the order of its
# code is written anew, which the link's command does not show.
function(brakkon_link_again_when_code_order_changes)
    if(NOT BRAKKON_CODE_ORDER)
        return()
    endif()
    brakkon_collect_targets("${CMAKE_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${BRAKKON_CODE_ORDER}")
        endif()
    endforeach()
endfunction()
