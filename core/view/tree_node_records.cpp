// Writing and reading the node records of a collection (tree_node_records.h).

#include "core/view/tree_node_records.h"

#include "core/text/cp936.h"
#include "core/view/tree_error.h"
#include "core/view/tree_nodes.h"
#include "core/view/tree_view.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

void PutInt32(std::string& out, std::int32_t value)
{
    // Writes four bytes low byte first, matching Cursor::Int32; the unsigned cast keeps a negative
    // value's bits, so -1 becomes four 0xFF bytes.
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((u >> shift) & 0xFF);
}

[[noreturn]] void Damaged()
{
    throw ETreeViewError("Invalid node data");
}

// Reads within a range of bytes; every read past its end is damage.
class Cursor {
public:
    Cursor(std::string_view bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
    std::size_t Pos() const { return pos_; }
    // Requires pos_ not past the end; ReadData clamps its start to the byte count for this.
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::int32_t Int32()
    {
        if (Left() < 4)
            Damaged();
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    std::string_view Take(std::size_t count)
    {
        if (Left() < count)
            Damaged();
        const std::string_view part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }

private:
    std::string_view bytes_;
    std::size_t pos_;
};

// The caption as a record holds it: at most 255 bytes, never half a double-byte character.
std::string_view RecordCaption(const std::string& text)
{
    // A caption of 255 bytes or fewer is kept whole.
    if (text.size() <= kRecordCaptionMax)
        return text;
    std::size_t cut = cp936::charStartOf(text, kRecordCaptionMax - 1);
    // For a 300-byte caption: if the character holding byte 254 starts at 253 and is two bytes
    // long, it ends at 255, so the cut is 255; if it starts at 254 and is two bytes long, it would
    // end at 256, so the cut falls at 254.
    if (cut + cp936::charLengthAt(text, cut) <= kRecordCaptionMax)
        cut = kRecordCaptionMax;
    return std::string_view(text).substr(0, cut);
}

} // namespace

TNodeRecords TMyTreeNodes::WriteData() const
{
    TNodeRecords records;
    std::unordered_map<const TZqOb*, std::int32_t> numbers;
    const auto reference = [&](TZqOb* obj) -> std::int32_t {
        if (!obj)
            return 0;
        // Each distinct object is numbered once, in order of first use: Data values A, nil, A, B
        // give references 1, 0, 1, 2 and Objects [A, B].
        auto [it, added] = numbers.try_emplace(obj, static_cast<std::int32_t>(records.Objects.size() + 1));
        if (added)
            records.Objects.push_back(obj);
        return it->second;
    };
    std::string& out = records.Bytes;
    PutInt32(out, TopCount());
    // GetNext order puts each node before its children and each subtree before the next sibling,
    // which is the order ReadData's stack rebuilds.
    for (const TMyTreeNode* n = GetFirstNode(); n; n = n->GetNext()) {
        const std::string_view caption = RecordCaption(n->Text());
        // The size counts the six Int32 fields (24 bytes), the length byte and the caption, but
        // not the size field itself.
        PutInt32(out, kRecordFixedSize + static_cast<std::int32_t>(caption.size()));
        PutInt32(out, n->GetCount());
        PutInt32(out, reference(n->Data));
        PutInt32(out, n->ImageIndex());
        PutInt32(out, n->OverlayIndex());
        PutInt32(out, n->SelectedIndex());
        PutInt32(out, n->StateIndex());
        out += static_cast<char>(caption.size());
        out += caption;
    }
    return records;
}

std::size_t TMyTreeNodes::ReadData(const TNodeRecords& Records, std::size_t From)
{
    Clear();
    // The guard sets reading_ and clears it on leaving, also when Damaged throws, so InternalAdd
    // holds back its own OnAddition only while records are read.
    struct Reading {
        bool& flag;
        explicit Reading(bool& f) : flag(f) { flag = true; }
        ~Reading() { flag = false; }
    } reading(reading_);
    Cursor in(Records.Bytes, std::min(From, Records.Bytes.size()));
    const std::int32_t top = in.Int32();
    if (top < 0)
        Damaged();
    // Parents whose children are still to come, with how many; no count is trusted beyond the bytes there are.
    std::vector<std::pair<TMyTreeNode*, std::int32_t>> open{{nullptr, top}};
    // Example: with top 2, a first record with 1 child pushes that node with 1; the next record
    // becomes its child, that entry then reaches 0 and is popped, and the record after that is the
    // second top-level node.
    while (!open.empty()) {
        auto& [parent, left] = open.back();
        if (left == 0) {
            open.pop_back();
            continue;
        }
        // Decremented before any push, since emplace_back may reallocate and leave the parent and
        // left bindings dangling.
        --left;
        const std::int32_t size = in.Int32();
        // The record is cut out before its fields are read, so no field read can run past its
        // declared size, and any bytes after the caption are skipped with it.
        if (size < kRecordFixedSize || static_cast<std::size_t>(size) > in.Left())
            Damaged();
        Cursor record(in.Take(static_cast<std::size_t>(size)), 0);
        const std::int32_t children = record.Int32();
        const std::int32_t reference = record.Int32();
        const std::int32_t image = record.Int32();
        const std::int32_t overlay = record.Int32();
        const std::int32_t selected = record.Int32();
        const std::int32_t state = record.Int32();
        const auto length = static_cast<unsigned char>(record.Take(1).front());
        const std::string_view caption = record.Take(length);
        if (children < 0)
            Damaged();
        TMyTreeNode* parentNode = parent;
        TMyTreeNode* node = parentNode ? AddChild(parentNode, std::string(caption)) : Add(nullptr, std::string(caption));
        // A reference of 0, a negative one or one beyond the Objects list gives a nil Data.
        node->Data = reference > 0 && static_cast<std::size_t>(reference) <= Records.Objects.size()
                         ? Records.Objects[static_cast<std::size_t>(reference) - 1]
                         : nullptr;
        node->imageIndex_ = image;
        node->selectedIndex_ = selected;
        node->stateIndex_ = state;
        node->overlayIndex_ = overlay;
        // The fields were set without their setters, so the item is repainted here, and OnAddition
        // then sees the complete node.
        node->Changed();
        if (owner_->OnAddition)
            owner_->OnAddition(node);
        if (children > 0)
            open.emplace_back(node, children);
    }
    // The position just after the last record, where a caller may keep its own bytes.
    return in.Pos();
}

void TMyTreeNodes::Assign(const TMyTreeNodes& Source)
{
    if (&Source == this)
        return;
    // The records are taken first and read back into this collection, so Source's nodes are copied
    // as new nodes that share the same Data pointers.
    const TNodeRecords records = Source.WriteData();
    Clear();
    ReadData(records);
}

void TMyCustomTreeView::RecreateWindow()
{
    // ReadData clears and rebuilds every node, so expansion is appended after the records as a
    // count followed by one byte per node in flat order, and the selection is kept as a flat
    // index.
    TNodeRecords saved = items_.WriteData();
    std::int32_t count = 0;
    std::string flags;
    for (const TMyTreeNode* n = items_.GetFirstNode(); n; n = n->GetNext(), ++count)
        flags += n->Expanded() ? '\1' : '\0';
    PutInt32(saved.Bytes, count);
    saved.Bytes += flags;
    const int selected = selected_ ? selected_->GetAbsoluteIndex() : -1;

    // Rebuilding clears the selection and fires OnDeletion and OnAddition for every node.
    const std::size_t end = items_.ReadData(saved);
    Cursor in(saved.Bytes, end);
    const std::int32_t recorded = in.Int32();
    const std::string_view expanded = in.Take(static_cast<std::size_t>(std::max(recorded, 0)));
    std::size_t i = 0;
    // Expansion is set directly and shown with WindowExpandItem, so OnExpanding and OnExpanded do
    // not fire; only nodes that have children are expanded.
    for (TMyTreeNode* n = items_.GetFirstNode(); n && i < expanded.size(); n = n->GetNext(), ++i) {
        if (expanded[i] && n->HasChildren() && !n->expanded_) {
            n->expanded_ = true;
            WindowExpandItem(n);
        }
    }
    // Goes through SetSelected, so OnChanging and OnChange fire for the restored selection.
    if (selected >= 0)
        SetSelected(items_.GetNodeFromIndex(selected));
}
