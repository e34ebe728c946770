#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where a file the program writes goes while it is written: a new temporary file beside
// the target, renamed over it by Commit, so that a run that fails or is killed leaves
// the old file, or none, never a part. A target that exists and is not a regular file
// (a fifo, a device) is written directly instead: renaming would replace it.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Empty once WritePath may be opened for writing; else why not ("No such file or
    // directory").
    const std::string& Error() const { return error_; }
    const std::filesystem::path& WritePath() const { return writePath_; }
    // Puts the written file in the target's place; false (Error set) when it cannot.
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path writePath_;
    bool temporary_ = false;
    std::string error_;
};

// Writes bytes as the whole of the file at path, through an OutputFile. Empty on
// success, else the reason.
std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace engine
