/*
 * Stands in for a system tray on an X display. The constructor connects, makes a 1x1 window own
 * the default screen's tray selection and announces that ownership on the root window, so code
 * looking for a tray finds one. The destructor closes the connection, which lets the server drop
 * the window and its selection.
 */
#include "fake_tray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace caskwell::testing {

namespace {

// Interns the name, creating the atom if it is absent; a failed reply yields XCB_ATOM_NONE, and
// freeing a null reply does nothing.
xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

} // namespace

FakeTray::FakeTray() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Steps to the screen the display name chose; screen 0 needs no steps.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t selection =
        atom(connection_, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    // The selection name carries the screen number, e.g. _NET_SYSTEM_TRAY_S0 for screen 0.
    xcb_set_selection_owner(connection_, window, selection, XCB_CURRENT_TIME);

    // The announcement a tray sends when it takes the selection.
    xcb_client_message_event_t announcement;
    std::memset(&announcement, 0, sizeof announcement);
    announcement.response_type = XCB_CLIENT_MESSAGE;
    announcement.format = 32;
    announcement.window = screen->root;
    announcement.type = atom(connection_, "MANAGER");
    announcement.data.data32[0] = XCB_CURRENT_TIME;
    announcement.data.data32[1] = selection;
    announcement.data.data32[2] = window;
    // Sent to the root with the structure-notify mask, where clients waiting for a tray listen.
    xcb_send_event(connection_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&announcement));
    // Flushing makes the requests reach the server before the constructor returns.
    xcb_flush(connection_);
}

FakeTray::~FakeTray() {
    xcb_disconnect(connection_);
}

} // namespace caskwell::testing
