# cmake -P CheckPluginLinks.cmake <plug-in binary>...
#
# Each plug-in carries FFTW inside it: its transform is there, no FFTW library is needed at run
# time (so the plug-in loads and measures on a machine without FFTW's development package), and
# none of FFTW's symbols is exported or imported, so another FFTW in the host cannot interpose.
set(failures "")

math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 3 ${last})
    set(binary "${CMAKE_ARGV${i}}")
    get_filename_component(name "${binary}" NAME)

    execute_process(COMMAND readelf --dynamic "${binary}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    execute_process(COMMAND nm --dynamic "${binary}" OUTPUT_VARIABLE dynamicSymbols RESULT_VARIABLE failedToo)
    execute_process(COMMAND nm "${binary}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failedAlso)

    if(failed OR failedToo OR failedAlso)
        list(APPEND failures "${name}: cannot be read")
        continue()
    endif()

    if(dynamic MATCHES "NEEDED[^\n]*fftw")
        list(APPEND failures "${name}: needs an FFTW library at run time")
    endif()
    if(dynamicSymbols MATCHES "fftw")
        list(APPEND failures "${name}: exports or imports FFTW's symbols")
    endif()
    if(NOT symbols MATCHES "\n[0-9a-f]+ t fftwf_execute\n")
        list(APPEND failures "${name}: FFTW's transform is not inside")
    endif()

    message(STATUS "checked ${name}")
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
