#pragma once
// Picture buffers of several MiB (a zoomed picture, the stage copied to the
// clipboard) come and go with every zoom, fit and full screen. After the
// first such buffer is freed, glibc raises its threshold for giving large
// blocks their own mapping, so later ones come from the heap; over a long
// session the heap then fragments and the resident memory creeps up. A fixed
// threshold keeps every large buffer in a mapping of its own, handed back to
// the system when it is freed.

class ImageMemory {
public:
    // Once, at the start of the process, before any picture exists.
    static void keepLargeBuffersApart();

    // Blocks from this size up get a mapping of their own.
    static constexpr int Threshold = 1 << 20;
};
