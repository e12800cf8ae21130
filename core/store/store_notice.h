#pragma once
// Messages the object store shows the user (code page 936 text and caption). The store only states them;
// the program routes them to its message boxes by installing a sink. Without a sink they go nowhere,
// which suits core tests (they install a recorder).

#include <functional>
#include <string>

enum class TStoreNoticeIcon { Information, Error };

struct TStoreNotice {
    std::string Text;    // code page 936
    std::string Caption; // code page 936
    TStoreNoticeIcon Icon = TStoreNoticeIcon::Information;
};

using TStoreNoticeSink = std::function<void(const TStoreNotice&)>;

// Installs the sink (an empty function removes it).
void SetStoreNoticeSink(TStoreNoticeSink sink);
void ShowStoreNotice(const TStoreNotice& notice);
