# Installs the plug-ins into a scratch prefix, as scripts/install.sh installs them into $HOME,
# and checks that every bundle carries the licences that travel with it: the plug-ins' own
# (GPL-3.0, since they link JUCE under the GPL) and the embedded fonts' (SIL OFL 1.1).
# Run as: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch folder> -P CheckInstall.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component plugins
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${result}")
endif()

# Where each format keeps a bundle's resources.
file(GLOB vst3_bundles LIST_DIRECTORIES true "${PREFIX}/.vst3/*.vst3")
file(GLOB lv2_bundles LIST_DIRECTORIES true "${PREFIX}/.lv2/*.lv2")
set(resource_dirs ${lv2_bundles})
foreach(bundle IN LISTS vst3_bundles)
    list(APPEND resource_dirs "${bundle}/Contents/Resources")
endforeach()

list(LENGTH resource_dirs count)
if(NOT count EQUAL 4)
    message(FATAL_ERROR "expected two plug-ins in two formats, found: ${resource_dirs}")
endif()

# Each licence by the lines that name it: the file's title and version.
function(expect_licence file)
    if(NOT EXISTS "${file}")
        message(SEND_ERROR "missing: ${file}")
        return()
    endif()
    file(READ "${file}" text)
    foreach(line IN LISTS ARGN)
        string(FIND "${text}" "${line}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "${file} does not say \"${line}\"")
        endif()
    endforeach()
endfunction()

foreach(dir IN LISTS resource_dirs)
    expect_licence("${dir}/LICENSE" "GNU GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007")
    expect_licence("${dir}/OFL.txt" "SIL OPEN FONT LICENSE Version 1.1")
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
