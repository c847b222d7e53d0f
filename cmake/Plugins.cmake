# One recipe for both plug-ins: effect, no MIDI, VST3, LV2 and Standalone, plus AU on macOS.
# The plug-in target itself compiles only its entry file and JUCE's plug-in client; the
# processor, the editor and JUCE's modules come from the project's static libraries.

set(VELTRIX_COMPANY "Veltrix")
set(VELTRIX_MANUFACTURER_CODE "Vltx")
set(VELTRIX_LV2_BASE "https://plugins.veltrix.example")

set(VELTRIX_PLUGIN_FORMATS VST3 LV2 Standalone)
if(APPLE)
    list(APPEND VELTRIX_PLUGIN_FORMATS AU)
endif()

# `cmake --install <build> --prefix "$HOME" --component plugins` puts the bundles where Linux
# hosts look for them: ~/.vst3 and ~/.lv2. The plug-ins' licence and that of the embedded fonts
# go inside each bundle, since the fonts travel in every binary.
function(veltrix_install_plugin target)
    get_target_property(vst3_bundle ${target}_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
    get_target_property(lv2_bundle ${target}_LV2 JUCE_PLUGIN_ARTEFACT_FILE)
    get_filename_component(vst3_name "${vst3_bundle}" NAME)
    get_filename_component(lv2_name "${lv2_bundle}" NAME)

    install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:${target}_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
            DESTINATION .vst3 COMPONENT plugins USE_SOURCE_PERMISSIONS)
    install(FILES "${VELTRIX_LICENCE}" "${VELTRIX_FONT_LICENCE}"
            DESTINATION ".vst3/${vst3_name}/Contents/Resources" COMPONENT plugins)
    install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:${target}_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
            DESTINATION .lv2 COMPONENT plugins USE_SOURCE_PERMISSIONS)
    install(FILES "${VELTRIX_LICENCE}" "${VELTRIX_FONT_LICENCE}"
            DESTINATION ".lv2/${lv2_name}" COMPONENT plugins)
endfunction()

function(veltrix_add_plugin target)
    cmake_parse_arguments(ARG "" "PRODUCT_NAME;PLUGIN_CODE;LV2_NAME;AU_PREFIX;BUNDLE_ID" "SOURCES;LIBRARIES" ${ARGN})
    set(lv2uri "${VELTRIX_LV2_BASE}/${ARG_LV2_NAME}")

    juce_add_plugin(${target}
        PRODUCT_NAME "${ARG_PRODUCT_NAME}"
        COMPANY_NAME "${VELTRIX_COMPANY}"
        BUNDLE_ID "${ARG_BUNDLE_ID}"
        PLUGIN_MANUFACTURER_CODE ${VELTRIX_MANUFACTURER_CODE}
        PLUGIN_CODE ${ARG_PLUGIN_CODE}
        FORMATS ${VELTRIX_PLUGIN_FORMATS}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS TRUE
        VST3_CATEGORIES Fx Analyzer
        AU_MAIN_TYPE kAudioUnitType_Effect
        AU_EXPORT_PREFIX ${ARG_AU_PREFIX}
        LV2URI "${lv2uri}"
        COPY_PLUGIN_AFTER_BUILD FALSE)

    target_sources(${target} PRIVATE ${ARG_SOURCES})
    # Debian's JUCE settles JucePlugin_LV2URI before it reads the generated header, so the
    # URI has to arrive as a definition as well.
    target_compile_definitions(${target} PUBLIC JucePlugin_LV2URI="${lv2uri}")
    set_target_properties(${target} PROPERTIES VELTRIX_LV2URI "${lv2uri}")
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} veltrix_juce veltrix_warnings)
    veltrix_hide_fft(${target})
    veltrix_install_plugin(${target})
endfunction()

