# The add-on SDK used as an author uses it: installs the package into a fresh prefix, builds the
# check-box example out of tree from the copy the package installs beside the guide, with
# find_package and korvalint_add_addon, installs it beside the slider, and has korvalint list both
# and generate the example's form. The project builds with make; a driver then clicks its boxes
# through the desktop and checks that each message reaches its case.
file(REMOVE_RECURSE ${WORK_DIR})
set(PREFIX ${WORK_DIR}/prefix)
set(EXAMPLE ${PREFIX}/share/doc/korvalint/examples/checkbox-addon)
set(PROJECT ${WORK_DIR}/form)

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
step("the example's own tests" ${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/build
    --output-on-failure)
step("install the example" ${CMAKE_COMMAND} --install ${WORK_DIR}/build)

# The add-on folder as the package names it to pkg-config users holds both add-ons.
set(make_env ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${PREFIX}/${LIBDIR}/pkgconfig)
step("pkg-config" ${make_env} pkg-config --variable=addondir korvalint-framework)
string(STRIP "${output}" addondir)
foreach(addon SliderAddOn CheckBoxAddOn)
    if(NOT EXISTS ${addondir}/${addon}.so)
        message(FATAL_ERROR "pkg-config's addondir ${addondir} lacks ${addon}.so")
    endif()
endforeach()

step("korvalint add-ons" ${PREFIX}/bin/korvalint add-ons)
foreach(kind TSliderComponent TExampleCheckBoxComponent)
    if(NOT output MATCHES "kind: +${kind}\n")
        message(FATAL_ERROR "korvalint add-ons does not list ${kind}:\n${output}")
    endif()
endforeach()

step("korvalint generate" ${PREFIX}/bin/korvalint generate -v ${EXAMPLE}/form.json --out ${PROJECT})
if(NOT output MATCHES "component Agree \\(TExampleCheckBoxComponent\\)\n  Bottom = [^\n]*\n  ClassName = BCheckBox\n")
    message(FATAL_ERROR "the box's class name is not its add-on's:\n${output}")
endif()
# The design gave points: each box takes its preferred size there. One include for both.
file(READ ${PROJECT}/TFormView.cpp source)
file(READ ${PROJECT}/TFormView.h header)
string(REGEX MATCHALL "#include <CheckBox.h>" includes "${header}")
list(LENGTH includes count)
if(NOT count EQUAL 1 OR NOT source MATCHES "\tBRect ARectAgree\\(10.000000,10.000000,[1-9][0-9]+\\.000000,26.000000\\);\n\tAgree = new BCheckBox\\(ARectAgree,\"Agree\",\"I agree\",new BMessage\\(MSG_AGREE\\),B_FOLLOW_LEFT \\| B_FOLLOW_TOP,B_WILL_DRAW \\| B_NAVIGABLE \\| B_FRAME_EVENTS\\);\n\tAgree->SetValue\\(B_CONTROL_OFF\\);\n")
    message(FATAL_ERROR "Agree is not built at its preferred size, once included:\n${header}\n${source}")
endif()
if(NOT header MATCHES "Author: The Korvalint Team, 2026 An Example Maker \n\\* Notice: Check box example add-on\n")
    message(FATAL_ERROR "the banner does not name and credit the example's maker:\n${header}")
endif()

step("make" ${make_env} make -C ${PROJECT})
step("the generated program" ${PROJECT}/Form)

# What the author writes into the generated cases: here, a count the driver reads.
foreach(box Agree News)
    string(REPLACE "// What ${box} does goes here."
        "{ extern int g${box}Handled; g${box}Handled++; }" source "${source}")
endforeach()
file(WRITE ${PROJECT}/TFormView.cpp "${source}")
configure_file(${SOURCE_DIR}/tests/example/PressBoxes.cpp ${PROJECT}/PressBoxes.cpp COPYONLY)
step("make the driver" ${make_env} make -C ${PROJECT} PROGRAM=PressBoxes
    "SRCS=TFormView.cpp PressBoxes.cpp")
step("clicking the boxes" ${PROJECT}/PressBoxes)
message(STATUS "${output}")
