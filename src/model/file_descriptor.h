#pragma once
// A POSIX file descriptor closed on every path out of a scope.

#include <unistd.h>
#include <utility>

namespace zova {

class tFileDescriptor {
public:
    explicit tFileDescriptor(int fd = -1) : FFd(fd) {}
    ~tFileDescriptor() { Close(); }
    tFileDescriptor(const tFileDescriptor&) = delete;
    tFileDescriptor& operator=(const tFileDescriptor&) = delete;
    tFileDescriptor(tFileDescriptor&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    tFileDescriptor& operator=(tFileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            FFd = std::exchange(other.FFd, -1);
        }
        return *this;
    }

    int Get() const { return FFd; }
    bool IsOpen() const { return FFd >= 0; }
    // Closes now; returns close()'s result (0 when nothing was open).
    int Close() { return FFd >= 0 ? ::close(std::exchange(FFd, -1)) : 0; }
    // Hands the descriptor to an owner that closes it.
    int Release() { return std::exchange(FFd, -1); }

private:
    int FFd;
};

} // namespace zova
