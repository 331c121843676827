// Sanitizer defaults for every test and benchmark process, so a test run from
// ctest or by hand checks the same way. Full unwinding on malloc keeps the
// frames of libraries built without frame pointers, which the suppressions
// (tests/lsan.supp) name.
extern "C" {
const char* __asan_default_options() { return "fast_unwind_on_malloc=0:detect_leaks=1"; }
const char* __lsan_default_options() { return "suppressions=" LUME_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
