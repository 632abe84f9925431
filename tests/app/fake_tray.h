#pragma once
// A notification area for tests on a bare X server: it owns the tray selection of the first
// screen and announces itself as a desktop's tray does, so programs find a tray there. It shows
// no icons.

#include <xcb/xcb.h>

namespace caskwell::testing {

class FakeTray {
public:
    FakeTray();
    // The selection goes with the connection: the tray is gone.
    ~FakeTray();
    FakeTray(const FakeTray&) = delete;
    FakeTray& operator=(const FakeTray&) = delete;

private:
    xcb_connection_t* connection_ = nullptr;
};

} // namespace caskwell::testing
