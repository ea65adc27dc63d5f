# The add-on SDK used as an author uses it: installs the package into a fresh prefix, builds the
# button example out of tree from it with find_package and korvalint_add_addon, installs it beside
# the slider, and has korvalint list both and generate the example's panel of sliders and
# buttons. The project builds with make; a driver then presses its buttons through the desktop
# and checks that each message reaches its case.
file(REMOVE_RECURSE ${WORK_DIR})
set(PREFIX ${WORK_DIR}/prefix)
set(EXAMPLE ${SOURCE_DIR}/examples/button-addon)
set(PROJECT ${WORK_DIR}/panel)

function(step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
step("configure the example" ${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK_DIR}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${PREFIX})
step("build the example" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
step("the example's own test" ${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/build
    --output-on-failure)
step("install the example" ${CMAKE_COMMAND} --install ${WORK_DIR}/build)

# The add-on folder as the package names it to pkg-config users holds both add-ons.
set(make_env ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${PREFIX}/${LIBDIR}/pkgconfig)
step("pkg-config" ${make_env} pkg-config --variable=addondir korvalint-framework)
string(STRIP "${output}" addondir)
foreach(addon SliderAddOn ButtonAddOn)
    if(NOT EXISTS ${addondir}/${addon}.so)
        message(FATAL_ERROR "pkg-config's addondir ${addondir} lacks ${addon}.so")
    endif()
endforeach()

step("korvalint add-ons" ${PREFIX}/bin/korvalint add-ons)
foreach(kind TSliderComponent TButtonComponent)
    if(NOT output MATCHES "kind: +${kind}\n")
        message(FATAL_ERROR "korvalint add-ons does not list ${kind}:\n${output}")
    endif()
endforeach()

step("korvalint generate" ${PREFIX}/bin/korvalint generate -v ${EXAMPLE}/panel.json --out ${PROJECT})
if(NOT output MATCHES "component Apply \\(TButtonComponent\\)\n  Bottom = [^\n]*\n  ClassName = BButton\n")
    message(FATAL_ERROR "the button's class name is not its add-on's:\n${output}")
endif()
# The edit reached the live button and the drag moved it: both show in its construction.
file(READ ${PROJECT}/TPanelView.cpp source)
string(FIND "${source}" "\tBRect ARectApply(180.000000,110.000000,270.000000,134.000000);\n\tApply = new BButton(ARectApply,\"Apply\",\"Apply all\",new BMessage(MSG_APPLY)," at)
if(at EQUAL -1)
    message(FATAL_ERROR "Apply is not built where it was dropped, with its label:\n${source}")
endif()
file(READ ${PROJECT}/TPanelView.h header)
if(NOT header MATCHES "Notice: Slider add-on and framework by the Korvalint Team, Button add-on by the Korvalint Team\n")
    message(FATAL_ERROR "the banner does not credit both add-ons:\n${header}")
endif()

step("make" ${make_env} make -C ${PROJECT})
step("the generated program" ${PROJECT}/Panel)

# What the author writes into the generated cases: here, a count the driver reads.
foreach(button Apply Reset)
    string(REPLACE "// What ${button} does goes here."
        "{ extern int g${button}Handled; g${button}Handled++; }" source "${source}")
endforeach()
file(WRITE ${PROJECT}/TPanelView.cpp "${source}")
configure_file(${SOURCE_DIR}/tests/example/PressApply.cpp ${PROJECT}/PressApply.cpp COPYONLY)
step("make the driver" ${make_env} make -C ${PROJECT} PROGRAM=PressApply
    "SRCS=TPanelView.cpp PressApply.cpp")
step("pressing the buttons" ${PROJECT}/PressApply)
message(STATUS "${output}")
