// Sanitizer defaults for every test and benchmark process, so a test run from
// ctest or by hand checks the same way. The GL driver's allocations made inside
// SDL are reported after the driver is unloaded, when their frames are unknown:
// full unwinding on malloc keeps SDL's frames, which the suppression names.
extern "C" {
const char* __asan_default_options() { return "fast_unwind_on_malloc=0:detect_leaks=1"; }
const char* __lsan_default_options() { return "suppressions=" LUME_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
