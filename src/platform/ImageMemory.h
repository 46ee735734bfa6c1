#pragma once
// Picture buffers of several MiB (a zoomed picture, the stage copied to the
// clipboard) come and go with every zoom, fit and full screen. After the
// first such buffer is freed, glibc raises its threshold for giving large
// blocks their own mapping, so later ones come from the heap; over a long
// session the heap then fragments and the resident memory creeps up. A fixed
// threshold keeps every large buffer in a mapping of its own, handed back to
// the system when it is freed.
//
// The smaller buffers of a zoom (label strips, the window's own buffers,
// glyph caches) still come from the heap. glibc hands the free space at the
// top of the heap back only when a block of 64 KiB or more is freed next to
// it, which can take long; after a zoom change and after a lesson the free
// pages are handed back at once.

class ImageMemory {
public:
    // Once, at the start of the process, before any picture exists.
    static void keepLargeBuffersApart();

    // Hands the heap's free pages back to the system a moment from now,
    // once the event loop has run (the old buffers are freed by then); calls
    // in the meantime are merged into one.
    static void giveBackSoon();

    // Blocks from this size up get a mapping of their own.
    static constexpr int Threshold = 1 << 20;
    // The moment, in milliseconds.
    static constexpr int GiveBackDelayMs = 200;
};
