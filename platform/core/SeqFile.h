#pragma once
// Sequential files: the problem-file field writer and reader, and the text-report
// file. Everything is built in memory; the caller writes the bytes out atomically.
#include <cstdint>
#include <string>

#include "platform/core/Value.h"

namespace pf {

// Tab, CR, LF and every other code below 32. No field of a problem file holds one: the
// writer writes none and the reader refuses them, so that a line break or a Tab typed
// into a file by hand can never become part of a name or a number.
inline bool IsControlChar(char c) { return static_cast<unsigned char>(c) < 0x20; }

// A text as the writer puts it between its quotes: a double quote, which would end the
// field early, becomes an apostrophe, and a control character a blank.
std::string QuotedFieldText(const std::string& s);

// Writes comma-separated records, each ended by CR LF. Strings are quoted and written
// as QuotedFieldText gives them; numbers are written with C-locale routines at the 15
// significant digits a problem's number holds (PlainNumber), and read back so.
class FieldWriter {
public:
    void writeString(const std::string& s);
    void writeInt(long v);          // 16-bit and 32-bit integers
    void writeDouble(double v);
    void writeValue(const Value& v);  // an empty value writes an empty field
    void endRecord();                 // ends the current line
    const std::string& contents() const { return out_; }

private:
    void separator();
    std::string out_;
    bool fieldInRecord_ = false;
};

// Reads fields one after another, ignoring where lines end; a UTF-8 byte-order mark
// at the start is skipped. Failures raise
// RuntimeError: 62 past the end of the file (a quoted field without its closing quote
// included), 6 for an integer out of range,
// 13 for a field that is not a number where one is needed, for a double quote
// inside a field (unquoted, or followed by more text after its closing quote), or for
// a control character inside a field, quoted or not (a Tab before or after an unquoted
// field is a blank, and no part of it).
class FieldReader {
public:
    explicit FieldReader(std::string data);
    std::string readString();
    int16_t readInt16();
    int32_t readInt32();
    double readDouble();
    Value readValue();
    bool atEnd() const;  // no further field can be read

private:
    // Next raw field; quoted tells whether it was enclosed in double quotes.
    std::string nextField(bool& quoted);
    std::string data_;
    std::size_t pos_ = 0;
    bool afterComma_ = false;  // a comma was read, so one more field follows
};

// A file replaced whole: written under a short temporary name beside the target (so
// it fits wherever the target's name fits) and renamed over the target only by
// commit(). Dropped without commit(), the temporary file goes and the target stays as
// it was. A target that is a symbolic link (or a chain of them) stands for the file it
// names: that file is replaced and the link stays. Raises RuntimeError: 52 empty name,
// 70 a read-only target or folder, 75 a folder in its place or a loop of links, and
// the numbers of writeFileAtomically.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& target);  // creates the empty temporary file
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    const std::string& tempPath() const { return temp_; }
    // Flushes the temporary file to the disk, gives it the target's permissions and
    // renames it over the target.
    void commit();

private:
    std::string target_;
    std::string temp_;
    bool existed_ = false;
    unsigned permissions_ = 0;
    bool committed_ = false;
};

// What would stop a FileReplacement of `target` before anything is written, found without
// creating or removing anything: the number it would raise, or 0 when nothing is seen.
// (A folder that is missing gives 76 here; a full disk shows only when writing.)
int replacementObstacle(const std::string& target);

// The error number for a write into `path` that stopped short for a reason not
// reported: 61 disk full when its disk has no room left, 57 device I/O otherwise.
int shortWriteError(const std::string& path);

// Read a whole file into memory / write bytes through a FileReplacement. Raise
// RuntimeError on failure (53 file not found, 70 permission denied, 75 path/file
// access, 76 path not found, 61 disk full, 57 device I/O).
std::string readFileBytes(const std::string& path);
void writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace pf
