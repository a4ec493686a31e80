// What the sanitizers are to overlook in the web engine's libraries, which were not built for them.
//
// Chromium frees some objects through a base type of another size, and leaves
// allocations for the process's end, by design; our own code is checked in full
// by every other suite. These hooks are read only by a sanitized build.

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\n"
         "leak:libfontconfig.so\n";
}
