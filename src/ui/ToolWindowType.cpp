/*
 * On an X11 build, interns the window-type atoms over Qt's xcb connection and writes them onto the
 * panel's native window. Without VORTEMA_HAVE_XCB the function is empty. Each intern is a blocking
 * round trip to the X server.
 */
#include "ui/ToolWindowType.hpp"

#include <QGuiApplication>
#include <QWidget>

#if defined(VORTEMA_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace vortema::ui {

#if defined(VORTEMA_HAVE_XCB)
namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  // A failed request gives XCB_ATOM_NONE, which MarkAsToolWindow treats as a reason to leave the
  // window alone; xcb allocates the reply with malloc, hence std::free.
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void MarkAsToolWindow(QWidget& panel) {
  auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  // The first type a window manager knows wins: a toolbar, else a utility window as before.
  const xcb_atom_t types[] = {InternAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                              InternAtom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
  const xcb_atom_t property = InternAtom(connection, "_NET_WM_WINDOW_TYPE");
  if (property == XCB_ATOM_NONE || types[0] == XCB_ATOM_NONE) return;
  // winId() creates the native window if there is none yet; format 32 with a count of 2 writes
  // both atoms of `types`, in order of preference.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(panel.winId()),
                      property, XCB_ATOM_ATOM, 32, 2, types);
  xcb_flush(connection);
}

#else

void MarkAsToolWindow(QWidget&) {}

#endif

}  // namespace vortema::ui
