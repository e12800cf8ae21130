// Loading and saving a whole list: container, header, password prompt, progress window, atomic replace.

#include "core/ports/password_port.h"
#include "core/ports/progress_port.h"
#include "core/io/file_io.h"
#include "core/io/system_error_text.h"
#include "core/io/write_failure.h"
#include "core/store/block_prefetch.h"
#include "core/store/load_check.h"
#include "core/store/ob_file.h"
#include "core/store/save_temp.h"
#include "core/store/store_error.h"
#include "core/store/store_notice.h"
#include "core/store/token_reader.h"
#include "core/store/token_writer.h"
#include "core/store/zq_list.h"
#include "core/store/zq_password.h"
#include "core/store/zq_stream.h"
#include "core/text/cp936.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setLabel(TProgressDisplay* progress, const char* utf8)
{
    if (progress)
        progress->SetLabel(cp936::gbk(utf8));
}

// Off while CheckListFile reads a file on this thread.
thread_local bool askPasswords = true;

// The password check of a load: one prompt, one attempt.
bool passwordAccepted(tzqlist& list)
{
    if (IsBlankPasswordField(list.Password) || !askPasswords)
        return true;
    const std::optional<std::string> typed = CurrentPasswordPort().AskPassword();
    if (!typed)
        return false;
    if (list.CheckPassword(*typed)) {
        // A password kept in clear by an earlier version is stored as a digest from now on.
        if (!IsPasswordDigest(list.Password))
            list.SetPassword(*typed);
        return true;
    }
    list.Password.clear();
    ShowStoreNotice({cp936::gbk("密码错误！"), cp936::gbk("禾岚软件"), TStoreNoticeIcon::Error});
    return false;
}

// The token stream of the list; the header's record count is the one given or (nothing) the records
// written.
std::string writeTokens(const tzqlist& list, std::optional<std::int32_t> recordCount, TProgressDisplay* progress,
                        bool padAgainstPK)
{
    TTokenWriter writer(progress);
    writer.WriteHeader(list, recordCount);
    writer.WriteListBlock(&list);
    if (padAgainstPK && LengthLooksLikePK(writer.Written()))
        writer.WritePadding();
    return writer.TakeStream();
}

std::optional<std::int32_t> givenRecordCount(int progressMax)
{
    return progressMax > 0 ? std::optional<std::int32_t>(progressMax) : std::nullopt;
}

// The progress window of a save: its maximum is the record count (only a shown window needs it before
// the stream is written).
std::unique_ptr<TProgressDisplay> saveProgress(const tzqlist& list, int progressMax, bool showProgress)
{
    std::unique_ptr<TProgressDisplay> progress = CurrentProgressPort().CreateProgress();
    if (progress) {
        progress->SetLabel(cp936::gbk("正在保存数据：请稍候..."));
        progress->SetMaximum(progressMax > 0 ? progressMax : list.GetMaxRecord());
        if (showProgress)
            progress->Show();
    }
    return progress;
}

TByteBuffer packedFile(const tzqlist& list, int progressMax, TProgressDisplay* progress)
{
    const std::string tokens = writeTokens(list, givenRecordCount(progressMax), progress, true);
    setLabel(progress, "正在压缩文件：请稍候...");
    return PackTokenStream(tokens);
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string folderOf(const std::string& fileName)
{
    const std::string parent = std::filesystem::path(fileName).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

} // namespace

namespace {

// The reasons a load gives the user (UTF-8). The store's own errors keep their texts for whoever catches
// them; a load turns each into one of these.
constexpr const char* kNoFile = "文件不存在。";
constexpr const char* kFolder = "这是一个文件夹，不是文件。";
constexpr const char* kNoRegularFile = "这不是普通文件（可能是设备或管道）。";
constexpr const char* kNoMemory = "内存不足，无法读取这个文件。";
constexpr const char* kEmpty = "文件是空的（0 字节），没有任何数据。";
constexpr const char* kNoLength = "文件开头记录的数据长度无效，文件已损坏。";
constexpr const char* kBadHeader = "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。";
constexpr const char* kBadBlock = "文件的数据部分无法识别：文件已损坏或被截断。";
constexpr const char* kNoPassword = "没有通过密码验证。";
constexpr const char* kDamagedData = "文件中的数据已损坏，读到中途出错。";
constexpr const char* kUnknownFault = "读取时出错，文件中的数据无法识别。";

TLoadResult failed(TStoreErrorKind kind, std::string reasonUtf8) { return TLoadResult::Failed(kind, std::move(reasonUtf8)); }

// Why a file that exists could not be read whole: errno is the failing call's.
std::string unreadableReason(const std::string& fileName, int err)
{
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return kFolder;
        if (!S_ISREG(st.st_mode))
            return kNoRegularFile;
        if (static_cast<std::uint64_t>(st.st_size) > MaxObFileBytes)
            return "文件大于 " + std::to_string(MaxObFileBytes >> 20) + " MB，超出本程序能读取的大小。";
    }
    return "无法读取文件：" + SystemErrorText(err);
}

// A store error raised while reading: decompression errors say what was wrong in Chinese themselves.
std::string readReason(const StoreError& e)
{
    switch (e.Kind()) {
    case TStoreErrorKind::Decompression: return e.what();
    case TStoreErrorKind::ReadFailed: return kDamagedData;
    default: return kUnknownFault;
    }
}

} // namespace

