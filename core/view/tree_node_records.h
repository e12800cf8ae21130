#pragma once
// The node records of a tree view: the bytes of its stored property "Data", which also carry one collection's
// nodes into another (Assign) and keep the nodes while the tree's window is made again. All numbers are
// little-endian Int32:
//
//   number of top-level nodes; then every node in flat order (a node, its children, its next sibling):
//     record size = 25 + caption length (the caption cut to at most 255 bytes, so at most 280);
//     the record: number of children, object reference, ImageIndex, OverlayIndex, SelectedIndex, StateIndex,
//     one byte caption length, the caption (code page 936; a double-byte character is never cut in two).
//
// An object reference is meaningful only in the running process: it numbers the entries of Objects from 1
// (0 is nil), so bytes never turn into a pointer by themselves. ObjectIndex and CodeKey are not recorded.

#include <string>
#include <vector>

class TZqOb;

struct TNodeRecords {
    std::string Bytes;
    std::vector<TZqOb*> Objects;
};

// The longest caption a record holds, in bytes.
inline constexpr std::size_t kRecordCaptionMax = 255;
// Record size without the caption.
inline constexpr int kRecordFixedSize = 25;
