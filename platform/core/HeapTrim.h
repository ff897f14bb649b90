#pragma once
// Giving freed heap memory back to the system. The C library keeps what a
// program frees for its next allocations, and pages freed in the middle of
// the heap stay resident; after a burst of large temporary buffers (the
// pictures drawn at start-up) that is memory the game holds for nothing.

namespace engine {

class HeapTrim {
  public:
    // Returns the whole free pages of the heap to the system (a no-op where
    // the C library offers no way to). Cheap next to the work that freed
    // them; not for the frame loop.
    static void ReturnFreePages();
};

}  // namespace engine
