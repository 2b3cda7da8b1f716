# cmake -DFROM=<file or folder> -DTO=<folder> -P FuzzSeeds.cmake
# Copies one seed file, or every file under a folder (flattened, each named by a digest
# of its source and its path so that files of the same name stay apart), into a
# harness's seed folder. A missing
# source is no error: a harness may have no committed corpus yet.
if(NOT EXISTS "${FROM}")
  return()
endif()
if(IS_DIRECTORY "${FROM}")
  file(GLOB_RECURSE files FOLLOW_SYMLINKS LIST_DIRECTORIES false "${FROM}/*")
  set(base "${FROM}")
else()
  set(files "${FROM}")
  get_filename_component(base "${FROM}" DIRECTORY)
endif()
string(MD5 source "${FROM}")
string(SUBSTRING "${source}" 0 8 source)
foreach(f ${files})
  file(RELATIVE_PATH rel "${base}" "${f}")
  string(REGEX REPLACE "[/\\\\]" "_" flat "${source}_${rel}")
  configure_file("${f}" "${TO}/${flat}" COPYONLY)
endforeach()
