# The replay command line end to end, run by CTest:
#   cmake -DSIM=tarvo-sim -DCONTENT=content -DSCENARIO=touch_win.json -DWORK=dir -P replay_cli.cmake
# A threaded bot match and a scripted touch run are recorded and played back to the
# same summary and final state line; damaged copies are refused with a message.
file(MAKE_DIRECTORY ${WORK})

function(run_sim out_var rc_var err_var)
  execute_process(COMMAND ${SIM} --content ${CONTENT} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_same_replay file recorded)
  run_sim(replayed rc err replay ${file} --state)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "replay of ${file} failed (${rc}): ${err}")
  endif()
  if(NOT "${replayed}" STREQUAL "${recorded}")
    message(FATAL_ERROR "replay of ${file} differs\nrecorded:\n${recorded}\nreplayed:\n${replayed}")
  endif()
endfunction()

function(expect_refused file code fragment)
  run_sim(out rc err replay ${file})
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "${file}: exit ${rc}, expected ${code}; stderr: ${err}")
  endif()
  string(FIND "${err}" "${file}: " named)
  string(FIND "${err}" "${fragment}" found)
  if(named EQUAL -1 OR found EQUAL -1)
    message(FATAL_ERROR "${file}: the message should name the file and say '${fragment}': ${err}")
  endif()
endfunction()

# A bot-vs-bot match with threaded planners (no --deterministic).
set(match ${WORK}/match.json)
run_sim(recorded rc err match --level 3 --first-bot auto --seed 11 --record ${match} --state)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "match failed (${rc}): ${err}")
endif()
expect_same_replay(${match} "${recorded}")
expect_same_replay(${match} "${recorded}")  # and again: nothing of the first playback lingers

# A scripted window-style run with touch steps: the replay checks itself against the
# recorded summary and final state line and fails on any difference.
set(touch ${WORK}/touch.json)
run_sim(out rc err scenario ${SCENARIO} --record ${touch})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario failed (${rc}): ${err}")
endif()
run_sim(out rc err replay ${touch})
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"result\":\"win\"")
  message(FATAL_ERROR "the touch run did not replay to its win (${rc}): ${out} ${err}")
endif()

# Damaged copies.
file(READ ${match} text)
string(LENGTH "${text}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${text}" 0 ${half} cut)
file(WRITE ${WORK}/truncated.json "${cut}")
expect_refused(${WORK}/truncated.json 2 "cut short")
string(REPLACE "\"version\":1," "\"version\":7," newer "${text}")
file(WRITE ${WORK}/newer.json "${newer}")
expect_refused(${WORK}/newer.json 2 "version: 7 is not a replay version")
string(REGEX REPLACE "fnv1a64:[0-9a-f]+" "fnv1a64:0000000000000000" other "${text}")
file(WRITE ${WORK}/other-content.json "${other}")
expect_refused(${WORK}/other-content.json 1 "contentHash: recorded on other content")
expect_refused(${WORK}/no-such-file.json 2 "cannot read the replay file")
