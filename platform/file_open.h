#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Whether other openers may use a file while this stream holds it. On Windows
// these are the share modes of the open; on Linux advisory locks stand in, so
// an exclusive open fails while anyone of ours holds the file, and any open
// fails while someone holds it exclusively.
enum class Share { kReadWrite, kNone };

// fopen for a UTF-8 path on every target (the wide API on Windows). A failed
// open leaves its reason in the last error code.
std::FILE* OpenFile(const std::string& utf8_path, const char* mode,
                    Share share = Share::kReadWrite);

// Creates a file that must not exist yet and opens it for binary writing,
// held without sharing: a name someone else has is never taken over.
std::FILE* CreateNewFile(const std::string& utf8_path);

// fseek and ftell with 64-bit positions on every target, for files over
// 2 GiB; false on failure, with the reason in the last error code.
bool SeekStream(std::FILE* stream, std::int64_t offset, int origin);
bool StreamPosition(std::FILE* stream, std::int64_t* position);

// Reads and writes in chunks whose failures leave the system's own reason in
// the last error code, as every platform call does (a Windows error code on
// Windows, not the C runtime's errno).
//
// ReadChunk reads up to `size` bytes and counts them in `got`: fewer only at
// the end of the stream or on a failure, which gives false.
bool ReadChunk(std::FILE* stream, void* buffer, std::size_t size, std::size_t* got);
// WriteChunk writes all `size` bytes or gives false. A stream written through
// it is opened for plain writing (not appending).
bool WriteChunk(std::FILE* stream, const void* data, std::size_t size);

// True when an open failed because another program holds the file.
bool IsInUseError(std::uint32_t error_code);

}  // namespace platform
