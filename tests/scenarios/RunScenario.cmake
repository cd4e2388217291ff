# Runs one scenario group: every script in turn, same save folder, fixed seed. The locale is
# pinned to English so a developer's own settings never change the outcome; a script may set
# its environment with lines "# env: NAME=VALUE" (for example a device language).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
    set(env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8)
    file(STRINGS ${script} env_lines REGEX "^# env: [A-Za-z_][A-Za-z0-9_]*=")
    foreach(line IN LISTS env_lines)
        string(REGEX REPLACE "^# env: " "" assignment "${line}")
        list(APPEND env "${assignment}")
    endforeach()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${env}
                ${ORVANE} --headless --seed 1 --save-dir ${WORKDIR}/save --script ${script}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${script}: exit ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
    endif()
endforeach()
