#pragma once
// The library editor's own small dialogs as its controller sees them: the chapter dialog, the quota search
// dialog and the navigation-node dialog. Texts are code page 936. The Qt forms implement the port; tests
// script it.

#include <optional>
#include <string>

// The fields of a navigation node, passed to and from the node dialog.
struct TDHNodeParams {
    std::string Mc;        // name of the node (名称)
    std::string BeginDeBh; // first quota number of its range (开始编号)
    std::string EndDebh;   // last quota number of its range (结束编号)
};

// Which column a quota search looks in.
enum class DeSearchField { Number, Name };

struct DeSearchRequest {
    std::string text;
    DeSearchField field = DeSearchField::Name;
    bool exact = false;
    bool wholeLibrary = false;
};

class DekEditorDialogs {
public:
    virtual ~DekEditorDialogs() = default;

    // The chapter dialog filled with name and index: true on OK with both taken back (untrimmed).
    virtual bool SetSection(std::string& name, std::string& index) = 0;
    // The search dialog, its "whole library" box ticked as given: the request, or nothing when closed.
    virtual std::optional<DeSearchRequest> SearchDe(bool wholeLibrary) = 0;
    // The node dialog filled from params: true on OK with the three edits copied back; params unchanged
    // otherwise.
    virtual bool ShowSetDHNode(TDHNodeParams& params) = 0;
};

// What keeps the chapter dialog from closing with OK: its message (the name is looked at first), or nothing
// when both texts are non-blank after trimming.
enum class SectionInputField { Name, Index };
struct SectionInputProblem {
    SectionInputField field;
    std::string message; // shown with the caption "错误" and a warning icon
};
std::optional<SectionInputProblem> CheckSectionInput(const std::string& name, const std::string& index);
