# The transform of the spectrum. On Linux: the system's single-precision FFTW, linked in
# statically, so a plug-in needs no FFTW at run time (a shared FFTW would need the unversioned
# libfftw3f.so, which only FFTW's development package installs). macOS keeps JUCE's FFT on the
# platform's vector library.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_library(VELTRIX_FFTW3F_STATIC NAMES libfftw3f.a REQUIRED)
    find_path(VELTRIX_FFTW3_INCLUDE_DIR fftw3.h REQUIRED)
endif()

# Builds `target` against FFTW and links FFTW into everything that links it.
function(veltrix_link_fft target)
    if(VELTRIX_FFTW3F_STATIC)
        target_compile_definitions(${target} PRIVATE VELTRIX_FFTW=1)
        target_include_directories(${target} SYSTEM PRIVATE ${VELTRIX_FFTW3_INCLUDE_DIR})
        target_link_libraries(${target} PUBLIC ${VELTRIX_FFTW3F_STATIC} m)
    endif()
endfunction()

# Keeps FFTW's symbols local to the binaries that link `target` (a plug-in's shared code): a host
# may load both plug-ins, or an FFTW of its own, into one process.
function(veltrix_hide_fft target)
    if(VELTRIX_FFTW3F_STATIC)
        target_link_options(${target} INTERFACE "LINKER:--exclude-libs,libfftw3f.a")
    endif()
endfunction()
