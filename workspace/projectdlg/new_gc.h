#pragma once
// The new-project and project-properties dialog without its window: the fields and their start values,
// the parts list, writing the fields into a project, the password of a new project and the OK step of both
// modes. Texts are code page 936.

#include "core/ports/prompts.h"

#include <functional>
#include <string>
#include <vector>

class TAppList;

namespace projectdlg {

// The editable lists of the dialog.
const std::vector<std::string>& EstimateKinds(); // 编制类别: "标底" .. "综合价"

struct NewGcFields {
    std::string name;
    std::string bzdw, jsdw, bzr, hdr;
    std::string bzlb;
    std::string deFile;
    double dyrq = 0;
    std::vector<std::string> parts; // the default parts (new mode) or the project's parts (edit mode)
};

class TNewGcController {
public:
    enum class Result { StayOpen, CloseOK };

    // editMode: the properties of the open project (CurAppList, CurGcOb). pixelsPerInch converts the width
    // globals to centimetres.
    TNewGcController(ports::Prompts& prompts, bool editMode, int pixelsPerInch = 96);

    bool editMode() const { return editMode_; }

    // The names of the library groups (".lst" files in AppPath + "定额库/").
    static std::vector<std::string> LibraryGroups();
    // The fields as the dialog shows them first.
    NewGcFields InitialFields(const std::vector<std::string>& libraryGroups) const;

    // Parts list: a new part "分部" + its number; removing the last part left is refused with a message.
    static void AddPart(std::vector<std::string>& parts);
    bool DeletePart(std::vector<std::string>& parts, int index);

    // 设置密码 confirmed with a changing password: in edit mode the open project takes it at once (and the
    // user is told); in new mode it is kept for the new project.
    void PasswordChanged(const std::string& newPassword);
    const std::string& password() const { return password_; }

    // Writes the fields into the project's attributes (which must exist), its version and, in new mode, its
    // password.
    void ApplyFields(const NewGcFields& fields, TAppList& list) const;

    // OK. closeOpenProject closes (and saves) the open project; it runs before a new project of the open
    // project's name is written, and returning false keeps the dialog open.
    Result Confirm(const NewGcFields& fields, const std::function<bool()>& closeOpenProject = {});

private:
    Result ConfirmEdit(const NewGcFields& fields);
    Result ConfirmNew(const NewGcFields& fields, const std::function<bool()>& closeOpenProject);
    void Error(const std::string& text);

    ports::Prompts& prompts_;
    bool editMode_;
    int ppi_;
    std::string password_;
};

} // namespace projectdlg
