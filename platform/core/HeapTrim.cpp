/*
 * Calls glibc's malloc_trim, keeping no spare top padding; elsewhere does nothing.
 */
#include "platform/core/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapTrim::ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
