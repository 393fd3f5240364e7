#pragma once
// Small disks for the tests of a store under bad conditions: a tmpfs of a given size mounted on
// a folder of the test's own, which can be filled to the last byte, emptied again, and made
// read-only. Mounting needs root; where it fails the test skips, saying why.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class ScratchDisk {
public:
    ScratchDisk(std::filesystem::path where, const std::string& size) : path_(std::move(where)) {
        std::filesystem::create_directories(path_);
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = ::mount("tilewild-scratch", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~ScratchDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a file until not one byte more fits.
    void fill() {
        const std::filesystem::path filler = path_ / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        const std::vector<char> block(64 * 1024, 'f');
        for (std::size_t size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        ::close(fd);
    }
    void empty() {
        std::error_code ec;
        std::filesystem::remove(path_ / "filler", ec);
    }
    bool readOnly(bool on) {
        const unsigned long flags = MS_REMOUNT | (on ? MS_RDONLY : 0);
        return ::mount(nullptr, path_.c_str(), nullptr, flags, nullptr) == 0;
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

#define SKIP_UNLESS_MOUNTED(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << (disk).why()
