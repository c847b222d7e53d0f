# JUCE's modules are compiled once into a static library that both plug-ins, their own
# libraries and the tests link. Only the plug-in client (which reads each plug-in's
# JucePlugin_* settings) is compiled per plug-in, by juce_add_plugin.

set(VELTRIX_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Builds a static library of JUCE modules whose include paths and definitions pass on to
# everything that links it, so all code sees one identical JUCE configuration.
function(veltrix_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARG_MODULES}
        PUBLIC juce::juce_recommended_config_flags)
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        # PNG and JPEG decoding live in juce_graphics: the archive's users must link them after it.
        target_link_libraries(${name} PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    target_compile_definitions(${name}
        PUBLIC ${VELTRIX_JUCE_DEFINITIONS} ${ARG_DEFINITIONS}
        INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${name}
        INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

# What the plug-ins, their libraries and most tests use. JUCE_MODAL_LOOPS_PERMITTED stays at
# JUCE's default of 0: a modal loop inside a host is a hang waiting to happen, so none of the
# blocking dialogs and loops exists in the shipped plug-ins.
veltrix_add_juce_library(veltrix_juce
    MODULES juce::juce_audio_utils juce::juce_dsp)

# Window tests run the message loop for a while (MessageManager::runDispatchLoopUntil), which
# exists only with JUCE_MODAL_LOOPS_PERMITTED=1. It lives in juce_events, so that one module is
# compiled again with it for the test programs that link this. Linked as an object, it comes
# before veltrix_juce on the link line and defines everything that archive's juce_events
# defines, so the archive's copy is never pulled in; the setting adds declarations only, no
# virtual functions or data members, so both copies agree with the rest of JUCE.
function(veltrix_add_juce_message_loop_library)
    add_library(veltrix_juce_message_loop OBJECT "${JUCE_MODULES_DIR}/juce_events/juce_events.cpp")
    target_link_libraries(veltrix_juce_message_loop PUBLIC veltrix_juce)
    target_compile_definitions(veltrix_juce_message_loop PUBLIC JUCE_MODAL_LOOPS_PERMITTED=1)
endfunction()

# Warnings for the project's own code (JUCE's headers come in as system headers).
add_library(veltrix_warnings INTERFACE)
target_compile_options(veltrix_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)

# The test host that loads the built plug-ins needs JUCE's VST3 and LV2 hosting. It never links
# the project's own libraries, so its different JUCE configuration cannot mix with theirs.
function(veltrix_add_juce_host_library)
    if(NOT TARGET veltrix_juce_host)
        veltrix_add_juce_library(veltrix_juce_host
            MODULES juce::juce_audio_processors
            DEFINITIONS JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1 JUCE_MODAL_LOOPS_PERMITTED=1)
    endif()
endfunction()
