#pragma once
// A quota library's navigation tree (the ".idx" file beside the ".Dek" file): three levels of named ranges
// of quota numbers. TSecList is the root list and the list stored in the file. The three lists' GetObject
// give nothing past the end; a negative index is the list's index error.

#include "core/store/zq_list.h"
#include "core/store/zq_ob.h"

#include <memory>
#include <string>

class ITreeView;

// Not registered: only its three levels appear in files.
class TDeBaseOb : public TZqOb {
    ZQ_CLASS(TDeBaseOb)
public:
    ~TDeBaseOb() override;

    std::string BeginDeBh; // first quota number of the range
    std::string EndDebh;   // last quota number of the range
};

class TNodeOb : public TDeBaseOb {
    ZQ_CLASS(TNodeOb)
public:
    ~TNodeOb() override;
};

class TNodeList : public tzqlist {
public:
    ~TNodeList() override;
    TNodeOb* GetObject(int index) const;
};

class TSubNode : public TDeBaseOb {
    ZQ_CLASS(TSubNode)
public:
    ~TSubNode() override;

    std::unique_ptr<TNodeList> NodeList;
    TNodeList* GetNodeList() const { return NodeList.get(); }
};

class TSubList : public tzqlist {
public:
    ~TSubList() override;
    TSubNode* GetObject(int index) const;
};

class TSecNode : public TDeBaseOb {
    ZQ_CLASS(TSecNode)
public:
    ~TSecNode() override;

    std::unique_ptr<TSubList> SubList;
    TSubList* GetSubList() const { return SubList.get(); }
};

class TSecList : public tzqlist {
public:
    ~TSecList() override;
    TSecNode* GetObject(int index) const;
    // Rebuilds the tree: a top-level node per first-level node, children per level, each node carrying its
    // model object.
    void DisplayTv(ITreeView& tree) const;
};

// Nothing for no list.
void DisplayTv(const TSecList* list, ITreeView& tree);
