#include "core/system/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace dlx {

namespace {

int FlagsFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead: return O_RDONLY;
    case OpenMode::kReadWrite: return O_RDWR;
    case OpenMode::kCreateReadWrite: return O_RDWR | O_CREAT;
    case OpenMode::kAppend: return O_WRONLY | O_APPEND;
  }
  return O_RDONLY;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int WriteFully(int fd, std::span<const std::uint8_t> bytes, std::optional<std::uint64_t> offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, SSIZE_MAX);
    const ssize_t n = offset ? ::pwrite(fd, bytes.data() + done, chunk, static_cast<off_t>(*offset + done))
                             : ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename itself has happened then.
  return rc == EINVAL ? 0 : rc;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

FileStamp StampOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// A reader or a record write holds its range for one system call; a holder beyond this is
// a rewrite of the whole file.
constexpr auto kRangeWait = std::chrono::seconds(1);
constexpr auto kRangeRetry = std::chrono::microseconds(200);

// An open file description lock over `length` bytes from `offset` (0: to the end and beyond).
int LockRange(int fd, short type, std::uint64_t offset, std::uint64_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(length);
  const auto deadline = std::chrono::steady_clock::now() + kRangeWait;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return errno;
    if (type == F_UNLCK || std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(kRangeRetry);
  }
}

// Runs `io` under the lock `type` of its range and gives the range free again.
template <typename Io>
int UnderRangeLock(int fd, short type, std::uint64_t offset, std::size_t length, Io io) {
  if (length == 0) return io();
  if (const int rc = LockRange(fd, type, offset, length); rc != 0) return rc;
  const int rc = io();
  const int unlock = LockRange(fd, F_UNLCK, offset, length);
  return rc != 0 ? rc : unlock;
}

// Renames over a file are rare; a path that changes this often is as good as in use.
constexpr int kLockAttempts = 100;

// 0 when `path` names the file open on `fd`, ENOENT when it names nothing, ESTALE when it
// names another file; otherwise the errno value.
int PathNamesDescriptor(const std::string& path, int fd, bool followLink) {
  struct stat open {};
  struct stat named {};
  if (::fstat(fd, &open) != 0) return errno;
  if ((followLink ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) != 0) return errno;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino ? 0 : ESTALE;
}

std::string ResolvedPath(const std::string& path) {
  std::array<char, PATH_MAX> resolved{};
  return ::realpath(path.c_str(), resolved.data()) ? std::string(resolved.data()) : path;
}

// What a rewrite's temporary file is named after the file's own name: mkstemp's six letters
// or digits behind a marker of ours, so that a copy of the user's such as BASEMAT.DB.backup
// is never taken for one.
constexpr std::string_view kTemporaryMarker = ".dlxtmp-";

bool IsTemporaryNameOf(std::string_view name, std::string_view base) {
  constexpr std::size_t kRandomLength = 6;
  if (name.size() != base.size() + kTemporaryMarker.size() + kRandomLength || !name.starts_with(base) ||
      name.substr(base.size(), kTemporaryMarker.size()) != kTemporaryMarker) {
    return false;
  }
  for (const char c : name.substr(base.size() + kTemporaryMarker.size())) {
    const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace

int StampOfPath(const std::string& path, FileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  stamp = StampOf(info);
  return 0;
}

File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

File::~File() { Close(); }

std::optional<File> File::Open(const std::string& path, OpenMode mode) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), FlagsFor(mode) | O_CLOEXEC, 0666);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return std::nullopt;
  }
  return File(fd);
}

std::optional<File> File::OpenRegular(const std::string& path, OpenMode mode) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), FlagsFor(mode) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
    ::close(fd);
    errno = error;
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd);
}

std::string OpenErrorText(int error) { return error == kNotRegularFile ? "not a regular file" : std::strerror(error); }

int File::Size(std::uint64_t& sizeBytes) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  sizeBytes = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

int File::Stamp(FileStamp& stamp) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  stamp = StampOf(info);
  return 0;
}

