// Keeps the system library non-empty while subsystem folders are still filling.