TLoadResult tzqlist::LoadFromFile(const std::string& fileName, bool showProgress)
{
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
        if (errno == ELOOP) // a link that names itself is there, and cannot be read
            return failed(TStoreErrorKind::FileError, kLinkLoopText);
        if (errno != ENOENT && errno != ENOTDIR)
            return failed(TStoreErrorKind::FileError, unreadableReason(fileName, errno));
        return failed(TStoreErrorKind::Missing, kNoFile);
    }
    errno = 0;
    const std::optional<std::string> bytes = ReadWholeFile(fileName, MaxObFileBytes);
    if (!bytes)
        return failed(TStoreErrorKind::FileError, unreadableReason(fileName, errno));
    return LoadFromBytes(*bytes, showProgress);
}

TLoadResult tzqlist::LoadFromBytes(std::string_view fileBytes, bool showProgress)
{
    // Whatever goes wrong becomes the result; what was read up to a fault stays in the list.
    try {
        return ReadBytes(fileBytes, showProgress);
    } catch (const StoreError& e) {
        return failed(e.Kind(), readReason(e));
    } catch (const std::bad_alloc&) {
        return failed(TStoreErrorKind::FileError, kNoMemory);
    } catch (const std::exception&) {
        return failed(TStoreErrorKind::ReadFailed, kUnknownFault);
    }
}

TLoadResult tzqlist::ReadBytes(std::string_view fileBytes, bool showProgress)
{
    if (fileBytes.empty())
        return failed(TStoreErrorKind::Rejected, kEmpty);
    TByteBuffer storage;
    const std::optional<std::string_view> tokens = TokenStreamOf(fileBytes, storage);
    if (!tokens)
        return failed(TStoreErrorKind::Rejected, kNoLength);
    TTokenReader reader(*tokens);
    std::optional<std::int32_t> recordCount;
    switch (reader.ReadHeader(*this, passwordAccepted, recordCount)) {
    case TTokenReader::HeaderResult::Ok:
        break;
    case TTokenReader::HeaderResult::Refused: {
        TLoadResult refused = failed(TStoreErrorKind::Rejected, kNoPassword);
        refused.Refused = true;
        return refused;
    }
    case TTokenReader::HeaderResult::Rejected:
        return failed(TStoreErrorKind::Rejected, kBadHeader);
    }
    std::unique_ptr<TProgressDisplay> progress;
    if (recordCount)
        progress = CurrentProgressPort().CreateProgress();
    if (progress) {
        progress->SetLabel(cp936::gbk("正在读取数据：请稍候..."));
        progress->SetMaximum(*recordCount);
        if (showProgress)
            progress->Show();
    }
    reader.SetProgress(progress.get());
    // Declared after the token stream's storage, so that its helpers are gone before the stream is.
    TBlockPrefetch prefetch(*tokens, TBlockPrefetch::HelpersFor(tokens->size()));
    reader.SetPrefetch(&prefetch);
    if (!reader.ReadFromStream(*this))
        return failed(TStoreErrorKind::Rejected, kBadBlock);
    TLoadResult loaded;
    loaded.Loaded = true;
    loaded.Partial = reader.Partial();
    return loaded;
}

TLoadResult CheckListFile(tzqlist& list, const std::string& fileName)
{
    struct NoPrompt {
        NoPrompt() { askPasswords = false; }
        ~NoPrompt() { askPasswords = true; }
    } noPrompt;
    return list.LoadFromFile(fileName, false);
}

std::string tzqlist::TokenStream(int progressMax) const
{
    return writeTokens(*this, givenRecordCount(progressMax), nullptr, false);
}

void tzqlist::SaveToStream(TZqStream& out, int progressMax, bool showProgress) const
{
    const std::unique_ptr<TProgressDisplay> progress = saveProgress(*this, progressMax, showProgress);
    const TByteBuffer file = packedFile(*this, progressMax, progress.get());
    out.WriteAll(file.View().data(), file.Size());
}

TSaveResult tzqlist::SaveToFile(const std::string& givenName, int progressMax, bool showProgress)
{
    // A symbolic link stays: the file it names is replaced, with the temporary beside that file.
    const std::string fileName = SaveTarget(givenName);
    struct stat target {};
    const bool exists = ::stat(fileName.c_str(), &target) == 0;
    if (std::string blocked = WriteBlockedReason(fileName); !blocked.empty())
        return TSaveResult::Failed(TStoreErrorKind::FileError, std::move(blocked));
    const std::string folder = folderOf(fileName);
    try {
        // Removed on every way out but the rename; what a killed save to this file left goes first.
        TSaveTemp temp(fileName);
        TFileStream file(temp.Path(), TFileStream::Mode::ReadWriteExisting);
        const std::unique_ptr<TProgressDisplay> progress = saveProgress(*this, progressMax, showProgress);
        if (exists)
            ::fchmod(file.Handle(), target.st_mode & 07777);
        const TByteBuffer bytes = packedFile(*this, progressMax, progress.get());
        file.WriteAll(bytes.View().data(), bytes.Size());
        setLabel(progress.get(), "正在关闭文件：请稍候...");
        file.Sync();
        file.Close();
        if (::rename(temp.Path().c_str(), fileName.c_str()) != 0)
            throw StoreError(TStoreErrorKind::FileError, "无法替换原文件：" + WriteFailureReason(fileName, errno));
        temp.Renamed();
        syncFolder(folder);
        return TSaveResult::Ok();
    } catch (const StoreError& e) {
        return TSaveResult::Failed(e.Kind(), e.what());
    }
}
