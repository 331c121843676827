// Built at configure with the flags every target gets: exits 0 only while the
// floating-point rules replays depend on hold (the IEEE rules, subnormal
// numbers kept), so a flag that breaks them is refused there, not found as a
// replay that diverges.
#if defined(__FAST_MATH__)
#error "fast math is on"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "finite math only is on"
#endif

int main() {
  // Flushing subnormals to zero (what -Ofast and -ffast-math link in) turns
  // this quarter of the least normal float into 0.
  volatile float least = 1.17549435e-38f;
  volatile float quarter = least / 4.0f;
  volatile float back = quarter * 4.0f;
  return quarter != 0.0f && back == least ? 0 : 1;
}
