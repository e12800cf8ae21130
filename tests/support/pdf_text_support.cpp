/*
 * Runs an external tool and returns its standard output as UTF-8, or nothing when it fails.
 */
#include "tests/support/pdf_text_support.h"

#include <QProcess>

namespace report_samples {

std::optional<QString> runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most sixty seconds, and any nonzero exit code also counts as failure.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace report_samples
