#pragma once
// Test classes shaped like the model's (ledger entries, a project with parts, items and totals), a
// builder of hand-made token streams, and recorders for the store's ports.

#include "core/ports/password_port.h"
#include "core/ports/progress_port.h"
#include "core/store/store.h"
#include "support/store_tokens.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace storetest {

class TGcOb : public TZqOb {
    ZQ_CLASS(TGcOb)
public:
    double CreDate = 0;
};

class TAppAttob : public TZqOb {
    ZQ_CLASS(TAppAttob)
public:
    std::string BZDW;
    double DYRQ = 0;
};

class TGGOb : public TZqOb {
    ZQ_CLASS(TGGOb)
public:
    std::string Part;
    std::string Jss;
    double JG = 0;
    std::int32_t BeRow = 0;
    bool IsExpand = false;
};

class THZOb : public TZqOb {
    ZQ_CLASS(THZOb)
public:
    double SL = 0;
};

class TGGList : public tzqlist {
public:
    ~TGGList() override;
    TGGOb* GetObject(int index) const { return GetObAs<TGGOb>(index); }
};

class THZList : public tzqlist {
public:
    ~THZList() override;
};

class TPartOb : public TZqOb {
    ZQ_CLASS(TPartOb)
public:
    bool IsRefer = false;
    std::unique_ptr<TGGList> GGList;
    std::unique_ptr<THZList> HZList;
};

// Every kind a class may store, a base class of its own, and a float that cannot take every double.
enum class TShade { Light, Dark, Striped };
class TBaseKindOb : public TZqOb {
    ZQ_CLASS(TBaseKindOb)
public:
    std::string Code;
};
class TKindOb : public TBaseKindOb {
    ZQ_CLASS(TKindOb)
public:
    TShade Shade = TShade::Light;
    TZqSet Marks;
    float Ratio = 0;
    long double Wide = 0;
};

// Registers every class above under its name.
void RegisterTestClasses();

// A TPartOb with `items` items named <part>-<i>, and optionally a totals list of one row.
TPartOb* MakePart(const std::string& name, int items, bool withTotals);

using testing_support::Tokens;

// Packs a token stream as a file: int32 length, then zlib at the given level.
std::string Pack(const std::string& tokens, int level = 1);
// What zlib's inflate makes of a zlib stream (checksum checked); throws when it fails.
std::string Inflate(const std::string& zdata);

struct ProgressLog {
    std::vector<std::string> Labels; // UTF-8
    std::vector<int> Maximums;
    int Steps = 0;
    int Shown = 0;
    int Created = 0;
    int Open = 0; // displays alive
};

class RecordingProgressPort : public TProgressPort {
public:
    RecordingProgressPort();
    ~RecordingProgressPort() override;
    std::unique_ptr<TProgressDisplay> CreateProgress() override;
    ProgressLog Log;
};

class ScriptedPasswordPort : public TPasswordPort {
public:
    ScriptedPasswordPort();
    ~ScriptedPasswordPort() override;
    std::optional<std::string> AskPassword() override;
    std::deque<std::optional<std::string>> Answers;
    int Asked = 0;
};

class NoticeRecorder {
public:
    NoticeRecorder();
    ~NoticeRecorder();
    std::vector<TStoreNotice> Notices;
};

// A fresh empty folder below the system's temporary folder, removed at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Names() const;

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// A project file: the four-byte unpacked length the file claims, then the bytes that follow it.
std::string WithLength(std::uint32_t length, const std::string& rest);

} // namespace storetest
