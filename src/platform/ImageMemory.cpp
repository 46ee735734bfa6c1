#include "platform/ImageMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ImageMemory::keepLargeBuffersApart()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, Threshold); // a fixed threshold is never raised
#endif
}
