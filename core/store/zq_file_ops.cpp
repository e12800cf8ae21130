// Loading and saving a whole list: container, header, password prompt, progress window, atomic replace.

#include "core/ports/password_port.h"
#include "core/ports/progress_port.h"
#include "core/io/file_io.h"
#include "core/store/block_prefetch.h"
#include "core/store/ob_file.h"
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

// The password check of a load: one prompt, one attempt.
bool passwordAccepted(tzqlist& list)
{
    if (IsBlankPasswordField(list.Password))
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

TLoadResult tzqlist::LoadFromFile(const std::string& fileName, bool showProgress)
{
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0)
        return TLoadResult::Failed(TStoreErrorKind::Missing, "\"" + fileName + "\" does not exist");
    std::string why;
    const std::optional<std::string> bytes = ReadWholeFile(fileName, MaxObFileBytes, &why);
    if (!bytes)
        return TLoadResult::Failed(TStoreErrorKind::FileError, "Cannot read the file: " + why);
    return LoadFromBytes(*bytes, showProgress);
}

TLoadResult tzqlist::LoadFromBytes(std::string_view fileBytes, bool showProgress)
{
    // Whatever goes wrong becomes the result; what was read up to a fault stays in the list.
    try {
        return ReadBytes(fileBytes, showProgress);
    } catch (const StoreError& e) {
        return TLoadResult::Failed(e.Kind(), e.what());
    } catch (const std::bad_alloc&) {
        return TLoadResult::Failed(TStoreErrorKind::FileError, "Not enough memory to read the file");
    } catch (const std::exception& e) {
        return TLoadResult::Failed(TStoreErrorKind::ReadFailed, e.what());
    }
}

TLoadResult tzqlist::ReadBytes(std::string_view fileBytes, bool showProgress)
{
    TByteBuffer storage;
    const std::optional<std::string_view> tokens = TokenStreamOf(fileBytes, storage);
    if (!tokens)
        return TLoadResult::Failed(TStoreErrorKind::Rejected, "The packed file states no positive length");
    TTokenReader reader(*tokens);
    std::optional<std::int32_t> recordCount;
    switch (reader.ReadHeader(*this, passwordAccepted, recordCount)) {
    case TTokenReader::HeaderResult::Ok:
        break;
    case TTokenReader::HeaderResult::Refused: {
        TLoadResult refused = TLoadResult::Failed(TStoreErrorKind::Rejected, "The password was not given");
        refused.Refused = true;
        return refused;
    }
    case TTokenReader::HeaderResult::Rejected:
        return TLoadResult::Failed(TStoreErrorKind::Rejected, "The file's header is rejected");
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
        return TLoadResult::Failed(TStoreErrorKind::Rejected, "The file's list block is rejected");
    TLoadResult loaded;
    loaded.Loaded = true;
    loaded.Partial = reader.Partial();
    return loaded;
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
    // rename() would replace a read-only file (and root ignores permission bits): look at the mode itself.
    if (exists && S_ISDIR(target.st_mode))
        return TSaveResult::Failed(TStoreErrorKind::FileError, "\"" + fileName + "\" is a folder");
    if (exists && !(target.st_mode & S_IWUSR))
        return TSaveResult::Failed(TStoreErrorKind::FileError, "\"" + fileName + "\" is read-only");
    const std::string folder = folderOf(fileName);
    // Removes the temporary file on every way out but the rename.
    struct Temporary {
        std::string path;
        ~Temporary()
        {
            if (!path.empty())
                ::unlink(path.c_str());
        }
    } temp;
    try {
        temp.path = MakeTempFileName(folder, "~Zq");
        TFileStream file(temp.path, TFileStream::Mode::ReadWriteExisting);
        const std::unique_ptr<TProgressDisplay> progress = saveProgress(*this, progressMax, showProgress);
        if (exists)
            ::fchmod(file.Handle(), target.st_mode & 07777);
        const TByteBuffer bytes = packedFile(*this, progressMax, progress.get());
        file.WriteAll(bytes.View().data(), bytes.Size());
        setLabel(progress.get(), "正在关闭文件：请稍候...");
        file.Sync();
        file.Close();
        if (::rename(temp.path.c_str(), fileName.c_str()) != 0)
            throw StoreError(TStoreErrorKind::FileError,
                             "Cannot replace \"" + fileName + "\". " + std::strerror(errno));
        temp.path.clear();
        syncFolder(folder);
        return TSaveResult::Ok();
    } catch (const StoreError& e) {
        return TSaveResult::Failed(e.Kind(), e.what());
    }
}
