#pragma once

// One file each; main.cpp has the table of their names.

#include "standin/host/command_line.h"

namespace host {

void RunOptions(CommandLine& arguments);
void RunTicket(CommandLine& arguments);
void RunCapabilities(CommandLine& arguments);
void RunPrefs(CommandLine& arguments);
void RunPrint(CommandLine& arguments);

}  // namespace host
