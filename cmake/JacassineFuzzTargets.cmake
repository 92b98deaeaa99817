# The fuzz targets (fuzz/<name>_fuzz.cpp) and the libraries each one needs; shared by the libFuzzer
# build (fuzz/) and the replay of their corpora under ctest (tests/fuzz-replay/).
set(JACASSINE_FUZZ_TARGETS grammar elision settings command_line)
set(JACASSINE_FUZZ_LIBS_grammar jacassine_generator)
set(JACASSINE_FUZZ_LIBS_elision jacassine_generator)
set(JACASSINE_FUZZ_LIBS_settings jacassine_settings)
set(JACASSINE_FUZZ_LIBS_command_line jacassine_startup)

# jacassine_fuzz_inputs(TARGET VAR): the folders a target's inputs come from, its committed seeds
# and kept crashers, and for the grammars the sample grammar's folder too. The replay runs them;
# the fuzz build writes them into inputs/<target>.txt, which scripts/fuzz.sh seeds the corpus from.
function(jacassine_fuzz_inputs target var)
  set(inputs ${PROJECT_SOURCE_DIR}/fuzz/seeds/${target})
  if(EXISTS ${PROJECT_SOURCE_DIR}/fuzz/regressions/${target})
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/fuzz/regressions/${target})
  endif()
  if(target STREQUAL grammar)
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/data)
  endif()
  set(${var} ${inputs} PARENT_SCOPE)
endfunction()
