/*
 * Keeps the list's owned item pointers in a vector and stamps the list with a new number from one
 * process-wide atomic counter on every change, so Version moves with each add, insert, removal or
 * hand-out of the items. Copying and creating by class name go through the registry. GetMaxRecord
 * walks the list properties of every item recursively. Password handling is passed to the
 * password-field functions.
 */
#include "core/store/zq_list.h"

#include "core/store/store_error.h"
#include "core/store/store_notice.h"
#include "core/store/zq_password.h"
#include "core/store/zq_registry.h"
#include "core/text/cp936.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

[[noreturn]] void indexError(int index)
{
    // Every range check of the class ends here, so each out-of-range index gives the same
    // StoreError kind, with the index in the message.
    throw StoreError(TStoreErrorKind::IndexError, "List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

tzqlist::tzqlist() = default;

std::uint64_t tzqlist::NextVersion()
{
    // Lists may be made on a report's preparing thread too.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because only the uniqueness of each number matters, not its ordering
    // against other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

tzqlist::~tzqlist()
{
    AttOb.reset();
    for (TZqOb* ob : items_)
        delete ob;
}

int tzqlist::AddOb(TZqOb* ob)
{
    if (!ob)
        return -1;
    items_.push_back(ob);
    Changed();
    return Count() - 1;
}

void tzqlist::InsertOb(int index, TZqOb* ob)
{
    // Count itself is allowed, so inserting at Count appends. The range is checked even when ob is
    // null, which then changes nothing.
    if (index < 0 || index > Count())
        indexError(index);
    if (ob) {
        items_.insert(items_.begin() + index, ob);
        Changed();
    }
}

void tzqlist::DeleteAt(int index)
{
    if (index < 0 || index >= Count())
        indexError(index);
    TZqOb* ob = items_[static_cast<std::size_t>(index)];
    // The pointer is removed and the list re-versioned before the delete, so the list no longer
    // holds the object while its destructor runs.
    items_.erase(items_.begin() + index);
    Changed();
    delete ob;
}

void tzqlist::DeleteOb(TZqOb* ob)
{
    const int index = IndexOf(ob);
    if (index >= 0)
        DeleteAt(index);
}

int tzqlist::IndexOf(const TZqOb* ob) const
{
    const auto it = std::find(items_.begin(), items_.end(), ob);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TZqOb* tzqlist::Extract(int index)
{
    if (index < 0 || index >= Count())
        indexError(index);
    TZqOb* ob = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    Changed();
    return ob;
}

void tzqlist::Clear()
{
    items_.clear();
    Changed();
}

TZqOb* tzqlist::GetOb(int index) const
{
    if (index < 0)
        indexError(index);
    // A negative index throws, but an index at or past the end gives null. With Count 3, GetOb(3)
    // is null and GetOb(-1) throws.
    return index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

TZqOb* tzqlist::NewOb()
{
    auto* ob = new TZqOb();
    AddOb(ob);
    return ob;
}

TZqOb* tzqlist::CopyOb(const TZqOb* ob) const
{
    if (!ob)
        return nullptr;
    TZqOb* copy = RegisteredClassOf(*ob).NewInstance();
    CopyScalarProps(*ob, *copy);
    return copy;
}

TZqOb* tzqlist::CopyObAt(int index, std::string_view className) const
{
    // A negative index passes this test and reaches GetOb, which throws IndexError after the class
    // lookup.
    if (index >= Count())
        return nullptr;
    const TZqClass* cls = FindZqClass(className);
    if (!cls)
        return nullptr;
    const TZqOb* ob = GetOb(index);
    if (!ob->ClassType().InheritsFrom(*cls))
        throw StoreError(TStoreErrorKind::InvalidCast, "Invalid class typecast");
    return CopyOb(ob);
}

TZqOb* tzqlist::NewZqob(std::string_view className, bool append)
{
    const TZqClass* cls = FindZqClass(className);
    if (!cls) {
        // These strings are converted to code page 936 once, on first use.
        static const std::string text = cp936::gbk(" 类没有注册");
        static const std::string caption = cp936::gbk("TZQLIST提示");
        ShowStoreNotice({std::string(className) + text, caption, TStoreNoticeIcon::Information});
        return nullptr;
    }
    TZqOb* ob = cls->NewInstance();
    if (append)
        AddOb(ob);
    return ob;
}

int tzqlist::GetMaxRecord() const
{
    // Saturates instead of wrapping: the result only sizes a progress display and a header field.
    constexpr int most = std::numeric_limits<int>::max();
    int total = Count();
    for (const TZqOb* ob : items_)
        for (const TZqProp& p : ob->ClassType().Props())
            if (p.Kind == TZqPropKind::ListRef)
                if (const tzqlist* held = p.GetList(*ob))
                    if (__builtin_add_overflow(total, held->GetMaxRecord(), &total))
                        return most;
    return total;
}

void tzqlist::FreeAllOb()
{
    AttOb.reset();
    while (!items_.empty()) {
        TZqOb* ob = items_.back();
        items_.pop_back();
        // Each pop re-versions the list and drops the pointer before the delete, as DeleteAt does.
        Changed();
        delete ob;
    }
}

void tzqlist::SetPassword(std::string_view password) { Password = MakePasswordField(password); }

bool tzqlist::CheckPassword(std::string_view password) const { return PasswordFieldOpens(Password, password); }
