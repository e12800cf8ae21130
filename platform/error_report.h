#pragma once
// The application's default error report: an exception that escapes an event handler, a slot or a timer
// is caught where the event loop delivers the event, shown in a message box with the application's title
// as caption, and the program goes on with the next event.

#include "core/ports/prompts.h"

#include <QApplication>

#include <exception>
#include <memory>
#include <string>

namespace platform {

// The application title, the caption of the default error report.
inline constexpr const char* kApplicationTitle = "禾岚衡筹簿软件";

// The message of an exception as code page 936 text. Messages are code page 936 like every text of the
// program; one that is valid UTF-8 with non-ASCII characters (a path, a library's message) is converted.
std::string ExceptionMessage(std::exception_ptr error);

// Shows the message of an exception through the prompts port: error icon, OK.
void ReportException(ports::Prompts& prompts, std::exception_ptr error);

class TCalcoraApplication : public QApplication {
    Q_OBJECT
public:
    TCalcoraApplication(int& argc, char** argv);
    ~TCalcoraApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Where the report goes; without one, a message box owned by the active window.
    void setPrompts(ports::Prompts* prompts) { prompts_ = prompts; }

    int reportedErrors() const { return reported_; }

private:
    ports::Prompts* prompts_ = nullptr;
    std::unique_ptr<ports::Prompts> ownPrompts_;
    int reported_ = 0;
    bool reporting_ = false;
};

} // namespace platform
