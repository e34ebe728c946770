#include "engine/core/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target)) {
    struct stat status {};
    if (stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) {
            error_ = std::strerror(EISDIR);
        }
        writePath_ = target_;
        return;
    }
    if (access(target_.c_str(), F_OK) == 0 && access(target_.c_str(), W_OK) != 0) {
        error_ = std::strerror(errno); // a file kept read-only is not replaced
        return;
    }
    // A fresh name that no one else holds, beside the target so the rename stays on its
    // file system.
    std::string name = target_.string() + ".XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // As a file opened the usual way would be: readable by others unless umask says not.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    writePath_ = buffer.data();
    temporary_ = true;
}

OutputFile::~OutputFile() {
    if (temporary_) {
        std::remove(writePath_.c_str());
    }
}

bool OutputFile::Commit() {
    if (!error_.empty()) {
        return false;
    }
    if (temporary_) {
        if (std::rename(writePath_.c_str(), target_.c_str()) != 0) {
            error_ = std::strerror(errno);
            return false;
        }
        temporary_ = false;
    }
    return true;
}

std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    OutputFile output(path);
    if (!output.Error().empty()) {
        return output.Error();
    }
    std::FILE* file = std::fopen(output.WritePath().c_str(), "wb");
    if (!file) {
        return std::strerror(errno);
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        return std::strerror(written ? errno : writeError);
    }
    return output.Commit() ? std::string() : output.Error();
}

} // namespace engine
