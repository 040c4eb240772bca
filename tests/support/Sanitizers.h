#pragma once
// Whether this test binary runs under AddressSanitizer. Its frames run several times slower
// there, so the longest end-to-end tests play less (fewer raids, fewer frames) and check the
// same things.
//
//   const int raids = SanitizerScaled(5, 3);
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

// `normal` in an ordinary build, `sanitized` under the sanitizers.
template <class T>
constexpr T SanitizerScaled(T normal, T sanitized) {
    return kSanitizerBuild ? sanitized : normal;
}
