# Runs one scenario group: every script in turn, same save folder, fixed seed.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
    execute_process(
        COMMAND ${ORVANE} --headless --seed 1 --save-dir ${WORKDIR}/save --script ${script}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${script}: exit ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
    endif()
endforeach()
