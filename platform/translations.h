#pragma once
// Qt's own texts (file dialogs, standard buttons, the edits' context menus) in the program's language, and
// dates, numbers and sizes in the Chinese form.

class QCoreApplication;

namespace platform {

// Makes Chinese (China) the locale of what Qt formats: the default locale, and the system locale that Qt's
// file dialogs use for file dates and sizes. The system locale is read from the environment, so this runs
// before the application object is made. The character set of the C library (LC_CTYPE) is left as it was.
void UseChineseLocale();

// Loads Qt's Chinese translations from Qt's translation folder into the application, then the program's own
// translation of the texts Qt's lacks, which wins over Qt's. False when Qt's are not installed there (Qt's
// texts then stay English but for the program's own few).
bool InstallQtTranslations(QCoreApplication& app);

} // namespace platform
