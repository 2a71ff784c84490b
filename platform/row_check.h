// Under the sanitizers a loop over pixels is checked pixel by pixel (the
// address, its alignment, its pointer arithmetic), which costs it several
// times its own work and keeps the compiler from making vector operations of
// it. The loops that run along a row (or a few rows) check the memory they
// will touch once, as AddressSanitizer checks a memcpy, then run unchecked;
// memory that fails the check goes to the checked form of the loop, which
// reports the fault where it happens. Without the sanitizers every range
// counts as addressable and both forms are the same.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define STARWISE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARWISE_ASAN 1
#endif
#endif

#if defined(STARWISE_ASAN)
#include <sanitizer/asan_interface.h>
inline bool Addressable(const void* first, size_t bytes) {
  return __asan_region_is_poisoned(const_cast<void*>(first), bytes) == nullptr;
}
// For a loop that has no checked form: the first byte of the range that may
// not be touched is read here, checked, so that the sanitizer reports the
// fault before the loop runs, as a checked loop would have where it happened.
inline void ReportUnaddressable(const void* first, size_t bytes) {
  if (const void* bad = __asan_region_is_poisoned(const_cast<void*>(first), bytes)) {
    const volatile char* p = static_cast<const volatile char*>(bad);
    (void)*p;
  }
}
#else
inline bool Addressable(const void*, size_t) { return true; }
inline void ReportUnaddressable(const void*, size_t) {}
#endif

#if defined(__clang__)
#define STARWISE_UNCHECKED __attribute__((no_sanitize("address", "undefined")))
#else
#define STARWISE_UNCHECKED
#endif
