#pragma once

#include <string>
#include <vector>

// The executable file name of every running process, in ascending process id
// order. Processes whose executable cannot be read (kernel threads, other
// users' programs) are named by the short command name the kernel keeps.
std::vector<std::string> RunningProgramNames();

// Starts program (looked up in PATH) with args, without a shell and without
// waiting for it; the program is handed to init so that it leaves no zombie
// behind. True when the program was started.
bool StartDetached(const std::string& program, const std::vector<std::string>& args);

// Opens a document or address with the desktop's preferred application.
bool OpenWithDesktop(const std::string& target);
