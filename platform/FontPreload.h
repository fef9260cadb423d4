#pragma once

#include <thread>

namespace platform {

// Loads the system's font set-up on a second thread, so that it overlaps the
// program's own start (loading the window system, connecting to the display)
// instead of following it. The first text drawn needs the whole set-up, and
// reading it is the largest single cost before a window's first paint.
//
// Start it first thing in main and wait() before the first font is asked for:
// the set-up is then complete and read once. Without the wait, a font asked
// for meanwhile reads the set-up again rather than sharing this one.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // Returns once the set-up is loaded; at once when it is, or when no thread
    // could be started (the fonts are then loaded when first asked for).
    void wait();

private:
    std::thread loader_;
};

}  // namespace platform
