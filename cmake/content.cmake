# Bakes every source under content/ into content/ beside the programs, redoing only what changed: SVG into PNG,
# sound descriptions into WAV, and other JSON as it is. The target `content` stands for all of it.
function(vortane_bake_content)
    set(source_root "${PROJECT_SOURCE_DIR}/content")
    set(target_root "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${source_root}" "${source_root}/*")
    list(SORT sources)
    set(outputs)
    set(names)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.sound\\.json$")
            string(REGEX REPLACE "\\.sound\\.json$" ".wav" target "${source}")
        elseif(source MATCHES "\\.model\\.json$")
            string(REGEX REPLACE "\\.model\\.json$" ".glb" target "${source}")
        elseif(source MATCHES "\\.svg$")
            string(REGEX REPLACE "\\.svg$" ".png" target "${source}")
        else()
            # Other JSON is copied; anything else makes the baker say what it takes.
            set(target "${source}")
        endif()
        add_custom_command(
            OUTPUT "${target_root}/${target}"
            COMMAND vortane-bake "${source_root}/${source}" "${target_root}/${target}"
            DEPENDS "${source_root}/${source}" vortane-bake
            COMMENT "Baking ${source}"
            VERBATIM)
        list(APPEND outputs "${target_root}/${target}")
        list(APPEND names "${target}")
    endforeach()

    # Fonts are the only content not made here: the system's font packages (see scripts/packages.txt) give them,
    # and they are copied as they are into fonts/.
    set(fonts "dosis/Dosis-ExtraBold.otf" "quicksand/Quicksand-Bold.ttf")
    foreach(font IN LISTS fonts)
        get_filename_component(font_name "${font}" NAME)
        find_file(font_file_${font_name} NAMES "${font_name}" PATHS /usr/share/fonts PATH_SUFFIXES opentype/dosis
                  truetype/quicksand NO_DEFAULT_PATH REQUIRED)
        add_custom_command(
            OUTPUT "${target_root}/fonts/${font_name}"
            COMMAND "${CMAKE_COMMAND}" -E copy "${font_file_${font_name}}" "${target_root}/fonts/${font_name}"
            DEPENDS "${font_file_${font_name}}"
            COMMENT "Copying the font ${font_name}"
            VERBATIM)
        list(APPEND outputs "${target_root}/fonts/${font_name}")
        list(APPEND names "fonts/${font_name}")
    endforeach()

    # What a deleted or renamed source baked before goes too, so that the game never loads it. This runs after the
    # baking, which writes temporary files beside its targets, and only when something was baked.
    string(REPLACE ";" "\n" manifest "${names}")
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/content_manifest.txt" CONTENT "${manifest}\n")
    add_custom_command(
        OUTPUT "${PROJECT_BINARY_DIR}/content_pruned.stamp"
        COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${target_root}" "-DMANIFEST=${PROJECT_BINARY_DIR}/content_manifest.txt"
                -P "${PROJECT_SOURCE_DIR}/cmake/prune_content.cmake"
        COMMAND "${CMAKE_COMMAND}" -E touch "${PROJECT_BINARY_DIR}/content_pruned.stamp"
        DEPENDS ${outputs} "${PROJECT_BINARY_DIR}/content_manifest.txt" "${PROJECT_SOURCE_DIR}/cmake/prune_content.cmake"
        COMMENT "Removing baked content whose source is gone"
        VERBATIM)
    add_custom_target(content ALL DEPENDS "${PROJECT_BINARY_DIR}/content_pruned.stamp")
endfunction()