int File::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t chunk = std::min<std::size_t>(out.size() - done, SSIZE_MAX);
    const ssize_t n = ::pread(fd_, out.data() + done, chunk, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int File::Read(std::span<std::uint8_t> out, std::size_t& gotBytes) {
  for (;;) {
    const ssize_t n = ::read(fd_, out.data(), out.size());
    if (n >= 0) {
      gotBytes = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

bool File::IsRegular() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

int File::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) { return WriteFully(fd_, bytes, offset); }

int File::Write(std::span<const std::uint8_t> bytes) { return WriteFully(fd_, bytes, std::nullopt); }

int File::ReadAtGuarded(std::uint64_t offset, std::span<std::uint8_t> out) const {
  return UnderRangeLock(fd_, F_RDLCK, offset, out.size(), [&] { return ReadAt(offset, out); });
}

int File::WriteAtGuarded(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  return UnderRangeLock(fd_, F_WRLCK, offset, bytes.size(), [&] { return WriteAt(offset, bytes); });
}

int File::GuardWholeContent() { return LockRange(fd_, F_WRLCK, 0, 0); }

int File::Seek(std::uint64_t offset) { return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0; }

int File::Truncate(std::uint64_t sizeBytes) { return ::ftruncate(fd_, static_cast<off_t>(sizeBytes)) == 0 ? 0 : errno; }

int File::Sync() { return ::fsync(fd_) == 0 || errno == EINVAL ? 0 : errno; }

int File::Lock(LockKind kind) {
  const int operation = (kind == LockKind::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  for (;;) {
    if (::flock(fd_, operation) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

int File::Close() {
  if (fd_ < 0) return 0;
  const int rc = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return rc;
}

LockedFile OpenLocked(const std::string& path, OpenMode mode, LockKind kind,
                      const std::function<void()>& betweenOpenAndLock) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    std::optional<File> file = File::Open(path, mode);
    if (!file) return {std::nullopt, errno};
    if (betweenOpenAndLock) betweenOpenAndLock();
    if (const int rc = file->Lock(kind); rc != 0) return {std::nullopt, rc};
    const int rc = PathNamesDescriptor(path, file->Descriptor(), true);
    if (rc == 0) {
      RemoveStaleTemporaries(path);
      return {std::move(file), 0};
    }
    if (rc != ENOENT && rc != ESTALE) return {std::nullopt, rc};
  }
  return {std::nullopt, EWOULDBLOCK};
}

LockedFile OpenForReading(const std::string& path) {
  std::optional<File> file = File::Open(path, OpenMode::kRead);
  if (!file) return {std::nullopt, errno};
  if (const int rc = LockRange(file->Descriptor(), F_RDLCK, 0, 0); rc != 0) return {std::nullopt, rc};
  if (const int rc = LockRange(file->Descriptor(), F_UNLCK, 0, 0); rc != 0) return {std::nullopt, rc};
  return {std::move(file), 0};
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string target = ResolvedPath(path);
  const std::string folder = FolderOf(target);
  const auto slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryNameOf(entry->d_name, base)) continue;
    const std::string candidate = folder + "/" + entry->d_name;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    // Under the lock the name is checked again: a rewrite may have renamed it into place.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        PathNamesDescriptor(candidate, fd, false) == 0) {
      ::unlink(candidate.c_str());
    }
    ::close(fd);
  }
  ::closedir(listing);
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      file_(std::move(other.file_)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    RemoveTemporary();
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, {});
    file_ = std::move(other.file_);
  }
  return *this;
}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

void FileReplacement::RemoveTemporary() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  file_.Close();
}

int FileReplacement::Begin(const std::string& path, LockKind lock) {
  RemoveTemporary();
  // Through a symbolic link the file it names is replaced, and the link stays.
  target_ = ResolvedPath(path);
  // The temporary file is locked at once, so RemoveStaleTemporaries leaves it alone; one it
  // took as stale before the lock is replaced by another.
  for (int attempt = 0;; ++attempt) {
    std::string pattern = target_ + std::string(kTemporaryMarker) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return errno;
    temporary_.assign(name.data());
    file_ = File(fd);
    const int rc = file_.Lock(lock);
    if (rc == 0 && PathNamesDescriptor(temporary_, fd, false) == 0) break;
    if (rc != 0 && rc != EWOULDBLOCK) {
      RemoveTemporary();
      return rc;
    }
    // A sweep took it for stale: the name is the sweep's to remove, not ours.
    file_.Close();
    temporary_.clear();
    if (attempt + 1 == kLockAttempts) return EWOULDBLOCK;
  }
  // Keep the permissions of the file being replaced.
  struct stat info {};
  const mode_t mode = ::stat(target_.c_str(), &info) == 0 ? info.st_mode & 07777 : 0666 & ~CurrentUmask();
  ::fchmod(file_.Descriptor(), mode);
  return 0;
}

int FileReplacement::Rename() {
  // The two names are swapped and the old file, now under the temporary name, removed: ext4
  // writes the whole new file back inside a rename over an existing one, which costs a large
  // import 50 to 100 ms. Where the old file is missing or no swap is possible, a rename.
  struct stat old {};
  const bool swap = ::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
                    ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0;
  if (swap && ::unlink(temporary_.c_str()) != 0) {
    // Something other than a file took the old one's place meanwhile: it gets its name back.
    const int rc = errno;
    ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE);
    return rc;
  }
  if (!swap && ::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
  temporary_.clear();
  return 0;
}

int FileReplacement::SyncFolder() const { return dlx::SyncFolder(FolderOf(target_)); }

ReplaceResult ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                                  std::optional<LockKind> lock, const ReplaceFaultHook& hook) {
  const auto step = [&hook](ReplaceStep s) {
    if (hook) hook(s);
  };
  FileReplacement replacement;
  step(ReplaceStep::kCreateTemporary);
  if (const int rc = replacement.Begin(path, lock.value_or(LockKind::kExclusive)); rc != 0) return {std::nullopt, rc};
  step(ReplaceStep::kWriteTemporary);
  if (const int rc = replacement.Output().Write(bytes); rc != 0) return {std::nullopt, rc};
  step(ReplaceStep::kSyncTemporary);
  if (const int rc = replacement.Output().Sync(); rc != 0) return {std::nullopt, rc};
  step(ReplaceStep::kRename);
  if (const int rc = replacement.Rename(); rc != 0) return {std::nullopt, rc};
  step(ReplaceStep::kSyncFolder);
  if (const int rc = replacement.SyncFolder(); rc != 0) return {std::nullopt, rc};
  return {replacement.TakeFile(), 0};
}

}  // namespace dlx
