/*
 * Copies with streaming stores where the target allows and memcpy elsewhere; the caller fences
 * before another thread reads.
 */
#include "listing/streamed_copy.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiran {

void StreamCopy(char* to, const char* from, std::size_t size) {
    std::size_t done = 0;
#if defined(__SSE2__)
    // _mm_stream_si128 faults on an unaligned target; `from` may have any alignment.
    if (reinterpret_cast<std::uintptr_t>(to) % 16 == 0) {
        for (; done + 16 <= size; done += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + done), bytes);
        }
    }
#endif
    // 40 bytes to an aligned target leave 8 here.
    std::memcpy(to + done, from + done, size - done);
}

void FenceStreamedStores() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace kiran
