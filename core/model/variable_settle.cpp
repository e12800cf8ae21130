#include "core/model/variable_settle.h"

#include "core/calc/zq_parser.h"
#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/item_eval.h"
#include "core/model/part_ob.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::string_view kWideLess = "\xA3\xBC"; // ＜

struct Outcome {
    std::uint64_t bits;
    std::int32_t state;
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const TGGOb& item) { return {std::bit_cast<std::uint64_t>(item.JG), item.State}; }

// An item naming variables, with the reference part's items its last evaluation read.
struct User {
    TGGOb* item;
    TGGList* list;
    Outcome before;
    std::vector<const TGGOb*> reads;
};

// The parser reads the reference part's items and tells which it read; its own event comes back at the end.
class RecordingLookup {
public:
    RecordingLookup(TZqParser& parser, const TGGList* refs) : parser_(parser), saved_(std::move(parser.OnGetVar))
    {
        parser.OnGetVar = [this, refs](TZqParser&, std::string_view name, long double& value, bool& found) {
            const TGGOb* item = refs ? refs->FindBlItem(name) : nullptr;
            if (!item)
                return;
            value = item->JG;
            found = true;
            if (reads_)
                reads_->push_back(item);
        };
    }
    ~RecordingLookup() { parser_.OnGetVar = std::move(saved_); }
    RecordingLookup(const RecordingLookup&) = delete;
    RecordingLookup& operator=(const RecordingLookup&) = delete;

    // Evaluates the user's item, recording what it reads; true when its result, state or reads changed.
    bool Evaluate(User& user)
    {
        const Outcome was = OutcomeOf(*user.item);
        std::vector<const TGGOb*> reads;
        reads_ = &reads;
        EvaluateItem(parser_, *user.item);
        reads_ = nullptr;
        std::sort(reads.begin(), reads.end());
        reads.erase(std::unique(reads.begin(), reads.end()), reads.end());
        const bool moved = !(OutcomeOf(*user.item) == was);
        if (moved)
            user.list->RefreshTypesOf(user.item);
        const bool readsChanged = reads != user.reads;
        user.reads = std::move(reads);
        return moved || readsChanged;
    }

private:
    TZqParser& parser_;
    TZqParser::TGetVarEvent saved_;
    std::vector<const TGGOb*>* reads_ = nullptr;
};

// The reference part's users in an order where each follows the users it reads; those that never get
// there read themselves, directly or through others, or read such a user: they are marked in cyclic.
std::vector<std::size_t> ReadingOrder(const std::vector<User*>& own, std::vector<bool>& cyclic)
{
    std::unordered_map<const TGGOb*, std::size_t> index;
    for (std::size_t i = 0; i < own.size(); ++i)
        index.emplace(own[i]->item, i);
    std::vector<std::size_t> pending(own.size(), 0);
    std::vector<std::vector<std::size_t>> readers(own.size());
    for (std::size_t i = 0; i < own.size(); ++i)
        for (const TGGOb* read : own[i]->reads)
            if (auto it = index.find(read); it != index.end()) {
                ++pending[i];
                readers[it->second].push_back(i);
            }
    std::vector<std::size_t> order;
    order.reserve(own.size());
    for (std::size_t i = 0; i < own.size(); ++i)
        if (pending[i] == 0)
            order.push_back(i);
    for (std::size_t k = 0; k < order.size(); ++k)
        for (std::size_t reader : readers[order[k]])
            if (--pending[reader] == 0)
                order.push_back(reader);
    cyclic.assign(own.size(), false);
    for (std::size_t i = 0; i < own.size(); ++i)
        cyclic[i] = pending[i] > 0;
    return order;
}

void Fail(User& user)
{
    user.item->State = gsFailed;
    user.item->JG = 0;
    user.list->RefreshTypesOf(user.item);
}

} // namespace

bool NamesVariable(const std::string& jss)
{
    return jss.find('<') != std::string::npos || jss.find(kWideLess) != std::string::npos;
}

TSettleResult SettleVariables(TZqParser& parser, TAppList* project, const TPartOb* refPart)
{
    TSettleResult result;
    if (!project)
        return result;
    std::vector<User> users;
    for (int p = 0; p < project->Count(); ++p) {
        const TPartOb* part = project->GetObject(p);
        TGGList* list = part ? part->GetGgList() : nullptr;
        for (int i = 0; list && i < list->Count(); ++i)
            if (TGGOb* item = list->GetObject(i); item && NamesVariable(item->Jss))
                users.push_back(User{item, list, OutcomeOf(*item), {}});
    }
    if (users.empty())
        return result;
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    std::vector<User*> own;
    std::vector<User*> others;
    for (User& user : users)
        (refs && user.list == refs ? own : others).push_back(&user);

    RecordingLookup lookup(parser, refs);
    // A first pass in list order finds what each reads; then passes in reading order until nothing moves.
    for (User* user : own)
        lookup.Evaluate(*user);
    std::vector<bool> cyclic;
    std::vector<bool> moving(own.size(), true);
    for (std::size_t pass = 0; pass <= own.size(); ++pass) {
        const std::vector<std::size_t> order = ReadingOrder(own, cyclic);
        bool any = false;
        moving.assign(own.size(), false);
        for (std::size_t i : order) {
            moving[i] = lookup.Evaluate(*own[i]);
            any = any || moving[i];
        }
        if (!any)
            break;
    }
    // What still moves after the last pass feeds itself through a summary head's total: a cycle too.
    std::unordered_set<const TGGOb*> failed;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (cyclic[i] || moving[i]) {
            Fail(*own[i]);
            failed.insert(own[i]->item);
        }
    for (User* user : others) {
        lookup.Evaluate(*user);
        if (std::any_of(user->reads.begin(), user->reads.end(), [&](const TGGOb* r) { return failed.count(r) > 0; })) {
            Fail(*user);
            failed.insert(user->item);
        }
    }
    result.cyclic = static_cast<int>(failed.size());
    for (User& user : users)
        if (!(OutcomeOf(*user.item) == user.before))
            result.changed.push_back(user.item);
    return result;
}

void TVariableTable::Take(const TPartOb* refPart)
{
    taken_ = true;
    part_ = refPart;
    items_.clear();
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    for (int i = 0; refs && i < refs->Count(); ++i)
        if (const TGGOb* item = refs->GetObject(i))
            items_.push_back(Entry{item->Mc, std::bit_cast<std::uint64_t>(item->JG), item->State});
}

void TVariableTable::Clear()
{
    taken_ = false;
    part_ = nullptr;
    items_.clear();
}

bool TVariableTable::Matches(const TPartOb* refPart) const
{
    if (!taken_ || refPart != part_)
        return false;
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    const int count = refs ? refs->Count() : 0;
    if (static_cast<std::size_t>(count) != items_.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const TGGOb* item = refs->GetObject(i);
        const Entry& e = items_[static_cast<std::size_t>(i)];
        if (!item || item->Mc != e.name || std::bit_cast<std::uint64_t>(item->JG) != e.bits || item->State != e.state)
            return false;
    }
    return true;
}
