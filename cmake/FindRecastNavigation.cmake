# Debian's librecast-dev ships headers and shared libraries but no CMake package:
# this module finds them and creates imported targets RecastNavigation::<Lib>.
find_path(RecastNavigation_INCLUDE_DIR DetourCrowd.h PATH_SUFFIXES recastnavigation)
set(_rn_libs Recast Detour DetourCrowd DetourTileCache)
set(_rn_found_all TRUE)
foreach(lib IN LISTS _rn_libs)
  find_library(RecastNavigation_${lib}_LIBRARY NAMES ${lib})
  if(NOT RecastNavigation_${lib}_LIBRARY)
    set(_rn_found_all FALSE)
  endif()
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY
                RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY
                RecastNavigation_DetourTileCache_LIBRARY)
if(RecastNavigation_FOUND)
  foreach(lib IN LISTS _rn_libs)
    if(NOT TARGET RecastNavigation::${lib})
      add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${lib} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
  set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  set_property(TARGET RecastNavigation::DetourTileCache APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
endif()
mark_as_advanced(RecastNavigation_INCLUDE_DIR)
