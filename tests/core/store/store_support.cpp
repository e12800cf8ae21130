/*
 * Support for the store tests. It registers the test classes with the store and builds sample
 * parts with items and totals. It packs and unpacks hand-made project files with zlib. It supplies
 * recorders for the store's progress, password and notice hooks. Each recorder installs itself in
 * its constructor and removes itself in its destructor, so a test keeps one in scope around the
 * calls it observes. TempFolder gives each test a folder of its own, which is deleted with
 * everything in it at destruction.
 */
#include "store_support.h"

#include "core/text/cp936.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <zlib.h>

namespace storetest {

// Each ZQ_DEFINE_CLASS names a class, its base and the fields stored as properties; TKindOb
// derives from TBaseKindOb, and its Shade is listed with the names of its three enumerators.
ZQ_DEFINE_CLASS(TGcOb, TZqOb, ZQ_PROP(CreDate))
ZQ_DEFINE_CLASS(TAppAttob, TZqOb, ZQ_PROP(BZDW), ZQ_PROP(DYRQ))
ZQ_DEFINE_CLASS(TGGOb, TZqOb, ZQ_PROP(Part), ZQ_PROP(Jss), ZQ_PROP(JG), ZQ_PROP(BeRow), ZQ_PROP(IsExpand))
ZQ_DEFINE_CLASS(THZOb, TZqOb, ZQ_PROP(SL))
ZQ_DEFINE_CLASS(TPartOb, TZqOb, ZQ_PROP(IsRefer), ZQ_PROP(GGList), ZQ_PROP(HZList))
ZQ_DEFINE_CLASS(TBaseKindOb, TZqOb, ZQ_PROP(Code))
ZQ_DEFINE_CLASS(TKindOb, TBaseKindOb, ZQ_ENUM_PROP(Shade, "Light", "Dark", "Striped"), ZQ_PROP(Marks),
                ZQ_PROP(Ratio), ZQ_PROP(Wide))

TGGList::~TGGList() = default;
THZList::~THZList() = default;

// Registers the seven classes defined above; a plain TZqOb is not among them, which the save test
// with an unwritable list depends on.
void RegisterTestClasses()
{
    for (const TZqClass* c : {&TGcOb::StaticClass(), &TAppAttob::StaticClass(), &TPartOb::StaticClass(),
                              &TGGOb::StaticClass(), &THZOb::StaticClass(), &TKindOb::StaticClass(),
                              &TBaseKindOb::StaticClass()})
        RegisterZqClass(*c);
}

// The caller owns the returned part. Item values follow the index: item i gets JG 3.6 + i, BeRow 2
// + 2i and IsExpand for odd i, so item 1 has JG 4.6, BeRow 4 and IsExpand true. Text fields go
// through cp936::gbk, so they hold code page 936 bytes.
TPartOb* MakePart(const std::string& name, int items, bool withTotals)
{
    auto* part = new TPartOb();
    part->Mc = name;
    part->GGList = std::make_unique<TGGList>();
    for (int i = 0; i < items; ++i) {
        auto* item = new TGGOb();
        item->Mc = name + "-" + std::to_string(i);
        item->Part = cp936::gbk("基础");
        item->Jss = cp936::gbk("1.2×3＋") + std::to_string(i);
        item->JG = 3.6 + i;
        item->BeRow = 2 + 2 * i;
        item->IsExpand = i % 2 == 1;
        part->GGList->AddOb(item);
    }
    if (withTotals) {
        part->HZList = std::make_unique<THZList>();
        auto* row = new THZOb();
        row->Mc = "total";
        row->SL = 42.5;
        part->HZList->AddOb(row);
    }
    return part;
}

// Calls inflate repeatedly into a 64 KiB buffer and appends whatever each pass produced, until
// inflate stops returning Z_OK. Only Z_STREAM_END counts as success, so truncated input or a bad
// checksum throws after the stream is released.
std::string Inflate(const std::string& zdata)
{
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        throw std::runtime_error("inflateInit failed");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zdata.data()));
    z.avail_in = static_cast<uInt>(zdata.size());
    std::string out;
    char chunk[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        throw std::runtime_error("inflate failed");
    return out;
}

