#pragma once
// Base of every 2002 list: an ordered list of owned objects and the name of the class of its items.

#include "plugin/legacy/zq_object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace impora {

class LegacyStream;

class TZqBase {
public:
    explicit TZqBase(ListClass listClass = ListClass::Base);
    virtual ~TZqBase() = default;
    TZqBase(const TZqBase&) = delete;
    TZqBase& operator=(const TZqBase&) = delete;
    TZqBase(TZqBase&&) = default;
    TZqBase& operator=(TZqBase&&) = default;

    ListClass listClass() const { return listClass_; }
    const std::string& ItemClassName() const { return itemClassName_; }

    std::size_t Count() const { return items_.size(); }
    // Out of range throws std::out_of_range, as a list index error.
    TZqObject& Items(std::size_t index) const;
    // The item when it exists and is a T; nothing otherwise.
    template <class T>
    T* ItemAs(std::size_t index) const
    {
        return index < items_.size() ? dynamic_cast<T*>(items_[index].get()) : nullptr;
    }
    TZqObject& Add(std::unique_ptr<TZqObject> object);

    // False when the file does not exist, is no regular file or is beyond the largest file the store
    // reads; damage inside it ends reading where it stands and keeps what was read.
    bool LoadFromFile(const std::string& fileName);
    // Inflates a packed file (int32 length, zlib stream) into target; false when it is not one.
    static bool UnpackFile(const std::string& fileName, std::string& target);
    // Both of the above over bytes in memory.
    void LoadFromBytes(std::string_view bytes);
    static bool UnpackBytes(std::string_view bytes, std::string& target);

    // Reads one list block, appending objects; false when anything in it failed.
    bool LoadFromStream(LegacyStream& stream);
    // Reads one run of objects; throws LegacyReadError on damage.
    void ReadObjects(LegacyStream& stream, const std::vector<std::string>& fieldNames, const ClassInfo* itemClass);

private:
    ListClass listClass_;
    std::string itemClassName_;
    std::vector<std::unique_ptr<TZqObject>> items_;
};

// A new empty list of the given class.
std::unique_ptr<TZqBase> CreateLegacyList(ListClass listClass);

#define IMPORA_LIST_CLASS(Name)                                                                                   \
    class Name : public TZqBase {                                                                                 \
    public:                                                                                                       \
        Name() : TZqBase(ListClass::Name) {}                                                                      \
    };
IMPORA_LIST_CLASS(TGcClass)
IMPORA_LIST_CLASS(TJdClass)
IMPORA_LIST_CLASS(TLayerClass)
IMPORA_LIST_CLASS(TGjBhClass)
IMPORA_LIST_CLASS(TGjClass)
IMPORA_LIST_CLASS(TGcDeClass)
IMPORA_LIST_CLASS(TGraphClass)
IMPORA_LIST_CLASS(TJssClass)
IMPORA_LIST_CLASS(TSysDeClass)
IMPORA_LIST_CLASS(TSubDrawClass)
IMPORA_LIST_CLASS(TConDrawClass)
IMPORA_LIST_CLASS(TDeSubJssClass)
IMPORA_LIST_CLASS(TGrDeJssClass)
#undef IMPORA_LIST_CLASS

} // namespace impora
