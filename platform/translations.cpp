#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

constexpr const char* kChineseLocale = "zh_CN.UTF-8";
// The categories Qt's system locale takes dates, numbers, currency and its language from.
constexpr const char* kFormattingCategories[] = {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"};

} // namespace

void UseChineseLocale()
{
    // LC_ALL would override every category: what it said stays the character set.
    if (qEnvironmentVariableIsSet("LC_ALL")) {
        if (!qEnvironmentVariableIsSet("LC_CTYPE"))
            qputenv("LC_CTYPE", qgetenv("LC_ALL"));
        qunsetenv("LC_ALL");
    }
    for (const char* category : kFormattingCategories)
        qputenv(category, kChineseLocale);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

bool InstallQtTranslations(QCoreApplication& app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* qt = new QTranslator(&app);
    const bool qtLoaded =
        qt->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtLoaded)
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/i18n/calcora_zh_CN.qm")))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    return qtLoaded;
}

} // namespace platform
