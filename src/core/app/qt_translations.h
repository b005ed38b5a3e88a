#pragma once

#include <QTranslator>

namespace zitra::app {

// Loads Qt's own Turkish texts (file dialogs, standard buttons, the context menu of a text field) into
// `translator` and installs it in the running application, so no window of the suite shows Qt's English
// words. False when the translation files are not installed (Qt then shows English and nothing else changes).
bool installQtTurkish(QTranslator& translator);

}  // namespace zitra::app
