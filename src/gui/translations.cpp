/*
 * Loads Qt's own Japanese texts from the library's translations directory and installs them, with
 * the application as the translator's parent and so its owner.
 */
#include "gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kiran::gui {

bool LoadJapaneseTranslations(QCoreApplication& app) {
    // The program is Japanese whatever the desktop's language is.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the empty translator would live on as the application's child.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace kiran::gui
