#include "platform/qt_text.h"

#include "core/text/cp936.h"

namespace platform {

QString fromGbk(std::string_view text)
{
    return QString::fromStdString(cp936::toUtf8Lossy(text));
}

std::string toGbk(const QString& text)
{
    if (auto exact = cp936::fromUtf8(text.toStdString()))
        return *exact;
    // One character at a time, so that a single foreign character does not lose the whole text.
    std::string out;
    for (const QChar* p = text.constData(), *end = p + text.size(); p < end;) {
        const int len = (p->isHighSurrogate() && p + 1 < end) ? 2 : 1;
        const auto piece = cp936::fromUtf8(QString(p, len).toStdString());
        out += piece ? *piece : std::string("?");
        p += len;
    }
    return out;
}

} // namespace platform
