cmake_minimum_required(VERSION 3.25)
# cmake -DMANIFEST=<file> -P ReadManifest.cmake
# Reads a bitmap manifest as the build does, with the skin "tan", and prints
# the resulting <id> <file> pairs.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/BitmapManifest.cmake)
gauge_bitmap_manifest(pairs ${MANIFEST} SKIN tan)
message("${pairs}")
