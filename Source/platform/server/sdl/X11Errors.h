#pragma once

// Under X, SDL wakes its event wait by sending a message to one of its windows from the
// thread that pushes an event, and reads a window's place when an event says it moved.
// When the server thread has just destroyed that window, the X server answers with an
// error, and Xlib's default handler ends the program for it. Installed once SDL runs on
// X: such errors are passed over silently, any other is reported on stderr. A lost display
// still ends the program.
void install_x11_error_handler();
