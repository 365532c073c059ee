#pragma once

// Registers the common control classes the dialogs use (track bar, up-down buttons). Must run
// before the first such control is created; throws when the system refuses.
void InitialiseCommonControls();
