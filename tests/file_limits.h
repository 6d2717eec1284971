#pragma once
// What tests of writers need to make a write fail or to read what was written:
// a file-size limit standing in for a full disk, and a command's output.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace qvtest {

// Lowers the file-size limit for its lifetime. A write past it fails with
// EFBIG; its signal, which would end the test, is ignored meanwhile. Needs no
// privileges and bites for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &was_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = was_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit was_{};
    void (*handler_)(int) = SIG_DFL;
};

// Standard output of a shell command; empty when it cannot run.
inline std::string commandOutput(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace qvtest
