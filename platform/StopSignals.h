#pragma once

// A program that must not leave half-written files behind when it is told to
// stop (SIGTERM, SIGINT, SIGHUP) catches those signals: the handler only
// notes them, and the writers and the run's own cancel tests look at the
// note, so that every temporary file goes the ordinary way.

// Installs the handler for SIGTERM, SIGINT and SIGHUP.
void InstallStopSignalHandlers();

// Whether one of those signals came.
bool StopSignalled();
