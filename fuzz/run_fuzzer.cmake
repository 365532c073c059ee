# Runs one fuzzer for a fixed number of runs: cmake -DFUZZER=... -DSEEDS=... -DWORK=... -DRUNS=...
# -DMAX_LEN=... -P run_fuzzer.cmake. libFuzzer writes the inputs it finds into its first corpus
# folder, so that is a fresh folder under WORK and the seeds in the source tree are only read. A
# failing input (crash, sanitizer report, violated property, hang) is left in WORK as crash-*,
# timeout-* or leak-*; run the fuzzer on that file alone to reproduce it.
foreach(variable FUZZER SEEDS WORK RUNS MAX_LEN)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_fuzzer.cmake: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -max_len=${MAX_LEN} -timeout=10 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}")
endif()
