#pragma once
// tzqlist: base of every persistent list. An ordered list of owned objects, with the file header's
// password field and version text and one attribute object for the whole list. It saves and loads itself
// and everything below it in the object-store file format.
//
// Ownership: the list owns its items and its attribute object; deleting the list frees the whole tree.
// Items are raw owning pointers: AddOb/InsertOb take ownership, DeleteAt/DeleteOb/FreeAllOb free, and
// Clear/Extract only drop references (the caller then owns what it took out).
// Lookups that may meet "no list" are also offered as free functions taking the list by pointer.

#include "core/store/save_result.h"
#include "core/store/zq_ob.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class TZqStream;

class tzqlist {
public:
    std::string Password;          // header password field (set it through SetPassword)
    std::string FileVersion;       // header version text: "1.3" for projects, empty otherwise
    std::unique_ptr<TZqOb> AttOb;  // the list's attribute object, absent unless set

    tzqlist();
    virtual ~tzqlist(); // frees the attribute object, then every item, first to last
    tzqlist(const tzqlist&) = delete;
    tzqlist& operator=(const tzqlist&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // The items in order. The model may reorder them (sorting) but must keep each object exactly once.
    // Asking for them to change counts as a change of the list (Version).
    std::vector<TZqOb*>& Items()
    {
        Changed();
        return items_;
    }
    const std::vector<TZqOb*>& Items() const { return items_; }
    // Changes whenever an item is added, inserted, removed or the items are handed out to be changed:
    // what a list derives from its items' order holds while this stays the same. No two lists ever share a
    // version, so a list made where a freed one lay is never taken for it.
    std::uint64_t Version() const { return version_; }
    // A number no other list made in this run has: a list made where a freed one lay is another list.
    std::uint64_t Identity() const { return identity_; }

    int AddOb(TZqOb* ob);               // appends (takes ownership); its index; -1 and nothing for no object
    void InsertOb(int index, TZqOb* ob); // inserts before index (0..Count); StoreError (IndexError) outside
    void DeleteAt(int index);           // frees the object at the index and removes it; IndexError outside
    void DeleteOb(TZqOb* ob);           // DeleteAt of its index when the list holds it; otherwise nothing
    int IndexOf(const TZqOb* ob) const; // -1 when not held
    TZqOb* Extract(int index);          // removes without freeing; the caller owns the result
    void Clear();                       // drops every reference without freeing (the owner freed them)

    // The item at the index; nothing at or past the end; a negative index is an IndexError.
    TZqOb* GetOb(int index) const;
    // The item at the index when it is a T (or derived from it); nothing otherwise.
    // An item of exactly that class (the common case, as lists hold one class) needs no cast search.
    template <class T> T* GetObAs(int index) const
    {
        TZqOb* ob = GetOb(index);
        if (ob && typeid(*ob) == typeid(T))
            return static_cast<T*>(ob);
        return dynamic_cast<T*>(ob);
    }

    TZqOb* NewOb();                     // appends a new plain TZqOb and returns it
    // Shallow copy: a new instance of the object's registered class with texts, integers, floating point
    // and enumerations copied, lists absent, sets not copied; nothing for no object. Caller owns it.
    TZqOb* CopyOb(const TZqOb* ob) const;
    // CopyOb of the item at the index: nothing past the end or for an unregistered class name;
    // StoreError (InvalidCast) when the item is not of that class or one derived from it.
    TZqOb* CopyObAt(int index, std::string_view className) const;
    // An empty instance of a registered class, appended when `append` is set. An unregistered name shows
    // the name followed by " 类没有注册" (caption "TZQLIST提示") and gives nothing.
    TZqOb* NewZqob(std::string_view className, bool append);
    // The item count plus, for every item, GetMaxRecord of every list it holds (attribute objects not
    // counted).
    int GetMaxRecord() const;
    void FreeAllOb(); // frees the attribute object and every item (last to first), leaving an empty list

    // Empty text: no password. Otherwise a salted digest of the text goes into the password field.
    void SetPassword(std::string_view password);
    // True when the field is empty or blank, or when the text opens it (a digest, or a password stored in
    // clear by earlier versions, compared exactly).
    bool CheckPassword(std::string_view password) const;

    // Reads an object-store file (UTF-8 path) into this empty list; never throws. Loaded, and Partial when a
    // list ended before its declared item count. Not loaded, with the kind and reason: Missing for a missing
    // file; Rejected (Refused set) for a refused password or a cancelled prompt; Rejected for a file the
    // format turns away; ReadFailed for damaged data ("ReadFieldValue 错误!"), what was read so far staying
    // in the list; Decompression for packed data that do not inflate; FileError for a path that is no
    // regular file, an unreadable one or one beyond MaxObFileBytes.
    TLoadResult LoadFromFile(const std::string& fileName, bool showProgress);
    // The same from the bytes of a whole file held in memory.
    TLoadResult LoadFromBytes(std::string_view fileBytes, bool showProgress);
    // Writes the list to the file (UTF-8 path), atomically. Saved, or not saved with the file as it was and
    // the reason (the target read-only or a folder, no temporary file in its folder, a failed write, a
    // list that cannot be written). The header's record count is progressMax, or with 0 the records
    // written (GetMaxRecord).
    TSaveResult SaveToFile(const std::string& fileName, int progressMax, bool showProgress);
    // The packed file's bytes written into `out`; StoreError when the list cannot be written.
    void SaveToStream(TZqStream& out, int progressMax, bool showProgress) const;
    // The token stream alone, unpacked (for tools and measurements).
    std::string TokenStream(int progressMax) const;

private:
    TLoadResult ReadBytes(std::string_view fileBytes, bool showProgress); // LoadFromBytes, throwing

    std::vector<TZqOb*> items_;
    // The next version of any list: each change takes one.
    static std::uint64_t NextVersion();
    void Changed() { version_ = NextVersion(); }
    std::uint64_t version_ = NextVersion();
    std::uint64_t identity_ = version_;
};

// Lookups that give nothing for no list.
inline TZqOb* GetOb(const tzqlist* list, int index) { return list ? list->GetOb(index) : nullptr; }
template <class T> T* GetObAs(const tzqlist* list, int index) { return list ? list->GetObAs<T>(index) : nullptr; }
