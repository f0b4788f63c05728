#pragma once

#include <filesystem>
#include <string_view>

#include "common/bytes.h"

namespace standin {

using Path = std::filesystem::path;

// The folder of the running program.
Path ProgramFolder();
// Where the build put the modules, the sample printer's files and the stand-in's DLLs.
Path BuiltDriverFolder();

// These throw std::runtime_error.
Bytes ReadWholeFile(const Path& path);
void WriteWholeFile(const Path& path, ByteView content);
void WriteWholeFile(const Path& path, std::string_view content);

// Throws std::runtime_error, naming what failed and the last error, unless it succeeded.
void Require(bool succeeded, std::string_view what);

}  // namespace standin
