#pragma once
// Qt's own texts (file dialogs, standard buttons, the edits' context menus) in the program's language.

class QCoreApplication;

namespace platform {

// Loads Qt's Chinese translations from Qt's translation folder into the application; false when they are
// not installed there (Qt's texts then stay English).
bool InstallQtTranslations(QCoreApplication& app);

} // namespace platform
