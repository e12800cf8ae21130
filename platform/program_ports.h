#pragma once
// The Qt side of every port of the data core, installed for the life of the program: message boxes and
// dialogs (prompts), the object store's progress and password windows and its messages.

#include "core/ui/frm_progress.h"
#include "core/ui/frm_pwd.h"
#include "platform/qt_prompts.h"

class QWidget;

namespace platform {

class ProgramPorts {
public:
    explicit ProgramPorts(QWidget* owner = nullptr);
    ~ProgramPorts();
    ProgramPorts(const ProgramPorts&) = delete;
    ProgramPorts& operator=(const ProgramPorts&) = delete;

    ports::Prompts& prompts() { return prompts_; }
    // The application window, once it exists, owns the message boxes.
    void setOwner(QWidget* owner);

private:
    QtPrompts prompts_;
    QtProgressPort progress_;
    QtPasswordPort password_;
};

} // namespace platform
