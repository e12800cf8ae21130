// Reading 2002 object streams into lists: list blocks, runs of objects and typed values.

#include "plugin/legacy/legacy_model.h"
#include "plugin/legacy/legacy_stream.h"
#include "plugin/legacy/zq_base.h"

#include "core/io/file_io.h"
#include "core/store/ob_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace impora {

namespace {

enum ValueCode : std::int32_t { kNone = 0, kText = 1, kOrdinal = 2, kFloat = 3, kEnumName = 4, kList = 5 };

class DepthGuard {
public:
    explicit DepthGuard(LegacyStream& stream) : stream_(stream) { stream_.enter(); }
    ~DepthGuard() { stream_.leave(); }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    LegacyStream& stream_;
};

// Long texts are stored as pieces, each behind the flag "False"; any other flag ends the text.
std::string readText(LegacyStream& stream)
{
    std::string value;
    while (stream.countedShortText() == "False")
        value += stream.countedShortText();
    return value;
}

template <class T>
T& fieldAs(TZqObject& object, const PropertyInfo& property)
{
    return *static_cast<T*>(property.field(object));
}

void setOrdinal(TZqObject& object, const PropertyInfo& property, std::int32_t value)
{
    switch (property.kind) {
    case PropKind::Integer:
    case PropKind::Enum: fieldAs<std::int32_t>(object, property) = value; break;
    case PropKind::Boolean: fieldAs<bool>(object, property) = value != 0; break;
    default: break;
    }
}

// A name that the enumeration lacks is damage, as it was for the 2002 edition.
void setEnumByName(TZqObject& object, const PropertyInfo& property, std::string_view name)
{
    if (property.kind == PropKind::Boolean) {
        if (IsKeyword(name, "False") || IsKeyword(name, "True")) {
            fieldAs<bool>(object, property) = IsKeyword(name, "True");
            return;
        }
        throw LegacyReadError("an unknown Boolean value");
    }
    if (property.kind != PropKind::Enum)
        return;
    const auto& values = property.enumType->values;
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](std::string_view v) { return IsKeyword(v, name); });
    if (found == values.end())
        throw LegacyReadError("an unknown enumeration value");
    fieldAs<std::int32_t>(object, property) = static_cast<std::int32_t>(found - values.begin());
}

// The owner's class decides the nested list; an owner the 2002 edition did not know gets a plain list,
// read all the same so that the stream stays in step.
ListClass listClassForOwner(std::string_view owner, std::string_view itemClass)
{
    struct Entry {
        std::string_view owner;
        ListClass listClass;
    };
    static constexpr Entry table[] = {
        {"TGrIndexOb", ListClass::TSubDrawClass}, {"tsubdrawob", ListClass::TConDrawClass},
        {"tzqdrawob", ListClass::TGrDeJssClass},  {"TSubJssOb", ListClass::TDeSubJssClass},
        {"TInfoOb", ListClass::TJdClass},         {"tjdob", ListClass::TLayerClass},
        {"tlayerob", ListClass::TGjBhClass},      {"Tgjbhob", ListClass::TGjClass},
        {"TGcDeOb", ListClass::TJssClass},        {"TDeindexob", ListClass::TSysDeClass},
    };
    if (IsKeyword(owner, "TGjob"))
        return IsKeyword(itemClass, "TGcDeOb") ? ListClass::TGcDeClass : ListClass::TGraphClass;
    for (const Entry& e : table)
        if (IsKeyword(owner, e.owner))
            return e.listClass;
    return ListClass::Base;
}

void readListValue(LegacyStream& stream, TZqObject& object, const PropertyInfo* property)
{
    const std::string owner = stream.token();
    const std::string itemClass = stream.token();
    if (IsKeyword(itemClass, "nil")) {
        stream.token();
        stream.token();
        return;
    }
    auto list = CreateLegacyList(listClassForOwner(owner, itemClass));
    // Damage inside the nested block ends that block only; its objects are kept.
    list->LoadFromStream(stream);
    // A list of another class than the field holds is read but not kept, as the class library did.
    if (property && property->kind == PropKind::List && property->listClass == list->listClass())
        fieldAs<std::unique_ptr<TZqBase>>(object, *property) = std::move(list);
}

