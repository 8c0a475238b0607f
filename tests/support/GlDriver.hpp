#pragma once

// Keeps the system's GL driver loaded until the process ends. Without it the driver is unloaded when
// its last context goes, before the leak check runs, and the check then reports the driver's own
// allocations without a module name that a suppression could match. Call before drawing anything.
void keepGlDriverLoaded();
