// The shared object's contents are the archives linked whole (CMakeLists.txt); this file
// only gives the target a source of its own.