void readValue(LegacyStream& stream, TZqObject& object, std::string_view fieldName)
{
    const PropertyInfo* property = object.classInfo().findProperty(fieldName);
    switch (stream.int32()) {
    case kText: {
        std::string text = readText(stream);
        if (property && property->kind == PropKind::Text)
            fieldAs<std::string>(object, *property) = std::move(text);
        break;
    }
    case kOrdinal: {
        const std::int32_t value = stream.int32();
        if (property)
            setOrdinal(object, *property, value);
        break;
    }
    case kFloat: {
        const double value = stream.float64();
        if (property && property->kind == PropKind::Float)
            fieldAs<double>(object, *property) = value;
        break;
    }
    case kEnumName: {
        const std::string name = stream.countedShortText();
        if (property)
            setEnumByName(object, *property, name);
        break;
    }
    case kList: readListValue(stream, object, property); break;
    default: break; // code 0 and unknown codes carry no data
    }
}

// Nothing for a file that is missing, no regular file or beyond the largest file the store reads.
std::optional<std::string> readWholeFile(const std::string& fileName)
{
    return ReadWholeFile(fileName, MaxObFileBytes);
}

} // namespace

bool TZqBase::LoadFromStream(LegacyStream& stream)
{
    try {
        DepthGuard depth(stream);
        stream.token();
        const std::string itemClass = stream.token();
        if (IsKeyword(itemClass, "endhead"))
            return true;
        // An unknown class fails only when an object of it is to be made, so empty blocks still read.
        const ClassInfo* info = FindLegacyClass(itemClass);
        itemClassName_ = itemClass;
        if (IsKeyword(stream.token(), "endhead"))
            return true;
        std::vector<std::string> fieldNames;
        for (std::string name = stream.token(); !IsKeyword(name, "efieldname"); name = stream.token())
            fieldNames.push_back(std::move(name));
        if (!IsKeyword(stream.token(), "ychild")) {
            stream.token();
            return true;
        }
        for (;;) {
            ReadObjects(stream, fieldNames, info);
            const std::string mark = stream.token();
            if (stream.atEnd() || IsKeyword(mark, "endhead"))
                return true;
        }
    } catch (const LegacyReadError&) {
        return false;
    }
}

void TZqBase::ReadObjects(LegacyStream& stream, const std::vector<std::string>& fieldNames,
                          const ClassInfo* itemClass)
{
    while (!stream.atEnd()) {
        if (!itemClass)
            throw LegacyReadError("objects of an unregistered class");
        TZqObject& object = Add(itemClass->create());
        for (const std::string& name : fieldNames)
            readValue(stream, object, name);
        if (IsKeyword(stream.token(), "end"))
            return;
    }
}

bool TZqBase::UnpackBytes(std::string_view bytes, std::string& target)
{
    target.clear();
    if (bytes.size() < 4)
        return false;
    LegacyStream header(bytes.substr(0, 4));
    const std::int32_t length = header.int32();
    if (length <= 0)
        return false;
    // The stored length is only a claim: it is checked against the largest stream and against what the
    // data can give before anything is allocated.
    TByteBuffer unpacked;
    if (zlibpack::Unpack(bytes.substr(4), static_cast<std::size_t>(length), MaxTokenStreamBytes, unpacked) !=
        zlibpack::TUnpackResult::Ok)
        return false;
    target.assign(unpacked.View());
    return true;
}

bool TZqBase::UnpackFile(const std::string& fileName, std::string& target)
{
    const auto bytes = readWholeFile(fileName);
    return bytes && UnpackBytes(*bytes, target);
}

void TZqBase::LoadFromBytes(std::string_view bytes)
{
    std::string unpacked;
    LegacyStream stream(UnpackBytes(bytes, unpacked) ? std::string_view(unpacked) : bytes);
    LoadFromStream(stream);
}

bool TZqBase::LoadFromFile(const std::string& fileName)
{
    const auto bytes = readWholeFile(fileName);
    if (!bytes)
        return false;
    LoadFromBytes(*bytes);
    return true;
}

} // namespace impora
