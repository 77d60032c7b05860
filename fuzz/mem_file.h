// A file in memory with a path that fopen accepts, rewritten for every input:
// the checker opens its files by name, and a disk file per input would make
// the disk, not the code, the limit of the fuzzing speed.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

struct MemFile {
    int fd = -1;
    std::string path;

    explicit MemFile(const char* name) {
        fd = memfd_create(name, 0);
        if (fd < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        // Opening this path gives a new file description, read from offset 0.
        path = "/proc/self/fd/" + std::to_string(fd);
    }

    // The file's new content: first, then second.
    void set(std::string_view first, std::string_view second = {}) const {
        if (ftruncate(fd, 0) != 0) std::abort();
        write_at(0, first);
        write_at(first.size(), second);
    }

    void write_at(std::size_t offset, std::string_view bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }
};

}  // namespace fuzz
