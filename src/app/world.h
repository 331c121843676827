// World creation: the one-time set-up of the working values, the angle tables,
// the record arrays, the input records, the shared quad and the object lists.
#pragma once

// Runs once, after the system file was read and before the window exists.
// False when something could not be allocated (start-up then ends).
bool CreateWorld();
