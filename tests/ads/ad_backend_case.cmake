# One choice of the ad extension backend: -DREQUESTED= -DBUILD_TYPE= -DDEVICE=(ANDROID|IOS|) -DSOURCE_DIR=
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/AdBackend.cmake)
murrin_ad_backend(backend REQUESTED "${REQUESTED}" BUILD_TYPE "${BUILD_TYPE}" ${DEVICE} SOURCE_DIR "${SOURCE_DIR}")
message("backend=${backend} sources=${backend_SOURCES}")
