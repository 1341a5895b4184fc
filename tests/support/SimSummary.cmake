# sim_summary(OUT_VAR ARGS...): runs balloon-sky-sim (SIM) with ARGS in a fresh DATA_DIR, so that no
# save of an earlier run changes the play, and sets OUT_VAR to the JSON summary it prints last.
# Stops with the sim's output when it fails or prints no summary.
function(sim_summary out_var)
  list(JOIN ARGN " " shown)
  file(REMOVE_RECURSE "${DATA_DIR}")
  execute_process(COMMAND "${SIM}" ${ARGN} --data-dir "${DATA_DIR}"
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  file(REMOVE_RECURSE "${DATA_DIR}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "balloon-sky-sim ${shown} failed (${result}):\n${output}${errors}")
  endif()
  string(STRIP "${output}" output)
  string(FIND "${output}" "\n" last_newline REVERSE)
  math(EXPR summary_start "${last_newline} + 1")
  string(SUBSTRING "${output}" ${summary_start} -1 summary)
  string(JSON kind ERROR_VARIABLE not_json TYPE "${summary}")
  if(NOT kind STREQUAL "OBJECT")
    message(FATAL_ERROR "balloon-sky-sim ${shown} printed no summary:\n${output}${errors}")
  endif()
  set(${out_var} "${summary}" PARENT_SCOPE)
endfunction()
