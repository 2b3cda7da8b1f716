# velmora_fuzzer(<name> SOURCES ... DEPS ... [SEEDS <file or folder>...] [SEED_TARGETS <target>...]
#                [DICT <file>])
# One harness of a reader of outside bytes: a file defining LLVMFuzzerTestOneInput.
#
# In the `fuzz` preset (VELMORA_FUZZ=ON, clang) it becomes the libFuzzer executable
# fuzz_<name>, and its seeds (fuzz/corpus/<name>, then every SEEDS file and folder,
# after SEED_TARGETS have run) are gathered into <build>/fuzz/seeds/<name>, which
# scripts/fuzz.sh starts from. In every other preset it becomes fuzz_<name>_replay,
# the same harness behind a small main that feeds it each file of the committed corpus,
# the kept regressions and the seeds, registered as the CTest case fuzz_replay_<name>.
option(VELMORA_FUZZ "Build the libFuzzer harnesses (clang) instead of their replays" OFF)

set(VELMORA_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
if(VELMORA_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

function(velmora_fuzzer name)
  cmake_parse_arguments(ARG "" "DICT" "SOURCES;DEPS;SEEDS;SEED_TARGETS" ${ARGN})
  set(corpus ${VELMORA_FUZZ_DIR}/corpus/${name})
  set(regressions ${VELMORA_FUZZ_DIR}/regressions/${name})
  if(VELMORA_FUZZ)
    set(target fuzz_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    velmora_target_defaults(${target})
    set(seed_dir ${CMAKE_BINARY_DIR}/fuzz/seeds/${name})
    set(copies COMMAND ${CMAKE_COMMAND} -E rm -rf ${seed_dir} COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir})
    foreach(seed ${corpus} ${ARG_SEEDS})
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -DFROM=${seed} -DTO=${seed_dir}
           -P ${PROJECT_SOURCE_DIR}/cmake/FuzzSeeds.cmake)
    endforeach()
    add_custom_target(${target}_seeds ${copies} COMMENT "Gathering the seeds of ${name}" VERBATIM)
    if(ARG_SEED_TARGETS)
      add_dependencies(${target}_seeds ${ARG_SEED_TARGETS})
    endif()
    add_dependencies(fuzzers ${target} ${target}_seeds)
    set(dict "")
    if(ARG_DICT)
      set(dict ${ARG_DICT})
    endif()
    # scripts/fuzz.sh reads this list: name, executable, seeds, dictionary.
    set_property(GLOBAL APPEND PROPERTY VELMORA_FUZZERS "${name}|$<TARGET_FILE:${target}>|${seed_dir}|${dict}")
  else()
    set(target fuzz_${name}_replay)
    add_executable(${target} ${ARG_SOURCES} ${VELMORA_FUZZ_DIR}/support/ReplayMain.cpp)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    velmora_target_defaults(${target})
    if(ARG_SEED_TARGETS)
      add_dependencies(${target} ${ARG_SEED_TARGETS})
    endif()
    add_test(NAME fuzz_replay_${name} COMMAND ${target} ${corpus} ${regressions} ${ARG_SEEDS})
    set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  endif()
endfunction()

# Writes <build>/fuzz/fuzzers.txt, one harness a line, once every harness is declared.
function(velmora_fuzzer_list)
  if(VELMORA_FUZZ)
    get_property(lines GLOBAL PROPERTY VELMORA_FUZZERS)
    list(JOIN lines "\n" text)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz/fuzzers.txt CONTENT "${text}\n")
  endif()
endfunction()
