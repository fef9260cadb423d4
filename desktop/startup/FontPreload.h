#pragma once

#include <memory>

namespace desktop {

// Loads the system's font set-up on a second thread, so that it overlaps the
// program's own start (loading the window system, connecting to the display)
// instead of following it. The first text drawn needs the whole set-up, and
// reading it is the largest single cost before a window's first paint.
//
// Start it first thing in main and wait() before the first font is asked for:
// the set-up is then complete and read once. Without the wait, a font asked
// for meanwhile reads the set-up again rather than sharing this one.
//
// The thread is small, and it is not started at all where the process's
// address space is limited: a second thread reserves room of its own (its
// stack, its memory pool), and under a tight limit that room is what the
// program's start then lacks.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // Returns once the set-up is loaded; at once when it is, or when no thread
    // was started (the fonts are then loaded when first asked for).
    void wait();

private:
    struct Loader;
    std::unique_ptr<Loader> loader_;
};

}  // namespace desktop
