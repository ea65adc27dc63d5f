# Installs the build tree into a fresh prefix, builds the typical programs against it and runs
# each on the headless desktop, with its settings under the work folder; a program passes when it
# ends with 0 within the time given.
file(REMOVE_RECURSE ${WORK_DIR})

function(step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
        TIMEOUT 120)
    if(NOT rc STREQUAL "0")
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
    endif()
endfunction()

step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
step("configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/project -B ${WORK_DIR}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
step("build" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)

file(GLOB programs ${SOURCE_DIR}/project/*.cpp)
foreach(source ${programs})
    get_filename_component(name ${source} NAME_WE)
    # Every program gets the same two arguments; those that read them say what they expect.
    step("${name}" ${CMAKE_COMMAND} -E env KORVALINT_DESKTOP=headless
        XDG_CONFIG_HOME=${WORK_DIR}/config ${WORK_DIR}/build/${name} first second)
endforeach()
