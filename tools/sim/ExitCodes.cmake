# Checks the sim runner's exit codes: 0 for a sound run (and for -h or --help), 3 when errors were
# logged, 1 when it could not run or do what was asked, 2 when it refused its options or script.
# Run by CTest with SIM (the runner) and WORK (a scratch folder).
function(expect code)
  execute_process(COMMAND "${SIM}" ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got STREQUAL "${code}")
    message(FATAL_ERROR "balloon-sky-sim ${ARGN}: exit code ${got}, expected ${code}\n${err}")
  endif()
  set(stdout "${out}" PARENT_SCOPE)
  set(stderr "${err}" PARENT_SCOPE)
endfunction()

# A refused run names what is wrong on stderr, then the usage, and runs nothing.
function(refused problem)
  expect(2 ${ARGN})
  string(FIND "${stderr}" "balloon-sky-sim: ${problem}" at)
  string(FIND "${stderr}" "usage: balloon-sky-sim" usage)
  if(NOT at EQUAL 0 OR usage LESS 0 OR NOT stdout STREQUAL "")
    message(FATAL_ERROR "balloon-sky-sim ${ARGN}: expected '${problem}' and the usage on stderr only, got\n"
                        "stdout: ${stdout}\nstderr: ${stderr}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/sound" "${WORK}/broken/playerdata.dat")
expect(0 --scene 1 --seconds 1 --data-dir "${WORK}/sound")
expect(3 --scene 1 --seconds 1 --data-dir "${WORK}/broken")
expect(1 --scene no-such-scene --seconds 1)

foreach(help -h --help)
  expect(0 ${help})
  string(FIND "${stdout}" "usage: balloon-sky-sim --scene" at)
  if(NOT at EQUAL 0 OR NOT stderr STREQUAL "")
    message(FATAL_ERROR "balloon-sky-sim ${help}: expected the usage on stdout, got\n${stdout}${stderr}")
  endif()
endforeach()

refused("--scene and --seconds are required" --scene 1)
refused("unknown option --no-such-option" --scene 1 --seconds 1 --no-such-option)
foreach(seed nan 1e30 -1 4294967296 1.5 "")
  refused("--seed needs a whole number from 0 to 4294967295" --scene 1 --seconds 1 --seed "${seed}")
endforeach()
foreach(dt nan inf 0 -0.1 1e-40 0.0000009 1.5 1/60)
  refused("--dt needs a frame time in seconds, from 0.000001 to 1" --scene 1 --seconds 1 --dt "${dt}")
endforeach()
foreach(seconds nan inf -1)
  refused("--seconds needs a number of seconds (0 or more)" --scene 1 --seconds "${seconds}")
endforeach()
refused("--size needs WIDTHxHEIGHT, each from 1 to 8192" --scene 1 --seconds 1 --size 540x960x)
refused("--at needs a number of seconds (0 or more)" --scene 1 --seconds 1 --screenshot a.png --at inf)
refused("--tap-balloons needs taps per second" --scene 1 --seconds 1 --tap-balloons nan)

# A script is read whole before the run: a line with a time that is no time refuses the run.
foreach(time nan -1 inf)
  file(WRITE "${WORK}/bad.script" "0.5 key Tab\n${time} key Escape\n")
  refused("${WORK}/bad.script:2: '${time}' is not a time in seconds"
          --scene 1 --seconds 1 --script "${WORK}/bad.script")
endforeach()
refused("cannot read the script ${WORK}/missing.script" --scene 1 --seconds 1 --script "${WORK}/missing.script")

# A screenshot that cannot be written is an error, whichever way it was asked for.
file(WRITE "${WORK}/full.script" "0.5 screenshot /dev/full\n")
foreach(ask "--screenshot;/dev/full;--at;0.5" "--script;${WORK}/full.script")
  expect(1 --scene playground --seconds 1 --data-dir "${WORK}/sound" ${ask})
  string(FIND "${stdout}" "Cannot save screenshot '/dev/full'" error)
  string(FIND "${stdout}" "Saved screenshot" saved)
  if(error LESS 0 OR saved GREATER_EQUAL 0)
    message(FATAL_ERROR "balloon-sky-sim ${ask}: the failed write is not reported as one:\n${stdout}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
