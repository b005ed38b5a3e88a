/*
 * Loads Qt's Turkish base texts and installs them application-wide. The application keeps only a
 * pointer, so the caller's translator must live as long as the texts are wanted.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace zitra::app {

bool installQtTurkish(QTranslator& translator) {
    if (!QCoreApplication::instance())
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace zitra::app
