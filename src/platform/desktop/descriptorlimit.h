#pragma once

namespace qc {

// Lets the program open as many files, sockets and windows' shared memory as the system
// allows this user (the hard limit) instead of the session's usual soft limit of 1024: a
// flood of connections to the remote control must not leave the show without a descriptor
// for its settings file or a new window.
void raiseOpenFileLimit();

} // namespace qc