// Copies the length in host byte order ahead of rest, so a test can claim any unpacked length
// whatever the bytes that follow.
std::string WithLength(std::uint32_t length, const std::string& rest)
{
    std::string file(4, '\0');
    std::memcpy(file.data(), &length, 4);
    return file + rest;
}

// Reserves 4 bytes plus compressBound, writes the token length as an int32 in host order,
// compresses after it, then shrinks the string to 4 plus the compressed size that compress2
// reports back through size.
std::string Pack(const std::string& tokens, int level)
{
    uLongf size = compressBound(static_cast<uLong>(tokens.size()));
    std::string out(4 + size, '\0');
    const auto n = static_cast<std::int32_t>(tokens.size());
    std::memcpy(out.data(), &n, 4);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + 4), &size, reinterpret_cast<const Bytef*>(tokens.data()),
                  static_cast<uLong>(tokens.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(4 + size);
    return out;
}

namespace {

// Counts itself in Open while alive and stores each label converted to UTF-8 with lossy
// replacement, so tests compare readable text and the Open count shows whether a display outlived
// the save.
class RecordingDisplay : public TProgressDisplay {
public:
    explicit RecordingDisplay(ProgressLog& log) : log_(log) { ++log_.Open; }
    ~RecordingDisplay() override { --log_.Open; }
    void SetLabel(std::string_view text) override { log_.Labels.push_back(cp936::toUtf8Lossy(text)); }
    void SetMaximum(int maximum) override { log_.Maximums.push_back(maximum); }
    void Show() override { ++log_.Shown; }
    void StepIt() override { ++log_.Steps; }

private:
    ProgressLog& log_;
};

} // namespace

// Installs this recorder as the progress port for its lifetime; the destructor installs none.
RecordingProgressPort::RecordingProgressPort() { InstallProgressPort(this); }
RecordingProgressPort::~RecordingProgressPort() { InstallProgressPort(nullptr); }

// Every display created is counted, and all of them write into the same Log.
std::unique_ptr<TProgressDisplay> RecordingProgressPort::CreateProgress()
{
    ++Log.Created;
    return std::make_unique<RecordingDisplay>(Log);
}

ScriptedPasswordPort::ScriptedPasswordPort() { InstallPasswordPort(this); }
ScriptedPasswordPort::~ScriptedPasswordPort() { InstallPasswordPort(nullptr); }

// Every call is counted in Asked. Scripted answers are handed out in queue order, and an answer
// may itself be nullopt; once the queue is empty the result is nullopt.
std::optional<std::string> ScriptedPasswordPort::AskPassword()
{
    ++Asked;
    if (Answers.empty())
        return std::nullopt;
    auto answer = Answers.front();
    Answers.pop_front();
    return answer;
}

NoticeRecorder::NoticeRecorder()
{
    SetStoreNoticeSink([this](const TStoreNotice& n) { Notices.push_back(n); });
}
NoticeRecorder::~NoticeRecorder() { SetStoreNoticeSink({}); }

// mkdtemp replaces the six X characters in place, inside templ's buffer, and creates the folder,
// so the stored path is the unique one.
TempFolder::TempFolder()
{
    std::string templ = (std::filesystem::temp_directory_path() / "storetest-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

// Restores owner access to the folder before removing it. Errors go to ec, so the destructor never
// throws.
TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

// Entry order from directory_iterator is unspecified, which is why onlyFile checks for exactly one
// entry rather than a position.
std::vector<std::string> TempFolder::Names() const
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
        names.push_back(e.path().filename().string());
    return names;
}

// Reads the whole file in binary; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace storetest
