# The fuzz targets (fuzz/<name>_fuzz.cpp) and the libraries each one needs; shared by the libFuzzer
# build (fuzz/) and the replay of their corpora under ctest (tests/fuzz-replay/).
set(JACASSINE_FUZZ_TARGETS grammar elision settings command_line)
set(JACASSINE_FUZZ_LIBS_grammar jacassine_generator)
set(JACASSINE_FUZZ_LIBS_elision jacassine_generator)
set(JACASSINE_FUZZ_LIBS_settings jacassine_settings)
set(JACASSINE_FUZZ_LIBS_command_line jacassine_startup)
