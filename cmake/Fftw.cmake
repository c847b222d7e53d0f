# The FFT engine of both plug-ins. On Linux: JUCE's FFTW engine with the system's
# single-precision FFTW linked in statically, so a plug-in needs no FFTW at run time. (JUCE's
# shared-library path looks for the unversioned libfftw3f.so, which only FFTW's development
# package installs, and falls back silently to its slow portable engine without it.) macOS keeps
# the vector library that JUCE picks there.
set(VELTRIX_FFT_DEFINITIONS "")

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_library(VELTRIX_FFTW3F_STATIC NAMES libfftw3f.a REQUIRED)
    set(VELTRIX_FFT_DEFINITIONS JUCE_DSP_USE_STATIC_FFTW=1)
endif()

# Links FFTW into everything that links `target`. FFTW's symbols stay local to each binary: a host
# may load both plug-ins, or an FFTW of its own, into one process.
function(veltrix_link_fft target)
    if(VELTRIX_FFTW3F_STATIC)
        target_link_libraries(${target} PUBLIC ${VELTRIX_FFTW3F_STATIC} m)
        target_link_options(${target} INTERFACE "LINKER:--exclude-libs,libfftw3f.a")
    endif()
endfunction()
