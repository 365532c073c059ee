#pragma once

// Reads the process's command line into SaverMode, ParentHandle and ForegroundHandle. Runs once, first
// thing at start-up, before any window of the program exists.
void ParseCommandLine();
