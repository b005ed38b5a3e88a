#pragma once

// The program's own sources as the tests that read them see them (the census of writing statements, the
// guarded-handler check).

#include <QString>
#include <QStringList>

namespace zitra::testing {

struct SourceText {
    // The text with comments and the insides of string and character literals blanked (newlines kept, so
    // lines still count; a string left as "" so that an argument can still be seen to be one).
    QString code;
    // The string literals, those the compiler joins (only spaces or comments between them) as one.
    QStringList literals;
};

SourceText sourceText(const QString& text);

}  // namespace zitra::testing
