// The memory the GL driver works in stays the process's between frames.
//
// Mesa's software rasteriser allocates and frees working memory for every draw call. With glibc's
// default trim threshold (128 KiB) a free at the top of the heap hands it back to the kernel and
// the next draw's allocation faults it in again: tens of brk calls and hundreds of page faults a
// frame, which on a busy frame cost the main thread more than the drawing did. Kept heap is
// memory the process has touched already, so the price is only that the resident size does not
// shrink after a peak.
#include "platform/sdl/sdl_backend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int KEPT_HEAP_BYTES = 16 * 1024 * 1024;  // free heap kept before any goes back
constexpr int HEAP_GROWTH_BYTES = 1024 * 1024;     // extra asked for each time it grows

}  // namespace

void sdl::keepDriverHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, KEPT_HEAP_BYTES);
    mallopt(M_TOP_PAD, HEAP_GROWTH_BYTES);
#else
    (void)KEPT_HEAP_BYTES;
    (void)HEAP_GROWTH_BYTES;
#endif
}
