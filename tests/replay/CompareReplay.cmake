cmake_minimum_required(VERSION 3.25)
# Runs tarvik-replay on SCRIPT and compares what it prints, then its standard error and its
# exit status, with the file next to the script that ends in .expected.
execute_process(
  COMMAND ${REPLAY}
  INPUT_FILE ${SCRIPT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
set(actual "${output}${errors}exit ${status}\n")
string(REGEX REPLACE "\\.txt$" ".expected" expected_file "${SCRIPT}")
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${SCRIPT}.actual "${actual}")
  message(FATAL_ERROR "tarvik-replay printed something else than ${expected_file}; "
                      "what it printed is in ${SCRIPT}.actual")
endif()
