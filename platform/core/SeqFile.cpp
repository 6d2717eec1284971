#include "platform/core/SeqFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/core/Checked.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pf {

namespace fs = std::filesystem;

// ---- writing ----

void FieldWriter::separator() {
    if (fieldInRecord_) out_.push_back(',');
    fieldInRecord_ = true;
}

std::string QuotedFieldText(const std::string& s) {
    std::string text = s;
    for (char& c : text) {
        if (c == '"')
            c = '\'';
        else if (IsControlChar(c))
            c = ' ';
    }
    return text;
}

void FieldWriter::writeString(const std::string& s) {
    separator();
    out_ += '"';
    out_ += QuotedFieldText(s);
    out_ += '"';
}

void FieldWriter::writeInt(long v) {
    separator();
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
}

void FieldWriter::writeDouble(double v) {
    // A file that cannot be read back would lose the problem: refuse to write it.
    if (!std::isfinite(v)) raise(errOverflow);
    separator();
    // The problem's number as its cells show it, at 15 significant digits: plain
    // decimals for the usual magnitudes, an exponent beyond them.
    out_ += PlainNumber(v);
}

void FieldWriter::writeValue(const Value& v) {
    if (v.IsEmpty()) {
        separator();
        return;
    }
    writeDouble(v.num());
}

void FieldWriter::endRecord() {
    out_ += "\r\n";
    fieldInRecord_ = false;
}

// ---- reading ----

FieldReader::FieldReader(std::string data) : data_(std::move(data)) {
    // Some editors begin a UTF-8 file with a byte-order mark; it is no part of the first field.
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    if (data_.starts_with(kByteOrderMark)) pos_ = sizeof kByteOrderMark - 1;
}

bool FieldReader::atEnd() const { return pos_ >= data_.size() && !afterComma_; }

std::string FieldReader::nextField(bool& quoted) {
    quoted = false;
    if (atEnd()) raise(errInputPastEnd);
    afterComma_ = false;
    const std::size_t n = data_.size();
    while (pos_ < n && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
    auto isEnd = [&](char c) { return c == ',' || c == '\r' || c == '\n'; };
    std::string field;
    if (pos_ < n && data_[pos_] == '"') {
        quoted = true;
        ++pos_;
        std::size_t close = data_.find('"', pos_);
        // No closing quote: the file was cut inside the text, and what is left of it
        // would pass for a whole field.
        if (close == std::string::npos) raise(errInputPastEnd);
        field = data_.substr(pos_, close - pos_);
        pos_ = close + 1;
        // Blanks may follow the closing quote; anything else means a quote inside the
        // text, and the rest of it would be lost without a word.
        while (pos_ < n && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
        if (pos_ < n && !isEnd(data_[pos_])) raise(errTypeMismatch);
    } else {
        std::size_t start = pos_;
        while (pos_ < n && !isEnd(data_[pos_])) ++pos_;
        field = data_.substr(start, pos_ - start);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
        // The writer quotes every text; a quote inside an unquoted field means the file
        // was made by something else, and what it says cannot be told.
        if (field.find('"') != std::string::npos) raise(errTypeMismatch);
    }
    // The writer writes no control character; one inside a field, quoted or not, was
    // put there by hand and would read as part of the text.
    for (char c : field)
        if (IsControlChar(c)) raise(errTypeMismatch);
    if (pos_ < n) {
        char c = data_[pos_++];
        if (c == ',') {
            afterComma_ = true;
        } else if (c == '\r' && pos_ < n && data_[pos_] == '\n') {
            ++pos_;
        }
    }
    return field;
}

namespace {

// Number of a field, read as a cell holds it (at most 15 significant digits); an empty
// field counts as 0, any other text is a type mismatch.
double fieldNumber(const std::string& field) {
    if (field.empty()) return 0;
    double v = 0;
    if (!ParseDataNumber(field, v)) raise(errTypeMismatch);
    return v;
}

}  // namespace

std::string FieldReader::readString() {
    bool quoted = false;
    return nextField(quoted);
}

int16_t FieldReader::readInt16() {
    bool quoted = false;
    return ToInt16(fieldNumber(nextField(quoted)));
}

int32_t FieldReader::readInt32() {
    bool quoted = false;
    return ToInt32(fieldNumber(nextField(quoted)));
}

double FieldReader::readDouble() {
    bool quoted = false;
    return fieldNumber(nextField(quoted));
}

Value FieldReader::readValue() {
    bool quoted = false;
    std::string field = nextField(quoted);
    if (field.empty()) return Value();
    return Value(fieldNumber(field));
}

// ---- files ----

namespace {

bool parentExists(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    return fs::is_directory(parent, ec);
}

int openErrorNumber(int err, const std::string& path, bool reading) {
    switch (err) {
        case ENOENT:
            if (reading && parentExists(path)) return errFileNotFound;
            return errPathNotFound;
        case ENOTDIR:
            return errPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return errPermissionDenied;
        case ENOSPC:
            return errDiskFull;
        default:
            return errPathFileAccess;
    }
}

}  // namespace

std::string readFileBytes(const std::string& path) {
    if (path.empty()) raise(errBadFileNameOrNumber);
    std::error_code ec;
    if (fs::is_directory(path, ec)) raise(errPathFileAccess);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) raise(openErrorNumber(errno, path, true));
    std::string bytes;
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) raise(errDeviceIO);
    return bytes;
}

