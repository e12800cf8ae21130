/*
 * Turns an exception into a code page 936 message and shows it in a message box. The notify
 * override catches whatever escapes event delivery, counts it and reports it through the prompts
 * port that was set. Without one, it uses a QtPrompts that it creates on first need and keeps.
 * While a report is showing, the reporting_ flag sends any further exception only to the log as a
 * warning. notify answers false for the failed event.
 */
#include "platform/error_report.h"

#include "core/text/cp936.h"
#include "platform/qt_prompts.h"

#include <QDebug>

namespace platform {

namespace {

bool isAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Valid UTF-8 comes back unchanged from a decode and re-encode; invalid bytes are replaced during
// decoding, so the round trip then differs from the input.
bool isUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUtf8() == QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

std::string ExceptionMessage(std::exception_ptr error)
{
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        // An exception not derived from std::exception has no message, so a fixed code page 936
        // text is shown for it.
        return cp936::gbk("未知错误");
    }
    // Pure ASCII reads the same in both encodings and is returned as it is; if the conversion
    // fails, the original bytes are returned too.
    if (!isAscii(message) && isUtf8(message)) {
        if (auto converted = cp936::fromUtf8(message))
            return *converted;
    }
    return message;
}

void ReportException(ports::Prompts& prompts, std::exception_ptr error)
{
    prompts.messageBox(ExceptionMessage(error), cp936::gbk(kApplicationTitle), ports::MsgIcon::Error,
                       ports::MsgButtons::OK);
}

TCalcoraApplication::TCalcoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
}

TCalcoraApplication::~TCalcoraApplication() = default;

bool TCalcoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        ++reported_;
        if (reporting_) { // an error inside the report itself: no second box on top of the first
            qWarning() << "error while reporting an error:" << QString::fromStdString(cp936::toUtf8Lossy(ExceptionMessage(error)));
            return false;
        }
        reporting_ = true;
        try {
            if (!prompts_) {
                if (!ownPrompts_)
                    ownPrompts_ = std::make_unique<QtPrompts>();
                ReportException(*ownPrompts_, error);
            } else {
                ReportException(*prompts_, error);
            }
        } catch (...) {
            qWarning() << "the error report failed";
        }
        reporting_ = false;
        return false;
    }
}

} // namespace platform
