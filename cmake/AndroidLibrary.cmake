# How libbride.so for Android is linked, in one place: the Android build (apps/android) and
# the arm64 check of its segment alignment (apps/android-layout, tools/android/check) both
# take it from here.
#   bride_android_library_links(TARGET)
function(bride_android_library_links target)
  # Only JNI_OnLoad is the library's interface; the engine and game stay inside it.
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # LOAD segments aligned to 16 KB: Android 15 devices with 16 KB memory pages refuse a
  # library aligned to 4 KB, and Google Play asks it of every app targeting Android 15 or
  # later. Here in the library's own build, so it holds whoever builds it (Gradle's
  # ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES says the same to an NDK that knows it).
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,max-page-size=16384)
endfunction()
