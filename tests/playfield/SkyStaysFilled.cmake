# The game scene played for ten minutes at 3 taps a second, at the fewest, the default and the most
# balloons the settings offer: after the first 15 s, the balloons in view (counted once a second) stay
# at or above 40% of the maximum in nine counts of ten and never fall below 25%, chains included.
#   cmake -DSIM=path/to/balloon-sky-sim -DDATA_DIR=scratch-folder -P SkyStaysFilled.cmake
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/../support/SimSummary.cmake")

if(NOT SIM OR NOT DATA_DIR)
  message(FATAL_ERROR "SkyStaysFilled.cmake needs -DSIM=<balloon-sky-sim> and -DDATA_DIR=<scratch folder>")
endif()

set(faults "")
foreach(most 12 30 60)
  set(run_args --scene game --seconds 600 --seed 1 --tap-balloons 3 --setting maxBalloons=${most})
  sim_summary(summary ${run_args})
  string(JSON least ERROR_VARIABLE missing GET "${summary}" balloonsInView min)
  string(JSON tenth ERROR_VARIABLE missing GET "${summary}" balloonsInView p10)
  if(missing)
    message(FATAL_ERROR "balloon-sky-sim ${run_args} printed no balloonsInView:\n${summary}")
  endif()
  # In whole balloons: a quarter and two fifths of the maximum, rounded up.
  math(EXPR quarter "(${most} + 3) / 4")
  math(EXPR two_fifths "(${most} * 2 + 4) / 5")
  if(least LESS quarter)
    string(APPEND faults "  at ${most}: ${least} in view at the least, below a quarter (${quarter})\n")
  endif()
  if(tenth LESS two_fifths)
    string(APPEND faults "  at ${most}: ${tenth} in view at the 10th percentile, below two fifths (${two_fifths})\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "The sky emptied (balloon-sky-sim --scene game --seconds 600 --seed 1 --tap-balloons 3):\n${faults}")
endif()