namespace {

// A short name of its own, not the target's with something added: it fits in any
// folder that takes the target, whatever the target's length.
std::string temporaryName() {
    static std::mt19937 gen{std::random_device{}()};
    char buf[16];
    std::snprintf(buf, sizeof buf, ".qv%08x.tmp", static_cast<unsigned>(gen()));
    return buf;
}

// The file a name stands for: a symbolic link is followed, link by link, to the name at
// its end, a relative link read from the link's own folder. The end need not exist (a
// dangling link names the file it will create).
fs::path linkedFile(const fs::path& name) {
    // As many links as the system itself follows before it gives up.
    constexpr int kMostLinks = 40;
    fs::path file = name;
    for (int links = 0;; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
        if (links == kMostLinks) raise(errPathFileAccess);  // a loop of links
        const fs::path to = fs::read_symlink(file, ec);
        if (ec) raise(errPathFileAccess);
        file = to.is_absolute() ? to : file.parent_path() / to;
    }
}

// What the user made read-only, a file or the folder that would hold the new one, stays
// as it is; the permission bits tell, for every user alike.
bool readOnly(const fs::file_status& status) {
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

namespace {

// The file a replacement of `target` writes, and whether it may: raises what stands in
// the way, touching nothing.
struct ReplacedFile {
    std::string path;
    fs::file_status status;
    fs::file_status folderStatus;
};
ReplacedFile replacedFile(const std::string& target) {
    if (target.empty()) raise(errBadFileNameOrNumber);
    ReplacedFile f;
    // Through a link the file it names is replaced, so the link stays a link. A file
    // with other (hard) names gets a new file under this name; the others keep the old one.
    f.path = linkedFile(target).string();
    std::error_code ec;
    f.status = fs::status(f.path, ec);
    if (fs::exists(f.status) && fs::is_directory(f.status)) raise(errPathFileAccess);
    if (fs::exists(f.status) && readOnly(f.status)) raise(errPermissionDenied);
    const fs::path folder = fs::path(f.path).parent_path();
    f.folderStatus = fs::status(folder.empty() ? fs::path(".") : folder, ec);
    if (fs::is_directory(f.folderStatus) && readOnly(f.folderStatus)) raise(errPermissionDenied);
    return f;
}

}  // namespace

int replacementObstacle(const std::string& target) {
    try {
        const ReplacedFile f = replacedFile(target);
        return fs::is_directory(f.folderStatus) ? 0 : errPathNotFound;
    } catch (const RuntimeError& e) {
        return e.number();
    }
}

FileReplacement::FileReplacement(const std::string& target) {
    const ReplacedFile file = replacedFile(target);
    target_ = file.path;
    existed_ = fs::exists(file.status);
    permissions_ = static_cast<unsigned>(file.status.permissions());

    const fs::path folder = fs::path(target_).parent_path();
    for (int i = 0; i < 100; ++i) {
        std::string name = (folder / temporaryName()).string();
        // Created exclusively: a name in use by anyone else is never taken over.
        if (std::FILE* f = std::fopen(name.c_str(), "wbx")) {
            std::fclose(f);
            temp_ = std::move(name);
            return;
        }
        if (errno != EEXIST) raise(openErrorNumber(errno, target_, false));
    }
    raise(errPathFileAccess);
}

FileReplacement::~FileReplacement() {
    if (committed_) return;
    std::error_code ignored;
    fs::remove(temp_, ignored);
}

void FileReplacement::commit() {
#if defined(__unix__) || defined(__APPLE__)
    // The rename must not reach the disk before the contents do.
    int fd = ::open(temp_.c_str(), O_RDONLY);
    if (fd < 0) raise(errDeviceIO);
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err) raise(err == ENOSPC ? errDiskFull : errDeviceIO);
#endif
    std::error_code ec;
    if (existed_) fs::permissions(temp_, static_cast<fs::perms>(permissions_), ec);
    fs::rename(temp_, target_, ec);
    if (ec) {
        int e = ec.value();
        raise(e == EACCES || e == EPERM || e == EROFS ? errPermissionDenied : errPathFileAccess);
    }
    committed_ = true;
}

int shortWriteError(const std::string& path) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    fs::space_info room = fs::space(folder.empty() ? fs::path(".") : folder, ec);
    // A few blocks left are as good as none for a file being written.
    constexpr std::uintmax_t kNoRoom = 64 * 1024;
    if (!ec && room.available < kNoRoom) return errDiskFull;
    return errDeviceIO;
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    FileReplacement file(path);
    std::FILE* f = std::fopen(file.tempPath().c_str(), "wb");
    if (!f) raise(openErrorNumber(errno, path, false));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
    int err = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) raise(err == ENOSPC ? errDiskFull : errDeviceIO);
    file.commit();
}

}  // namespace pf
