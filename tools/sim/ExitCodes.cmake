# Checks the sim runner's exit codes: 0 for a sound run, 3 when errors were logged, 2 for wrong
# options, 1 when it could not run. Run by CTest with SIM (the runner) and WORK (a scratch folder).
function(expect code)
  execute_process(COMMAND "${SIM}" ${ARGN} RESULT_VARIABLE got OUTPUT_QUIET ERROR_QUIET)
  if(NOT got STREQUAL "${code}")
    message(FATAL_ERROR "balloon-sky-sim ${ARGN}: exit code ${got}, expected ${code}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/sound" "${WORK}/broken/playerdata.dat")
expect(0 --scene 1 --seconds 1 --data-dir "${WORK}/sound")
expect(3 --scene 1 --seconds 1 --data-dir "${WORK}/broken")
expect(1 --scene no-such-scene --seconds 1)
expect(2 --scene 1)
expect(2 --scene 1 --seconds 1 --no-such-option)
expect(0 --scene 1 --seconds 1 --setting maxBalloons=12 --setting volume=0.5 --setting realtime=false)
foreach(bad "maxBalloons=lots" "maxBalloons=-1" "maxBalloons=1001" "maxClouds=2.5" "volume=1.5" "volume=nan"
        "realtime=yes" "colour=red" "volume" "=1")
  expect(2 --scene 1 --seconds 1 --setting ${bad})
endforeach()
expect(2 --scene 1 --seconds 1 --setting)
file(REMOVE_RECURSE "${WORK}")
