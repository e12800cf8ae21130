// Loading and saving a whole list: container, header, password prompt, progress window, atomic replace.

#include "core/ports/password_port.h"
#include "core/ports/progress_port.h"
#include "core/store/buffer_stream.h"
#include "core/store/deflate_stream.h"
#include "core/store/ob_file.h"
#include "core/store/store_error.h"
#include "core/store/store_notice.h"
#include "core/store/token_reader.h"
#include "core/store/token_writer.h"
#include "core/store/zq_list.h"
#include "core/store/zq_password.h"
#include "core/text/cp936.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Process-wide by definition: the mark of the last load, read after it through IsPartialRead.
bool partialRead = false;

constexpr std::size_t writeBufferSize = 65536;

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

// Token stream through the buffered writer into `out`; returns its length.
std::uint64_t writeTokens(const tzqlist& list, TZqStream& out, std::int32_t recordCount,
                          TProgressDisplay* progress, bool padAgainstPK)
{
    TBufferStream buffer(out, writeBufferSize);
    TTokenWriter writer(buffer, progress);
    writer.WriteHeader(list, recordCount);
    writer.WriteListBlock(&list);
    if (padAgainstPK && LengthLooksLikePK(writer.Written()))
        writer.WritePadding();
    buffer.Flush();
    return writer.Written();
}

std::int32_t recordCountFor(const tzqlist& list, int progressMax)
{
    return progressMax > 0 ? progressMax : list.GetMaxRecord();
}

void writePacked(const tzqlist& list, TZqStream& out, std::int32_t recordCount, TProgressDisplay* progress)
{
    const std::int64_t start = out.Seek(0, TSeekOrigin::Current);
    const std::int32_t placeholder = 0;
    out.WriteAll(&placeholder, sizeof placeholder);
    TDeflateStream deflater(out, Z_BEST_SPEED);
    const std::uint64_t length = writeTokens(list, deflater, recordCount, progress, true);
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw StoreError(TStoreErrorKind::WriteFailed, "Token stream too long");
    setLabel(progress, "正在压缩文件：请稍候...");
    deflater.Finish();
    const std::int64_t end = out.Seek(0, TSeekOrigin::Current);
    out.Seek(start, TSeekOrigin::Begin);
    const auto n = static_cast<std::int32_t>(length);
    out.WriteAll(&n, sizeof n);
    out.Seek(end, TSeekOrigin::Begin);
}

std::string readWholeFile(const std::string& fileName)
{
    TFileStream in(fileName, TFileStream::Mode::Read);
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
        const std::size_t n = in.Read(chunk, sizeof chunk);
        bytes.append(chunk, n);
        if (n < sizeof chunk)
            break;
    }
    return bytes;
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

bool tzqlist::IsPartialRead() { return partialRead; }

bool tzqlist::LoadFromFile(const std::string& fileName, bool showProgress)
{
    partialRead = false;
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return LoadFromBytes(readWholeFile(fileName), showProgress);
}

bool tzqlist::LoadFromBytes(std::string_view fileBytes, bool showProgress)
{
    partialRead = false;
    const std::optional<std::string> tokens = TokenStreamOf(fileBytes);
    if (!tokens)
        return false;
    TTokenReader reader(*tokens);
    std::optional<std::int32_t> recordCount;
    if (reader.ReadHeader(*this, passwordAccepted, recordCount) != TTokenReader::HeaderResult::Ok)
        return false;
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
    try {
        const bool ok = reader.ReadFromStream(*this);
        partialRead = reader.Partial();
        return ok;
    } catch (...) {
        partialRead = reader.Partial();
        throw;
    }
}

std::string tzqlist::TokenStream(int progressMax) const
{
    TMemoryStream out;
    writeTokens(*this, out, recordCountFor(*this, progressMax), nullptr, false);
    return out.TakeBytes();
}

void tzqlist::SaveToStream(TZqStream& out, int progressMax, bool showProgress) const
{
    std::unique_ptr<TProgressDisplay> progress = CurrentProgressPort().CreateProgress();
    const std::int32_t recordCount = recordCountFor(*this, progressMax);
    if (progress) {
        progress->SetLabel(cp936::gbk("正在保存数据：请稍候..."));
        progress->SetMaximum(recordCount);
        if (showProgress)
            progress->Show();
    }
    writePacked(*this, out, recordCount, progress.get());
}

bool tzqlist::SaveToFile(const std::string& fileName, int progressMax, bool showProgress)
{
    const std::int32_t recordCount = recordCountFor(*this, progressMax);
    struct stat target {};
    const bool exists = ::stat(fileName.c_str(), &target) == 0;
    // rename() would replace a read-only file (and root ignores permission bits): look at the mode itself.
    if (exists && (S_ISDIR(target.st_mode) || !(target.st_mode & S_IWUSR)))
        return false;
    const std::string folder = folderOf(fileName);
    const std::string temp = MakeTempFileName(folder, "~Zq");
    std::unique_ptr<TFileStream> file;
    try {
        file = std::make_unique<TFileStream>(temp, TFileStream::Mode::ReadWriteExisting);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    std::unique_ptr<TProgressDisplay> progress = CurrentProgressPort().CreateProgress();
    bool saved = false;
    try {
        if (progress) {
            progress->SetLabel(cp936::gbk("正在保存数据：请稍候..."));
            progress->SetMaximum(recordCount);
            if (showProgress)
                progress->Show();
        }
        if (exists)
            ::fchmod(file->Handle(), target.st_mode & 07777);
        writePacked(*this, *file, recordCount, progress.get());
        setLabel(progress.get(), "正在关闭文件：请稍候...");
        file->Sync();
        file->Close();
        if (::rename(temp.c_str(), fileName.c_str()) == 0) {
            saved = true;
            syncFolder(folder);
        }
    } catch (...) {
    }
    file.reset();
    progress.reset();
    if (!saved && temp != fileName)
        ::unlink(temp.c_str());
    return saved;
}
