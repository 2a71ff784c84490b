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
#else
inline bool Addressable(const void*, size_t) { return true; }
#endif

#if defined(__clang__)
#define STARWISE_UNCHECKED __attribute__((no_sanitize("address", "undefined")))
#else
#define STARWISE_UNCHECKED
#endif
