#include "ui/application_start.h"

#include <QFont>
#include <utility>

namespace zitra::ui {

namespace {

const std::pair<const char*, const char*> kSuiteFonts[] = {{"Arial", "Liberation Sans"},
                                                           {"Times New Roman", "Liberation Serif"},
                                                           {"Courier New", "Liberation Mono"}};

}  // namespace

void startApplication() {
    for (const auto& [name, font] : kSuiteFonts) {
        if (!QFont::substitutes(QString::fromLatin1(name)).contains(QString::fromLatin1(font)))
            QFont::insertSubstitution(QString::fromLatin1(name), QString::fromLatin1(font));
    }
}

}  // namespace zitra::ui
