#pragma once
// A file handle over POSIX descriptors whose failures come back as errno values, and the
// crash-safe replacement of a file's whole content.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace dlx {

enum class OpenMode {
  kRead,             // existing file, read only
  kReadWrite,        // existing file, read and write
  kCreateReadWrite,  // create if missing, keep content
  kAppend,           // existing file, writes go to the end
};

enum class LockKind { kShared, kExclusive };

// The errno value of File::OpenRegular for a FIFO, a device or a socket; open() itself never
// gives it for the flags used here.
inline constexpr int kNotRegularFile = EINVAL;
// strerror's text, and "not a regular file" for kNotRegularFile.
std::string OpenErrorText(int error);

class File;
struct LockedFile;
struct ReplaceResult;
enum class ReplaceStep : int;
using ReplaceFaultHook = std::function<void(ReplaceStep)>;

// What tells one state of a file from another: which file it is, its size, its last change.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t sizeBytes = 0;
  std::int64_t modifiedNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// 0 or the errno value; a missing file is ENOENT.
int StampOfPath(const std::string& path, FileStamp& stamp);

class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // On failure returns std::nullopt and leaves errno set.
  static std::optional<File> Open(const std::string& path, OpenMode mode);
  // As Open, for a file that must be a regular one: a FIFO, a device or a folder is opened
  // without waiting for a writer or a line and refused with kNotRegularFile (EISDIR for a
  // folder), so a program never hangs on one.
  static std::optional<File> OpenRegular(const std::string& path, OpenMode mode);

  int Descriptor() const { return fd_; }

  // Each returns 0 on success, otherwise the errno value of the failure.
  int Size(std::uint64_t& sizeBytes) const;
  bool IsRegular() const;  // not a pipe, a terminal or a device
  int Stamp(FileStamp& stamp) const;
  int ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;  // short read is EIO
  int Read(std::span<std::uint8_t> out, std::size_t& gotBytes);         // sequential, 0 at end
  int WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  int Write(std::span<const std::uint8_t> bytes);  // sequential (or at the end in kAppend)
  int Seek(std::uint64_t offset);
  int Truncate(std::uint64_t sizeBytes);
  int Sync();
  // Non-blocking advisory lock on the whole file; EWOULDBLOCK when another holder has it.
  // Writers of a database take the exclusive one and so stay apart; readers take none.
  int Lock(LockKind kind);

  // Readers beside a writer. Byte-range locks of the open file, apart from Lock(), keep a
  // reader from seeing bytes half changed: a writer changes bytes in place under a write
  // lock of their range, a reader reads under a read lock of its range, and a writer that
  // empties and refills the file holds the write lock of all of it while it does (readers
  // are refused meanwhile). Each waits a moment for the other side, which holds its range
  // for one read or write only, and then fails with EWOULDBLOCK.
  int ReadAtGuarded(std::uint64_t offset, std::span<std::uint8_t> out) const;
  int WriteAtGuarded(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // The write lock of the whole file, held until the file is closed.
  int GuardWholeContent();
  int Close();

 private:
  explicit File(int fd) : fd_(fd) {}
  friend class FileReplacement;
  int fd_ = -1;
};

// Steps of a content replacement, named so that tests can inject a failure between them.
enum class ReplaceStep : int { kCreateTemporary, kWriteTemporary, kSyncTemporary, kRename, kSyncFolder };

// Called before each step (see ReplaceFaultHook); a test hook throws to simulate a crash there.

// A new content for a file, written piece by piece into a temporary file beside it and put
// in place with one rename, so the file on disk holds the old or the new content whole at
// every instant. The temporary file is locked from its creation (RemoveStaleTemporaries leaves
// it alone) and, once renamed, is the new file with that lock held. Dropped before the rename,
// the replacement removes the temporary file and the old file stays as it was.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  ~FileReplacement();

  // Makes the temporary file for `path` (through a symbolic link, for the file it names),
  // with the permissions of the file it replaces; 0 or the errno value.
  int Begin(const std::string& path, LockKind lock);
  File& Output() { return file_; }
  // Puts the new content in place; 0 or the errno value (the old file stays then).
  int Rename();
  // After Rename: flushes the rename itself to disk.
  int SyncFolder() const;
  // After Rename: the new file, open and locked.
  File TakeFile() { return std::move(file_); }

 private:
  void RemoveTemporary();

  std::string target_;
  std::string temporary_;
  File file_;
};

// Writes `bytes` to a new file in the folder of `path`, flushes it, and renames it over
// `path`, so the file on disk holds the old or the new content whole at every instant.
// On success returns the new file, opened for reading and writing and holding `lock`
// (the lock is taken before the rename so no other program can slip in), and 0.
// On failure the old file is untouched, the temporary file is removed and errno is returned.
struct ReplaceResult {
  std::optional<File> file;
  int error = 0;
};
ReplaceResult ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                                  std::optional<LockKind> lock, const ReplaceFaultHook& hook = {});

// Opens `path` and takes the non-blocking lock `kind` on it. A program that renames a new
// file over the path between the open and the lock leaves the old, unlinked file locked:
// the lock only counts when the path still names the locked file (device and inode), and
// otherwise the open starts again. Once the lock holds, what killed rewrites of the file
// left beside it is removed (RemoveStaleTemporaries). Fails as File::Open or File::Lock do.
// `betweenOpenAndLock` lets a test force a rename into that gap.
struct LockedFile {
  std::optional<File> file;
  int error = 0;
};
LockedFile OpenLocked(const std::string& path, OpenMode mode, LockKind kind,
                      const std::function<void()>& betweenOpenAndLock = {});

// Opens `path` to read it beside its writer, without Lock(): EWOULDBLOCK (and no file)
// while a writer empties and refills it (GuardWholeContent), otherwise as File::Open.
// Reads then go through ReadAtGuarded; a rename over the path leaves this file whole.
LockedFile OpenForReading(const std::string& path);

// Removes the temporary files that ReplaceFileContents left for `path` when its program was
// killed: files beside it named `path` + ".dlxtmp-" + six letters or digits that no program
// holds locked (a rewrite in progress locks its temporary file first).
void RemoveStaleTemporaries(const std::string& path);

}  // namespace dlx
