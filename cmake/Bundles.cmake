# velmora_bundles(<target> SOURCE_DIR <dir> OUTPUT_DIR <dir> [BYTE_OFFSET <n>])
# Runs the bundle builder at build time over a folder of plain sources (see
# tools/bundle-builder/BundleBuilder.h) and makes <target> stand for its output, so
# no built bundle is ever checked in.
function(velmora_bundles target)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR;BYTE_OFFSET" "" ${ARGN})
  if(NOT ARG_SOURCE_DIR OR NOT ARG_OUTPUT_DIR)
    message(FATAL_ERROR "velmora_bundles(${target}) needs SOURCE_DIR and OUTPUT_DIR")
  endif()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS FOLLOW_SYMLINKS ${ARG_SOURCE_DIR}/*)
  set(extra)
  if(DEFINED ARG_BYTE_OFFSET)
    set(extra --byte-offset ${ARG_BYTE_OFFSET})
  endif()
  set(stamp ${ARG_OUTPUT_DIR}/bundles.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND $<TARGET_FILE:tools_bundle_builder> --source ${ARG_SOURCE_DIR} --output ${ARG_OUTPUT_DIR} ${extra}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS tools_bundle_builder ${inputs}
    COMMENT "Building asset bundles of ${target}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()
